#pragma once

#include <string>
#include <vector>

#include "castle/alchemy/alchemy_config.h"
#include "core/saved.h"

// The saved keys of the workshop.
struct AlchemyConstant {
    static constexpr const char* KEY_ALCHEMY_CURRENT_SHOP_ITEMS = "alchemy-current-shop-items";
    static constexpr const char* KEY_ALCHEMY_SHOP_SLOT_BOUGHT = "alchemy-shop-slot-bought";
    static constexpr const char* KEY_ALCHEMY_DAILY_CLAIMED = "alchemy-daily-claimed";
    static constexpr const char* KEY_ALCHEMY_DAILY_REFRESHED = "alchemy-daily-refreshed";
    static constexpr const char* KEY_ALCHEMY_MAX_REFRESH = "alchemy-max-refresh";
    static constexpr const char* KEY_ALCHEMY_ELIXIR_PRODUCTION_RATIO = "alchemy-elixir-production-ratio";
    static constexpr const char* KEY_ALCHEMY_ELIXIR_CAPACITY_RATIO = "alchemy-elixir-capacity-ratio";
    static constexpr const char* KEY_ALCHEMY_SLIME_STONE_COST_RATIO = "alchemy-slime-stone-cost-ratio";
    static constexpr const char* KEY_ALCHEMY_CHARACTER_FRAGMENTS = "alchemy-character-fragments";
};

struct CurrentShopItemsContainer {
    std::vector<AlchemyItem> items;  // One per slot.
};

// The alchemy workshop's daily elixir, today's shop and what the two packs have improved.
class AlchemyModel {
public:
    static inline const AlchemyConfig* alchemyConfig = nullptr;
    static inline const ElexirProductionConfig* elexirProduction = nullptr;
    static inline int targetTab = -1;

    static inline Saved<std::vector<int>> shopBoughtSlots{AlchemyConstant::KEY_ALCHEMY_SHOP_SLOT_BOUGHT};
    static inline Saved<bool> elexirClaimed{AlchemyConstant::KEY_ALCHEMY_DAILY_CLAIMED};
    static inline Saved<int> dailyRefreshed{AlchemyConstant::KEY_ALCHEMY_DAILY_REFRESHED};
    static inline Saved<int> maxRefreshPerDay{AlchemyConstant::KEY_ALCHEMY_MAX_REFRESH};
    static inline Saved<float> elixirProductionRatio{AlchemyConstant::KEY_ALCHEMY_ELIXIR_PRODUCTION_RATIO};
    static inline Saved<float> elixirCapacityRatio{AlchemyConstant::KEY_ALCHEMY_ELIXIR_CAPACITY_RATIO};
    static inline Saved<float> slimeStoneCostRatio{AlchemyConstant::KEY_ALCHEMY_SLIME_STONE_COST_RATIO};
    static inline Saved<OrderedMap<ResourceType, int>> characterFragments{
        AlchemyConstant::KEY_ALCHEMY_CHARACTER_FRAGMENTS};
    // Rolls a shop when none is stored.
    static const CurrentShopItemsContainer& currentShopItems();

    // A new player's workshop has no entries to fill in, so there is no `InitEmptyData` step beside these two.
    static void Init(const AlchemyConfig& config);
    static void LoadData();
    static bool unlocked();

    static void UpdateElexirProduction();
    static int GetDailyElixir();
    static int GetElixirCapacity();
    // The part of today's elixir that fits under the capacity; warn the player when it is not all of it. The popup's
    // claim rule, kept here beside the workshop's so that it can be tested without the screen.
    static double GetClaimableElixir();
    static void ClaimDailyElixir();
    static void RenewElixirClaimed();

    static const AlchemyItem* GetAlchemyItem(int slot);
    static bool IsSlotBought(int slot);
    static bool BuyShopItem(int slot);
    static bool HasRemainRefresh();
    static void RefreshShopItems();
    static void RenewShopItems();
    static void RenewDailyRefresh();

    static void SetMaxRefreshPerDay(int value);
    static void SetElixirProductionRatio(float value);
    static void SetElixirCapacityRatio(float value);
    static void SetSlimeStoneCostRatio(float value);

    // The kind goes by its ResourceType rather than its bare number; the saved dictionary keeps the number.
    static int GetCharacterFragment(ResourceType fragmentType);
    static void UpdateCharacterFragment(ResourceType fragmentType, int value);

    // Throws for text that is not such a document, one of another root too, where a shop of none would do: the saved
    // shop then keeps the text aside and rolls anew, where read as none it would be lost under the next roll.
    static CurrentShopItemsContainer StringToCurrentShopItems(std::string_view text);
    static std::string CurrentShopItemsToString(const CurrentShopItemsContainer& container);
};
