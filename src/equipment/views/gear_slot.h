#pragma once

#include <vector>

#include "core/unlocks.h"
#include "engine/scene/component.h"

class Image;
class PopupCharacterEquipment;

// One of the six slots round the hero: it shows what is worn there and opens the panel of its kind.
class GearSlot : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

    void Refresh();
    void OnClick();

private:
    void UpdateNoti();

    GearType m_type = GearType::Weapon;
    // The slot's rule, its type and threshold in one (`m_conditionType` and `m_unlockCondition`), set in the layout.
    UnlockRule m_unlock;
    Ref<Image> m_image;
    // Locked, then unlocked.
    std::vector<SpriteName> m_sprites;
    Ref<Image> m_itemIcon;
    Ref<Image> m_itemRarityImage;
    Ref<Node> m_lock;
    // The popup whose panels the slot opens, found among the slot's parents.
    PopupCharacterEquipment* m_parent = nullptr;
    bool m_unlocked = false;
    Ref<Node> m_noti;
    Ref<Node> m_notice;
};
