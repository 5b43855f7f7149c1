#pragma once

#include "engine/scene/component.h"

class Button;
class EquippableItem;
struct EnhanceCheck;
class Image;
class Label;

// One catalogue item in a grid: frame, icon, level, copies and marks. It listens to nothing (no `OnSelected`,
// `OnWeaponEnhance`, `OnWeaponEquip` or `OnMerge`); its panel refreshes it, so it keeps no `m_manager`. It serves
// every kind (there is no `WeaponEquipmentItem`, `ArmorEquipmentItem`, `EarringEquipmentItem` or
// `TalismanEquipmentItem`), so its parts carry no kind's name (`m_frame` for `m_weaponFrame`), and it caches only
// `m_collected` and `canEnhance` (no `availableAmount`): each refresh reads the copies again.
class EquippableCell : public Component {
public:
    void Bind(Binder& bind) override;

    // Also names the node after the item's id. The icon is set to its own size, the 128 square that the item art is
    // drawn in, which is also the box that the cell's 160 frame leaves it inside its rim.
    void Init(const EquippableItem& item);
    // What the kinds' cells do on a merge of their item: whether it is collected and its lock read again, then
    // RefreshCopies.
    void Refresh();
    // What the kinds' cells do in `CheckEnhanceable` (level, copies, bar and level-up mark), by the collected flag
    // that the last Refresh read.
    void RefreshCopies();
    // What a line-up's cell does on a merge of its item: whether it is collected and its lock read again, then its
    // copies, bar and level-up mark. Its level text stays as it was: a merge brings copies, not a level.
    void RefreshMerged();

    void SetSelected(bool selected) { m_outline->SetActive(selected); }
    void SetEquipped(bool equipped) { m_currentMask->SetActive(equipped); }
    void SetBadge(bool shown) { m_badge->SetActive(shown); }
    void ActivateBestChoice(bool toActive) { m_bestChoiceIcon->SetActive(toActive); }

    bool IsCollected() const { return m_collected; }
    // Whether the item could gain a level when the cell last drew its copies.
    bool canEnhance() const { return m_canEnhance; }
    const EquippableItem* item() const { return m_item; }
    Event<>& clickEvent() const;

    // Whether the bar keeps counting towards a fuse at the top level.
    bool fillsTowardsFuse = false;
    // Whether an item not yet collected is greyed and tinted under its padlock, or keeps its colours beside it.
    bool greysWhenLocked = true;

private:
    void ReadCollected();
    void ShowMergeState(const EnhanceCheck& check);

    // The cell piece every grid shares names its parts otherwise; the layout points each field at its part.
    Ref<Button> m_button;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Image> m_amountProcess;
    Ref<Label> m_levelText;
    Ref<Label> amountText;
    Ref<Node> m_outline;
    Ref<Node> m_lock;
    Ref<Node> m_currentMask;
    Ref<Node> m_levelUpIcon;
    Ref<Node> m_badge;
    Ref<Node> m_bestChoiceIcon;
    Color m_lockedTint;

    // The item shown, of whichever kind (`weapon`, `armor`, `earring` or `talisman` in the kinds' own cells).
    const EquippableItem* m_item = nullptr;
    bool m_collected = false;
    bool m_canEnhance = false;
};
