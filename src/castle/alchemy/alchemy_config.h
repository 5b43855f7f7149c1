#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"
#include "engine/base/geometry.h"

class MergeableItem;

NAMED_ENUM(AlchemyItemType, Resource = 0, EquippableItem);

// One offer of the elixir shop.
struct AlchemyItem {
    AlchemyItemType itemType{};
    ResourceType resourceType{};
    ItemRarity itemRarity{};
    EquippableItemType equippableItemType{};
    std::string equippableItemID;
    int value = 0;
    int elexirCost = 0;

    // None for a resource, or for an id that its catalogue does not have.
    const MergeableItem* GetDefinition() const;
    std::string GetIcon() const;
    // The shop cell's price, kept with the offer so that the stones' price ratio can be tested without the screen.
    int GetPrice() const;
    void RenewEquippableItem();
    // Hands the goods over; their icons fly from `position`.
    void OnBuy(Vec2 position) const;
    void Read(const DataNode& in);
};

struct AlchemyShopSlot {
    std::vector<AlchemyItem> sellableItems;

    AlchemyItem RenewItem() const;
    void Read(const DataNode& in);
};

// The workshop's output for one number of collected heroes.
struct ElexirProductionConfig {
    int numberOfCharacter = 0;
    int dailyElexir = 0;
    int elexirCapacity = 0;

    int GetElexirProductionAmount() const;
    int GetElixirCapacity() const;
    void Read(const DataNode& in);
};

struct AlchemyShopItemFrame {
    ResourceType resourceType{};
    SpriteName frameSprite;

    void Read(const DataNode& in);
};

// The alchemy workshop's production tiers and what its shop may offer.
struct AlchemyConfig {
    // The asset's `unlockType` and `unlockConditionValue`, read into the unlock rule that every feature shares.
    UnlockRule unlock;
    std::vector<AlchemyShopSlot> alchemyShopSlots;
    std::vector<ElexirProductionConfig> elexirProductionConfigs;
    std::vector<AlchemyShopItemFrame> frames;

    const ElexirProductionConfig* GetProductionConfig(int numberOfCharacter) const;
    std::vector<AlchemyItem> RenewAllSlots() const;
    std::string GetFrame(const AlchemyItem& item) const;
    void Read(const DataNode& in);
};
