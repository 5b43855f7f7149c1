#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/base/geometry.h"

class DataNode;

NAMED_ENUM(AngryGiantItemType, Resource = 0, EquippableItem, IdleGold, Character);

// One thing the league shop sells for parts, bought once per draw.
struct AngryGiantItem {
    AngryGiantItemType itemType = AngryGiantItemType::Resource;
    ResourceType resourceType = ResourceType::Parts;
    ItemRarity itemRarity = ItemRarity::Common;
    EquippableItemType equippableItemType = EquippableItemType::Weapon;
    float hours = 0;
    // Drawn for an equippable item, and for the seasonal hero.
    std::string equippableItemID;
    std::string characterItemID;
    int value = 0;
    int partsCost = 0;

    void Read(const DataNode& in);
    bool operator==(const AngryGiantItem&) const = default;

    // Its saved form: one object of the nine fields, enumerations as numbers. Throws for text that is not one.
    std::string ToJson() const;
    static AngryGiantItem FromJson(std::string_view text);

    // A catalogue item of the kind and rarity; the id stays when there is none.
    void RenewEquippableItem();
    SpriteName GetIcon() const;
    // Grants what it is, the flying icons starting at that world position.
    void OnBuy(Vec2 startPos) const;
};

// The candidates of one shop slot.
struct AngryGiantShopSlot {
    std::vector<AngryGiantItem> sellableItems;

    void Read(const DataNode& in);

    // Both draws hand back a copy with the drawn id, where the slot's own item would take it: every draw sets the id
    // it returns, so the catalogue can stay as loaded and the items drawn are the same.
    AngryGiantItem RenewItem() const;
    // The first remote hero the player lacks, or else any item that is not a hero.
    AngryGiantItem RenewSeasonItem() const;
};

// An item and whether it is sold.
using ShopPair = std::pair<std::optional<AngryGiantItem>, bool>;
// By slot index rather than in the order of the saved text: every shop is drawn and written in index order, so the two
// agree. Of two entries for one slot in a saved text, the later counts.
using DailyShop = std::map<int, ShopPair>;

// The saved forms of the two shop keys.
std::string SeasonalShopToString(const ShopPair& pair);
ShopPair StringToSeasonalShop(std::string_view text);
std::string DailyShopToString(const DailyShop& shop);
DailyShop StringToDailyShop(std::string_view text);
