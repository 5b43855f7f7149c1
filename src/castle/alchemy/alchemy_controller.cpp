#include "castle/alchemy/alchemy_controller.h"

#include <algorithm>

#include "castle/alchemy/alchemy_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "rewards/reward_grant.h"

void AlchemyController::RenewAlchemy() {
    AlchemyModel::RenewShopItems();
    AlchemyModel::RenewElixirClaimed();
    AlchemyModel::RenewDailyRefresh();
    renewAlchemyEvent.Raise();
}

void AlchemyController::UpdateElexirProduction() {
    AlchemyModel::UpdateElexirProduction();
    updateElexirProductionEvent.Raise();
}

void AlchemyController::ClaimDailyElixir(double value) {
    AlchemyModel::ClaimDailyElixir();
    GameController::UpdateResource(ResourceType::Elixir, value, true);
    // The day's elixir is a grant like any other: it and its claimed mark reach the device with this frame, for a
    // game closed before the next save would otherwise lose the day's elixir with the claim.
    RewardGrant::SaveWithThisFrame();
    claimDailyElixirEvent.Raise(value);
}

void AlchemyController::BuyShopItem(int slot) {
    if (!AlchemyModel::BuyShopItem(slot)) return;
    buyShopItemEvent.Raise(slot);
}

void AlchemyController::RefreshShopItems() {
    AlchemyModel::RefreshShopItems();
    refreshShopItemsEvent.Raise();
}

void AlchemyController::UnlockFirstPackBonus() {
    AlchemyModel::SetElixirProductionRatio(2);
    AlchemyModel::SetMaxRefreshPerDay(1);
    AlchemyModel::SetSlimeStoneCostRatio(0.5f);
    activeIAPBonusEvent.Raise();
}

void AlchemyController::UnlockSecondPackBonus() {
    AlchemyModel::SetElixirCapacityRatio(2);
    AlchemyModel::SetMaxRefreshPerDay(2);
    AlchemyModel::SetSlimeStoneCostRatio(0.25f);
    activeIAPBonusEvent.Raise();
}

void AlchemyController::UpdateCharacterFragment(ResourceType fragmentType, int value) {
    AlchemyModel::UpdateCharacterFragment(fragmentType, value);
    updateCharacterFragmentEvent.Raise(fragmentType, value);
}

int AlchemyController::GetMaxExchange(ResourceType costKind, int costPerExchange) {
    return std::max(static_cast<int>(MainModel::GetResource(costKind) / costPerExchange), 1);
}

bool AlchemyController::CanExchangeFragments(ResourceType costKind, ResourceType targetKind, int amount,
                                             int costPerExchange) {
    // A count below 1 would pay out for nothing taken, and a kind traded for itself would only lose half of it.
    return amount >= 1 && costKind != targetKind &&
           MainModel::GetResource(costKind) >= static_cast<double>(amount) * costPerExchange;
}

bool AlchemyController::ExchangeFragments(ResourceType costKind, ResourceType targetKind, int amount,
                                          int costPerExchange) {
    if (!CanExchangeFragments(costKind, targetKind, amount, costPerExchange)) return false;
    const double cost = static_cast<double>(amount) * costPerExchange;
    GameController::UpdateResource(costKind, -cost, true);
    GameController::UpdateResource(targetKind, amount, true);
    return true;
}

std::vector<ResourceType> AlchemyController::BrewFragments(int stones, int fragmentPerStone,
                                                           std::span<const ResourceType> pool) {
    if (!SpendSlimeStones(stones)) return {};
    return DrawFragments(stones, fragmentPerStone, pool);
}

bool AlchemyController::SpendSlimeStones(int stones) {
    // Fewer than one stone would hand stones back, and a negative count cannot size the list of draws.
    if (stones < 1 || MainModel::GetResource(ResourceType::SlimeStone) < stones) return false;
    GameController::UpdateResource(ResourceType::SlimeStone, -stones, true);
    return true;
}

std::vector<ResourceType> AlchemyController::DrawFragments(int stones, int fragmentPerStone,
                                                           std::span<const ResourceType> pool) {
    // Both callers draw only after at least one stone was spent; this stays so that a negative count, turned into a
    // size, could never ask for billions of draws and stop the game.
    std::vector<ResourceType> kinds(std::max(stones, 0));
    for (ResourceType& kind : kinds) kind = Random::Pick(pool);
    for (ResourceType kind : kinds) GameController::UpdateResource(kind, fragmentPerStone, true);
    return kinds;
}

bool AlchemyController::CanCraftCharacter(const Character& hero) {
    return !CharacterModel::IsCharacterCollected(hero.characterID) &&
           MainModel::GetResource(hero.fragmentType) >= hero.fragmentCondition;
}

bool AlchemyController::CraftCharacter(const Character& hero) {
    if (!CanCraftCharacter(hero)) return false;
    GameController::UpdateResource(hero.fragmentType, -hero.fragmentCondition, true);
    CharacterController::CollectCharacter(hero.characterID);
    return true;
}
