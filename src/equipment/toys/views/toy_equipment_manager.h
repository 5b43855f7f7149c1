#pragma once

#include <string>
#include <vector>

#include "equipment/toys/views/toy_cells.h"
#include "equipment/views/cell_set.h"
#include "equipment/views/panel_host.h"

class ScrollView;
class SubPanel;
class Toggle;
class ToyCard;
class ToyFuseResultMultiple;
class ToyFuseSuccessSingle;

// The toy panel of the hero popup: the kept toys, the selected one in detail, and the ways to lock, enhance, wear
// and fuse it.
class ToyEquipmentManager : public OverlaidPanel {
public:
    static inline Event<ToyEquipmentItem*> selectItemEvent;

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // The close button's `CloseOnClick` is every overlaid panel's.
    void LockOnClick();
    void EnhanceOnClick() { Enhance(1, m_enhanceCheck.nextCost); }
    void EnhanceMaxOnClick() { Enhance(m_enhanceCheck.affordableLevels, m_enhanceCheck.affordableCost); }
    void EquipOnClick();
    void ConfirmEquipOnClick(bool isOK);
    void RemoveOnClick();
    void FuseOnClick();
    void SummonOnClick();
    // Closes the panel, without a sound, when it is shown.
    void OnAndroidBack() override;

    void SelectItem(ToyEquipmentItem* item);

private:
    void Enhance(int levels, int cost);
    void Equip(const std::string& toyDataID, const std::string& characterID);

    void UpdateItemInfor();
    void UpdateToyLock();
    void UpdateButtons();
    void UpdateAmount();
    void SelectToy(const std::string& toyDataID);

    void OnUpdateResource(ResourceType type, double value);
    void OnEnhanceToy(const ToyHandle& toy);
    void OnFuseToy(const std::vector<ToyHandle>& fusedToys, const std::vector<ToyHandle>& materials);
    void OnActivateToyLock(const ToyHandle& /*toy*/, bool /*toLock*/) { UpdateToyLock(); }
    void OnEquipToy(const std::string& toyDataID, const std::string&, bool) { SelectToy(toyDataID); }
    void OnUnlockToyBuff(const ToyHandle& toy) { SelectToy(toy->toyDataID); }
    void OnRemoveToy(const ToyHandle& toy);

    CellSet<ToyEquipmentItem> m_items;
    // The hero tied to its toy is looked up when needed, so there is no `m_selectedCharacter`.
    Ref<ToyEquipmentItem> m_selected;
    ToyEnhanceCheck m_enhanceCheck;

    Template m_itemSample;
    Ref<ScrollView> m_itemContainer;
    // The selected toy's icon, frame, texts, lock mark, buff rows and the two hero-name colours are the card's fields,
    // not the panel's, and so is `UpdateBuffDisplay`, which fills the rows: the fuse panel shows a toy in detail with
    // the same card.
    Ref<ToyCard> m_selectedDisplay;
    Ref<Node> m_selectedNullObject;
    Ref<Label> m_titleText;
    Ref<Label> m_toyAmountText;
    Ref<Toggle> m_lockToggle;
    Ref<Node> m_lockKnob;
    Ref<Image> m_lockKnobIcon;
    // Unlocked, then locked.
    std::vector<SpriteName> m_lockSprites;
    // Greyed by the images' own grey look: there is no material to swap.
    Ref<Image> m_buttonEnhance, m_buttonEnhanceMax;
    Ref<Label> m_enhanceCostText, m_enhanceMaxCostText;
    Ref<Node> m_buttonEquip, m_buttonRemove;
    Ref<SubPanel> m_equipWarning;
    Ref<ToyFusePanel> m_fusePanel;
    Ref<ToyFuseSuccessSingle> m_fuseSingleEffect;
    Ref<ToyFuseResultMultiple> m_fuseMultipleEffect;
    SoundName m_audioEnhance, m_audioFuseSuccess, m_audioLock, m_audioEquip;
};
