#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/types.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"

class Character;

// The alchemy workshop's commands: daily elixir, shop, packs and the three crafts.
class AlchemyController {
public:
    static constexpr std::array FRAGMENT_KINDS{
        ResourceType::CharacterFragmentForest, ResourceType::CharacterFragmentVillage,
        ResourceType::CharacterFragmentSky, ResourceType::CharacterFragmentCastle};

    static inline Event<> renewAlchemyEvent;
    static inline Event<> updateElexirProductionEvent;
    static inline Event<double> claimDailyElixirEvent;
    static inline Event<int> buyShopItemEvent;
    static inline Event<> refreshShopItemsEvent;
    static inline Event<> activeIAPBonusEvent;
    // The fragment kind travels as its ResourceType, the same number the model saves, so that a count cannot be passed
    // for a kind without a word from the compiler; the same holds for the operations below.
    static inline Event<ResourceType, int> updateCharacterFragmentEvent;

    static void RenewAlchemy();
    static void UpdateElexirProduction();
    static void ClaimDailyElixir(double value);
    // Only marks the slot; the cell that hears of it hands the offer over and charges for it.
    static void BuyShopItem(int slot);
    static void RefreshShopItems();
    static void UnlockFirstPackBonus();
    static void UnlockSecondPackBonus();
    // The kind goes by its ResourceType rather than its bare number, as the model takes it; the event carries the same.
    static void UpdateCharacterFragment(ResourceType fragmentType, int value);

    // The rules of the exchange, cauldron and heroes pages, kept here beside the shop's so that they can be tested
    // without a screen; the crafts do nothing when the materials do not reach.
    static int GetMaxExchange(ResourceType costKind, int costPerExchange);
    static bool CanExchangeFragments(ResourceType costKind, ResourceType targetKind, int amount, int costPerExchange);
    static bool ExchangeFragments(ResourceType costKind, ResourceType targetKind, int amount, int costPerExchange);
    // Returns the kind of fragment that each stone became, each drawn from the pool with equal chances.
    static std::vector<ResourceType> BrewFragments(int stones, int fragmentPerStone,
                                                   std::span<const ResourceType> pool = FRAGMENT_KINDS);
    // The two halves of a brew, for the cauldron page that clears its last draws between them.
    static bool SpendSlimeStones(int stones);
    static std::vector<ResourceType> DrawFragments(int stones, int fragmentPerStone,
                                                   std::span<const ResourceType> pool = FRAGMENT_KINDS);
    static bool CanCraftCharacter(const Character& hero);
    static bool CraftCharacter(const Character& hero);
};
