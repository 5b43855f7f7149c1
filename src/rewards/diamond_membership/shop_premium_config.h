#pragma once

#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/asset_name.h"
#include "relics/magic_items/magic_item_config.h"

class DataNode;

NAMED_ENUM(ShopPremiumItemType, Resource = 0, MIBoxType);
NAMED_ENUM(ShopPremiumSpecialItemType, Gear = 0, RareToyBox, EpicToyBox);

// What every row of the premium shop has: its rule, what one purchase gives and its price in diamonds.
struct AShopPremiumItem {
    virtual ~AShopPremiumItem() = default;
    void Read(const DataNode& in);
    bool IsUnlocked() const;

    UnlockConditionType unlockType = UnlockConditionType::QuestCompleted;
    int unlockConditionValue = 0;
    int amount = 1;
    int price = 0;
    DescriptionType description = DescriptionType::None;
};

// A regular row, bought up to its limit in each shop period.
struct ShopPremiumItem : AShopPremiumItem {
    void Read(const DataNode& in);
    SpriteName GetIcon() const;
    SpriteName GetFrame() const;

    std::string nameDisplay;
    int maxPurchase = 1;
    ShopPremiumItemType itemType = ShopPremiumItemType::Resource;
    // SlimeFragment stands for the hero fragment of the day.
    ResourceType resourceType = ResourceType::Diamond;
    MIBoxType miBoxType = MIBoxType::None;
    ItemRarity itemRarity = ItemRarity::Common;
};

// A special row, bought once in each shop period: the featured gear or a toy box.
struct ShopPremiumSpecialItem : AShopPremiumItem {
    void Read(const DataNode& in);

    ShopPremiumSpecialItemType itemType = ShopPremiumSpecialItemType::Gear;
    SpriteName icon;
};

// The diamond membership and the premium shop that it refreshes.
struct ShopPremiumConfig {
    void Read(const DataNode& in);

    UnlockConditionType conditionType = UnlockConditionType::QuestCompleted;
    int conditionValue = 0;
    TextKey keyDiamondMembership;
    TextKey keyDiamondIssueAtOne;
    TextKey keyDiamondIssueDaily;
    TextKey keyTimeRemaining;

    // The shop's fields, in the order that the shop lists them (its special rows first), not the membership's.
    std::vector<ShopPremiumSpecialItem> shopPremiumSpecialItems;
    std::vector<ShopPremiumItem> shopPremiumItems;
    // Once it holds, the featured gear is Mythic instead of Legendary.
    UnlockConditionType gearMythicUnlockType = UnlockConditionType::Difficulty;
    int gearMythicUnlockConditionValue = 0;
    TextKey keyNotEnoughDiamond;
    TextKey keyProductLeft;
    SoundName audioBuyItem;
};
