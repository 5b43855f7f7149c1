#pragma once

#include <vector>

#include "equipment/toys/views/toy_cells.h"
#include "equipment/views/cell_set.h"
#include "equipment/views/sub_panel.h"

class FuseSelectedToy;
class Label;
class ScrollView;
class ToyCard;
class ToyFusePreview;

// Lets the player pick one toy and the one or two of its rarity that are spent to raise it.
class ToyFusePanel : public StackedSubPanel {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Set before opening: the first target. Nothing reads it back (no `SelectedToyData`): the cells judge a cleared
    // slot by the target, whose rarity the toy last chosen shares, and keep worn toys out of the materials.
    void SetSelectedToyData(ToyHandle toy) { m_selectedToyData = std::move(toy); }
    // Shows the toy in detail, to be confirmed as the target or as a material.
    void SelectToy(const ToyHandle& toy);
    void CheckFullMaterialSlot();

    void ConfirmSelectToyOnClick();
    void CancelSelectToyOnClick();
    void FuseOnClick();
    void FuseAllOnClick();
    void OnAndroidBack() override;

private:
    Routine SelectFirstTarget();
    void OnSelectFuseTargetToy(const ToyHandle& target);
    // Any fuse closes the panel. The panel's `Hide` is the sub-panel's `Close`, which shrinks it first; the node's own
    // Hide would take it away at once.
    void OnFuseToy(const std::vector<ToyHandle>& /*fusedToys*/, const std::vector<ToyHandle>& /*materials*/) {
        Close(0.3f);
    }
    void ShowMaterialSlots(bool two);
    void HideMaterialSlots();
    void SlideTargetTo(float x);
    FuseMaterialToy* FindEmptySlot() const;
    Label& heroLabel() const;

    ToyHandle m_target;
    ToyHandle m_selectedToyData;
    bool m_isFullMaterial = false;
    CellSet<ToyFuseItem> m_items;

    Ref<FuseSelectedToy> m_targetDisplay;
    std::vector<Ref<FuseMaterialToy>> m_materialSlots;
    Ref<Node> m_plus;
    Ref<Node> m_materialContainer;
    // The x of the target, the plus sign and the materials: with two slots, and with one.
    std::vector<float> m_displayPositions1;
    std::vector<float> m_displayPositions2;
    // The result preview's references and its `UpdateTargetToy` are the preview's own, not the panel's.
    Ref<ToyFusePreview> m_preview;
    // Greyed by the image's own grey look: there is no material to swap.
    Ref<Image> m_buttonFuse;
    Template m_itemSample;
    Ref<ScrollView> m_itemContainer;
    Ref<SubPanel> m_infoPanel;
    // The information panel's icon, frame, texts and buff rows (`m_buffDisplays`) are the card's fields: the toy panel
    // shows its selected toy with the same card.
    Ref<ToyCard> m_infoCard;
    Color m_infoHeroColor;
    Ref<SubPanel> m_fuseAllPanel;
};
