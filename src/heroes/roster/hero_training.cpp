#include "heroes/roster/hero_training.h"

#include <algorithm>
#include <climits>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "heroes/mastery/mastery_bridge.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

namespace {

constexpr double BASE_EXP_PER_SHARD = 50;

void GrantMasteryPoint(int levelReached) {
    if (levelReached > CharacterModel::characterConfig->unPromoteMaxLevel) {
        GameController::UpdateResource(ResourceType::PromotionMasteryPoint, 1, true);
        MasteryBridge::UnlockPromotion();
    } else {
        GameController::UpdateResource(ResourceType::CommonMasteryPoint, 1, true);
    }
}

}  // namespace

int HeroTraining::ExpPerShard() {
    const double bonus = MainModel::totalStats[PlayerStats::ExperienceAcquisition];
    // Held within what a shard can give: a bonus below -100% would take experience away, and one past the int range
    // would not convert at all.
    return static_cast<int>(std::clamp<double>((bonus / 100 + 1) * BASE_EXP_PER_SHARD, 0, INT_MAX));
}

bool HeroTraining::HasShard() {
    return MainModel::GetResource(ResourceType::EXPShard) > 0;
}

void HeroTraining::SpendShard(const Character& hero, const std::function<void()>& spent) {
    // Asked here as well as on the button: a shard not held would take the count below 0 for free experience.
    if (!HasShard()) return;
    const std::string& id = hero.characterID;
    CharacterController::IncreaseCharacterExp(id, ExpPerShard());
    GameController::UpdateResource(ResourceType::EXPShard, -1, true);

    const int levels = hero.LevelFromExp() - CharacterModel::CharacterLevel(id);
    if (spent) spent();
    for (int due = levels; due > 0; --due) {
        // A refused step is the cap, which the steps left would meet as well: each would be refused and grant nothing.
        if (!CharacterController::IncreaseCharacterLevel(id, 1)) return;
        GrantMasteryPoint(CharacterModel::CharacterLevel(id));
    }
}

const CharacterPromotion* HeroTraining::NextPromotion(const Character& hero) {
    return CharacterModel::characterConfig->GetPromotion(CharacterModel::CharacterPromoteLevel(hero.characterID) + 1);
}

bool HeroTraining::HasCoinsFor(const CharacterPromotion& promotion) {
    return MainModel::GetResource(ResourceType::Coin) >= promotion.coin;
}

bool HeroTraining::HasTearsFor(const CharacterPromotion& promotion) {
    return MainModel::GetResource(ResourceType::Tear) >= promotion.tear;
}

bool HeroTraining::BuyPromotion(const Character& hero, const std::function<void()>& accepted) {
    const CharacterPromotion* promotion = NextPromotion(hero);
    // Past the last promotion there is no row to pay, and a price not held would leave the purse below 0.
    if (!promotion || !HasCoinsFor(*promotion) || !HasTearsFor(*promotion)) return false;
    if (!CharacterController::PromoteCharacter(hero.characterID)) return false;
    if (accepted) accepted();
    GameController::UpdateTotalCoin(-promotion->coin);
    GameController::UpdateResource(ResourceType::Tear, -promotion->tear, true);
    return true;
}

bool HeroTraining::BuyWithGems(const Character& hero) {
    // Gems not held would leave the purse below 0, and a hero already owned would be paid for twice.
    if (!HasGemsFor(hero) || !CharacterController::CollectCharacter(hero.characterID)) return false;
    GameController::UpdateTotalGem(-hero.gemCost);
    return true;
}

bool HeroTraining::HasGemsFor(const Character& hero) {
    return hero.gemCost <= MainModel::totalGem();
}

bool HeroTraining::CanEvolve(const Character& hero) {
    return CharacterModel::CharacterLevel(hero.characterID) >= EVOLUTION_LEVEL;
}
