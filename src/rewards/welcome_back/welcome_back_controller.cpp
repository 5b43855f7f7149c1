#include "rewards/welcome_back/welcome_back_controller.h"

#include <cmath>
#include <cstdint>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "quests/battle_pass/battle_pass_config.h"
#include "rewards/reward_grant.h"
#include "services/tracking_manager.h"

namespace {

// The draw of one showing follows from the moment it was measured, and leaves the game's rolls as they were.
RandomGenerator GeneratorAt(double now, uint64_t salt) {
    return RandomGenerator(static_cast<uint64_t>(std::llround(now * 1000)) * 2654435761u + salt);
}

// Every weapon drawn is owned already, so its copies only add to the count; the screens hear of them once.
void PayWeapons(const std::vector<WelcomeBackWeapon>& weapons) {
    for (const WelcomeBackWeapon& weapon : weapons) MainModel::CollectEquippableItem(weapon.itemID, weapon.paid);
    GameController::UpdateCollectEquipableItem();
}

}  // namespace

WelcomeBackReward WelcomeBackController::MeasureTime(double now) {
    WelcomeBackReward reward;
    const double start = WelcomeBackModel::RewardStart(now);
    reward.collectTime = now;
    reward.rewardTime = WelcomeBackModel::RewardTime(start, now);
    return reward;
}

void WelcomeBackController::DrawWeapons(WelcomeBackReward& reward, const WelcomeBackModel::WeaponDrawn& drawn) {
    // The table holds at least one band, from 0 on: it is refused as it loads otherwise, so every time has one.
    const WelcomebackData& band = *WelcomeBackModel::config->GetDataByTime(reward.rewardTime);
    RandomGenerator random = GeneratorAt(reward.collectTime, 1);
    reward.weapons = WelcomeBackModel::DrawWeapons(band, random, drawn);
}

void WelcomeBackController::CountCoins(WelcomeBackReward& reward) {
    reward.coinPerMinute = WelcomeBackModel::CoinPerMinute();
    reward.coin = WelcomeBackModel::Coins(reward.rewardTime);
}

WelcomeBackReward WelcomeBackController::Measure(double now) {
    WelcomeBackReward reward = MeasureTime(now);
    DrawWeapons(reward);
    CountCoins(reward);
    return reward;
}

std::vector<WelcomeBackWeapon> WelcomeBackController::DrawBonusWeapons(double now,
                                                                       const WelcomeBackModel::WeaponDrawn& drawn) {
    RandomGenerator random = GeneratorAt(now, 2);
    return WelcomeBackModel::DrawBonusWeapons(random, drawn);
}

WelcomeBackBonus WelcomeBackController::MeasureBonus(double now) {
    const double coin = WelcomeBackModel::BonusCoins();
    return {.coin = coin, .weapons = DrawBonusWeapons(now)};
}

void WelcomeBackController::Collect(const WelcomeBackReward& reward) {
    GameController::UpdateTotalCoin(reward.coin);
    TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_COIN, reward.coin,
                                                CostCenterItemSource::welcomeback);
    PayWeapons(reward.weapons);
    // No summon to show: the gear slots and the equipment tabs only look at their badges again.
    GameController::ShowSummonResult({}, {}, /*center=*/false, /*allowContinue=*/true);
    WelcomeBackModel::WaitFromCollect(reward.collectTime);
    // Written with this frame, with the new wait: a game ended before the next save would lose the earnings.
    RewardGrant::SaveWithThisFrame();
}

void WelcomeBackController::StartAgain(const WelcomeBackReward& reward) {
    WelcomeBackModel::StartAgainAt(reward.collectTime);
    ModuleBridge::ApplyCollectionQuestBattlePass(QuestBattlePassType::ObtainReward, 1);
    // Written with this frame: a game ended before the next save would find the time just paid for unspent and pay it
    // again.
    RewardGrant::SaveWithThisFrame();
}

void WelcomeBackController::CollectBonus(const WelcomeBackBonus& bonus) {
    GameController::UpdateTotalCoin(bonus.coin);
    TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_COIN, bonus.coin,
                                                CostCenterItemSource::welcomeback_ad);
    PayWeapons(bonus.weapons);
    // The popup answers with the diary's count and the hour of rest, inside this call.
    ClaimBonus(true);
    // Written with this frame, with the popup's cooldown: a game ended before the next save would lose the video's
    // bonus, or keep it without its rest.
    RewardGrant::SaveWithThisFrame();
}
