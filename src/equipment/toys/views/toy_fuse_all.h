#pragma once

#include <vector>

#include "core/types.h"
#include "equipment/toys/toy_data.h"
#include "equipment/views/sub_panel.h"

class Image;
class Label;

// Fuses every free toy of the rarities that the player ticks, after asking once more.
class ToyFuseAll : public StackedSubPanel {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void FuseAllOnClick();
    void ConfirmFuseAllOnClick(bool isOK);
    // Its shrink also stops the panel's tweens, which changes nothing seen: a grow still running began earlier, and the
    // shrink sets the scale after it in every frame.
    void CancelOnClick() { CloseOnClick(); }
    void OnAndroidBack() override;

private:
    void OnSelectFuseAll(ItemRarity rarity, bool ticked);
    // A fuse closes the panel as its cancel button does.
    void OnFuseToy(const std::vector<ToyHandle>& /*fusedToys*/, const std::vector<ToyHandle>& /*materials*/) {
        CancelOnClick();
    }
    void FuseAll();

    std::vector<ItemRarity> m_selecteds;
    Ref<SubPanel> m_warning;
};

// The row of one rarity. It can be ticked when its free toys are enough for one fuse.
class ToyFuseAllSelecter : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnClick();

private:
    void UpdateLook();

    ItemRarity m_rarity = ItemRarity::Common;
    // Its free toys are counted when it is enabled and not kept (no `m_availableToys`): a tap only ticks.
    bool m_canClick = false;
    bool m_selected = false;
    Ref<Image> m_frame;
    // Too few toys, selectable, ticked.
    std::vector<SpriteName> m_frameSprites;
    Ref<Node> m_tick;
    Ref<Label> m_text;
};
