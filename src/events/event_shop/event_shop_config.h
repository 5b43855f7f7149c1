#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/asset_name.h"

class DataNode;

// One slot of a tab: copies of an item of one type and rarity, drawn each day, for a price.
struct EventShopItem {
    void Read(const DataNode& in);
    bool IsUnlocked() const { return unlock.IsMet(); }
    // The frame of the slot's rarity.
    SpriteName GetFrame() const;
    // The icon of the item drawn today for this slot of that tab; none when the draw found nothing.
    static SpriteName GetIcon(EquippableItemType itemType, int tab, int slot);
    SpriteName GetIcon(int tab, int slot) const { return GetIcon(itemType, tab, slot); }

    // `conditionType` and `conditionValue`, held in the rule that every gate of the game reads.
    UnlockRule unlock;
    EquippableItemType itemType = EquippableItemType::Weapon;
    ItemRarity itemRarity = ItemRarity::Common;
    ResourceType costType = ResourceType::RedTicket;
    float costValue = 0;
    int amount = 1;
};

// One tab: the ticket it is paid in, and its slots in order.
struct EventShopTabContainer {
    void Read(const DataNode& in);
    bool IsUnlocked() const { return unlock.IsMet(); }

    // `conditionType` and `conditionValue`, held in the rule that every gate of the game reads.
    UnlockRule unlock;
    ResourceType resourceTab = ResourceType::RedTicket;
    // Placed before every price of the tab: <sprite name="...">.
    std::string resourceSpriteAsset;
    std::vector<EventShopItem> eventShopItems;
};

// The event shop: its tabs, its own rule and the toast for a price the player lacks. Data, with no
// "Tinkerfall/Event Shop Config" menu entry to create it with.
struct EventShopConfig {
    void Read(const DataNode& in);

    std::vector<EventShopTabContainer> eventShopTabContainers;
    // `conditionType` and `conditionValue`, held in the rule that every gate of the game reads.
    UnlockRule unlock;
    TextKey keyNotEnoughTicket;
};
