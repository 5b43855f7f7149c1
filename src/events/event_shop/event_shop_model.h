#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "events/event_shop/event_shop_config.h"

class EquippableItem;

struct EventShopConstant {
    static constexpr const char* SHOP_ITEM_ID_CURRENT = "event-shop-item-id-current";
    static constexpr const char* SHOP_BOUGHT_SLOTS = "event-shop-bought-slots";
};

// The event shop's stock of the day and what has been bought of it.
class EventShopModel {
public:
    using Stock = OrderedMap<int, std::vector<std::string>>;

    static inline const EventShopConfig* config = nullptr;

    // Tab → the item of each slot, "" where the draw found none.
    static inline Saved<Stock> shopItemIdCurrent{EventShopConstant::SHOP_ITEM_ID_CURRENT};
    // Tab → the slots bought today, in order of purchase.
    static inline Saved<OrderedMap<int, std::vector<int>>> shopBoughtSlots{EventShopConstant::SHOP_BOUGHT_SLOTS};

    static void Init(const EventShopConfig& shopConfig) { config = &shopConfig; }

    static bool Unlocked() { return config->unlock.IsMet(); }

    // A new draw: for each slot a random item of its type and rarity that its tab does not hold yet.
    static Stock GetShopItems();
    static void RenewDaily();
    // The day's draw for a player who met the shop after the day began, when nothing has been drawn yet.
    static void StockIfEmpty();
    static void UpdateShopBoughtSlot(int tab, int slot);

    static bool IsSlotBought(int tab, int slot);
    // "" for a slot that the stored draw lacks.
    static std::string GetItemId(int tab, int slot);
    // None when the slot holds no item.
    static SpriteName GetIcon(EquippableItemType itemType, int tab, int slot);
    // The definition of an item of the given type in its catalogue; none for "" or an id it does not hold.
    static const EquippableItem* FindItem(EquippableItemType itemType, const std::string& id);
    static const std::string& GetCostTypeSpriteAsset(int tab);
};
