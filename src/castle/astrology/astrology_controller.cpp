#include "castle/astrology/astrology_controller.h"

#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/treasures/treasure_bridge.h"
#include "companions/companion_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "quests/daily/daily_quest_config.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_bridge.h"
#include "rewards/reward_grant.h"
#include "services/tracking_manager.h"

namespace {

const Star* DrawStar(ItemRarity rarity, bool firstEver) {
    std::vector<const Star*> stars = AstrologyModel::config->allStars();
    const Star* first = stars.front();
    std::erase_if(stars, [&](const Star* star) { return star->starRarity != rarity; });
    return firstEver || stars.empty() ? first : Random::Pick(stars);
}

void Deliver(ResourceType resource, int value, Vec2 position) {
    switch (resource) {
        case ResourceType::CardBombTicket:
        case ResourceType::CardPickaxeTicket:
        case ResourceType::CardDrillTicket:
            CastleController::UpdateCardTicket(CastleModel::ModeOf(resource), value);
            break;
        case ResourceType::Coin: {
            const double coins = MainModel::GetIdleGoldByTime(PerTime::Hours, value);
            GameController::UpdateTotalCoin(coins);
            TrackingManager::ResourceSourceCostCenterV2("coin", coins, CostCenterItemSource::astrology);
            break;
        }
        case ResourceType::Gem: GameController::UpdateTotalGem(value); break;
        default: GameController::UpdateResource(resource, value, true); break;
    }
    GameController::UpdateResourceUI(resource, position, value, nullptr, CurrencyEffectPosition::Zone1);
    // On the disk this frame whatever the save gate says: while the gate is shut, a quit would lose what the
    // observation gave, a watched video's included.
    RewardGrant::SaveWithThisFrame();
}

// Free observations go first, then crystal balls. A video is offered only when both have run out.
void Charge(int observations) {
    const int free = AstrologyModel::remainObserverFreePerDay();
    if (MainModel::GetResource(ResourceType::CrystalBall) + free <= 0) {
        AstrologyModel::UpdateOberverWithAdCount(observations);
        return;
    }
    AstrologyModel::UpdateFreeObserver(-observations);
    if (free < observations) GameController::UpdateResource(ResourceType::CrystalBall, free - observations, true);
}

}  // namespace

void AstrologyController::DiscoverStar(const std::string& starID) {
    AstrologyModel::DiscoverStar(starID);
    discoverStarEvent.Raise(starID);
}

void AstrologyController::EquipItemOnStar(const std::string& starID, const std::string& itemID) {
    if (AstrologyModel::EquipItemOnStar(starID, itemID)) updateItemOnStarEvent.Raise(starID, itemID, true);
}

void AstrologyController::UnequipItemOnStar(const std::string& starID, const std::string& itemID) {
    if (AstrologyModel::UnequipItemOnStar(starID, itemID)) updateItemOnStarEvent.Raise(starID, itemID, false);
}

void AstrologyController::UpdateAstrologyCompanionTag(const std::string& equippedID, const std::string& tag,
                                                      bool toEquip) {
    const auto oldTypes = MagicItemModel::GetCompanionTypesOf(CompanionModel::currentCompanions());
    AstrologyModel::UpdateAstrologyCompanionTag(equippedID, tag, toEquip);

    // To the bonuses that depend on companion types, a new tag in the line-up is a change of line-up. Left to the next
    // slot change, a given tag's bonus would never be booked and then be taken off all the same, and a taken tag's
    // bonus would stay booked for good.
    if (CompanionModel::IsCompanionEquipped(equippedID)) {
        RelicBridge::UpdateRelicWithCondition(toEquip);
        TreasureBridge::UpdateWithCondition(toEquip);
        MagicItemModel::UpdateCompanionTypeBonusStats(oldTypes);
    }
    updateAstrologyCompanionTagEvent.Raise(equippedID, tag, toEquip);
}

void AstrologyController::UpdateAstrologyLevel(int targetLevel) {
    AstrologyModel::UpdateAstrologyLevel(targetLevel);
    updateAstrologyLevelEvent.Raise(targetLevel);
}

void AstrologyController::UpdateAstrologyExp(int value) {
    AstrologyModel::UpdateAstrologyExp(value);
    updateAstrologyExpEvent.Raise(value);
}

void AstrologyController::UpdateObseverTime(int value) {
    AstrologyModel::UpdateObserveTime(value);
    updateObserveTimeEvent.Raise();
}

void AstrologyController::Observe(int observeTime, bool isAd) {
    const AstrologyConfig& config = *AstrologyModel::config;
    Batch batch;
    for (int i = 0; i < observeTime; ++i) {
        const bool firstEver = i == 0 && AstrologyModel::observeTime() == 0;
        batch.push_back(firstEver ? config.GetDefaultObserverOption() : config.GetRandomObserverOption());
    }
    ModuleBridge::UpdateCollectDailyQuest(static_cast<int>(DailyQuestPropertyType::ObserveAstrology), observeTime);
    std::vector<ObserverResult> results = ResolveObservations(batch);
    for (ObserverResult& result : results) {
        result.known = result.star && AstrologyModel::IsStarDiscovered(result.star->starID);
    }
    // Claimed as drawn, and only shown afterwards: claimed after the show, a quit during it would lose what was
    // paid for, or hand the same free observations out again. So coins and gems fly to their counters, and the
    // counters count up, as the show begins.
    ClaimAllObserverResults(results);
    observeEvent.Raise(results, isAd);
}

std::vector<ObserverResult> AstrologyController::ResolveObservations(const Batch& options) {
    std::vector<ObserverResult> results;
    for (const ObserverOption* option : options) {
        const bool firstEver = results.empty() && AstrologyModel::observeTime() == 0;
        const bool isStar = option->observerType == ObserverType::DiscoverStar;
        results.push_back({option, isStar ? DrawStar(option->starRarity, firstEver) : nullptr});
    }
    return results;
}

void AstrologyController::ClaimAllObserverResults(const std::vector<ObserverResult>& results) {
    const int count = static_cast<int>(results.size());
    UpdateObseverTime(count);

    int exp = 0;
    for (const auto& [option, star, known] : results) {
        exp += option->exp;
        switch (option->observerType) {
            // A star result always names a star: the sky has at least one (its loader sees to it).
            case ObserverType::DiscoverStar: DiscoverStar(star->starID); break;
            case ObserverType::AstrologyExp: exp += option->value; break;
            case ObserverType::Resource: Deliver(option->resourceType, option->value, {}); break;
        }
    }
    UpdateAstrologyExp(exp);
    Charge(count);
    GameController::TweenResourceDisplay(ResourceType::CrystalBall);
}

void AstrologyController::FocusConstellation(Node* rect, bool zoomIn) {
    focusConstellationEvent.Raise(rect, zoomIn);
}

void AstrologyController::FocusStar(StarView* star, bool zoomIn) {
    focusStarEvent.Raise(star, zoomIn);
}

void AstrologyController::SelectStarEquipmentItem(const StarEligible& equipment, bool canEquip) {
    selectStarEquipmentItemEvent.Raise(equipment, canEquip);
}
