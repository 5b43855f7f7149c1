#pragma once

#include "engine/scene/component.h"

class Button;
class EquippableItem;
class Image;
class Label;

// One catalogue item in a grid: frame, icon, level, copies and marks. It listens to nothing (no `OnSelected`,
// `OnWeaponEnhance`, `OnWeaponEquip` or `OnMerge`); its panel refreshes it. It serves every kind (there is no
// `WeaponEquipmentItem`, `ArmorEquipmentItem`, `EarringEquipmentItem` or `TalismanEquipmentItem`), so its parts carry
// no kind's name (`m_frame` for `m_weaponFrame`), and it caches nothing (`availableAmount`, `IsCollected`): each
// refresh reads the saved state again.
class EquippableCell : public Component {
public:
    void Bind(Binder& bind) override;

    // Also names the node after the item's id.
    void Show(const EquippableItem& item);
    using Component::Show;
    // Reads the level, the copies and the lock again.
    void Refresh();

    void SetSelected(bool selected) { m_selected->SetActive(selected); }
    void SetEquipped(bool equipped) { m_equipped->SetActive(equipped); }
    void SetBadge(bool shown) { m_badge->SetActive(shown); }
    void ActivateBestChoice(bool toActive) { m_bestChoice->SetActive(toActive); }

    const EquippableItem* item() const { return m_item; }
    Event<>& clickEvent() const;

    // Whether the bar keeps counting towards a fuse at the top level.
    bool fillsTowardsFuse = false;
    // Whether an item not yet collected is greyed and tinted under its padlock, or keeps its colours beside it.
    bool greysWhenLocked = true;

private:
    // Named after the parts of the cell piece every grid shares: `m_amount`, `m_upgrade`, `m_equipped` and
    // `m_bestChoice` are the copies text, the level-up icon, the worn mask and the best-choice icon (`amountText`,
    // `m_levelUpIcon`, `m_currentMask`, `m_bestChoiceIcon`).
    Ref<Button> m_button;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Image> m_fill;
    Ref<Label> m_level;
    Ref<Label> m_amount;
    Ref<Node> m_selected;
    Ref<Node> m_lock;
    Ref<Node> m_equipped;
    Ref<Node> m_upgrade;
    Ref<Node> m_badge;
    Ref<Node> m_bestChoice;
    Color m_lockedTint;

    const EquippableItem* m_item = nullptr;
};
