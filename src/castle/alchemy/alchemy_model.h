#pragma once

#include <string>
#include <vector>

#include "castle/alchemy/alchemy_config.h"
#include "core/saved.h"

struct CurrentShopItemsContainer {
    std::vector<AlchemyItem> items;  // One per slot.
};

// The alchemy workshop's daily elixir, today's shop and what the two packs have improved.
class AlchemyModel {
public:
    static inline const AlchemyConfig* alchemyConfig = nullptr;
    static inline const ElexirProductionConfig* elexirProduction = nullptr;
    static inline int targetTab = -1;

    static inline Saved<std::vector<int>> shopBoughtSlots{"alchemy-shop-slot-bought"};
    static inline Saved<bool> elexirClaimed{"alchemy-daily-claimed"};
    static inline Saved<int> dailyRefreshed{"alchemy-daily-refreshed"};
    static inline Saved<int> maxRefreshPerDay{"alchemy-max-refresh"};
    static inline Saved<float> elixirProductionRatio{"alchemy-elixir-production-ratio"};
    static inline Saved<float> elixirCapacityRatio{"alchemy-elixir-capacity-ratio"};
    static inline Saved<float> slimeStoneCostRatio{"alchemy-slime-stone-cost-ratio"};
    static inline Saved<OrderedMap<ResourceType, int>> characterFragments{"alchemy-character-fragments"};
    // Rolls a shop when none is stored.
    static const CurrentShopItemsContainer& currentShopItems();

    static void Init(const AlchemyConfig& config);
    static void LoadData();
    static bool unlocked();

    static void UpdateElexirProduction();
    static int GetDailyElixir();
    static int GetElixirCapacity();
    // The part of today's elixir that fits under the capacity; warn the player when it is not all of it.
    static double GetClaimableElixir();
    static void ClaimDailyElixir();
    static void RenewElixirClaimed();

    static const AlchemyItem* GetAlchemyItem(int slot);
    static bool IsSlotBought(int slot);
    static bool CanBuyShopItem(int slot);
    static bool BuyShopItem(int slot);
    static bool HasRemainRefresh();
    static void RefreshShopItems();
    static void RenewShopItems();
    static void RenewDailyRefresh();

    static void SetMaxRefreshPerDay(int value);
    static void SetElixirProductionRatio(float value);
    static void SetElixirCapacityRatio(float value);
    static void SetSlimeStoneCostRatio(float value);

    static int GetCharacterFragment(ResourceType fragmentType);
    static void UpdateCharacterFragment(ResourceType fragmentType, int value);

    // Throws for text that is not such a document.
    static CurrentShopItemsContainer StringToCurrentShopItems(std::string_view text);
    static std::string CurrentShopItemsToString(const CurrentShopItemsContainer& container);
};
