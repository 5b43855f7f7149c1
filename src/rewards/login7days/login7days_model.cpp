#include "rewards/login7days/login7days_model.h"

#include <algorithm>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "equipment/items/gear_config.h"
#include "rewards/reward_grant.h"
#include "services/tracking_manager.h"

namespace {

const OnRestart reset{[] {
    Login7DaysModel::config = nullptr;
    Login7DaysModel::currentDataReward.reset();
}};

}  // namespace

void Login7DaysModel::UpdateRewardLogin7Days() {
    ClaimRewardLogin7Days(currentLogin());
    currentLogin.Set(currentLogin() + 1);
    isRewardReady.Set(false);
}

void Login7DaysModel::ClaimRewardLogin7Days(int dayIndex) {
    // A day outside the table (a finished track, or a count that a damaged save moved) would be read past its end and
    // crash the claim: nothing is paid for it.
    if (dayIndex < 0 || dayIndex >= std::ssize(config->login7DaysDatas)) {
        return Log::Warning("Login7DaysModel - There is no day {} to pay", dayIndex + 1);
    }
    const Login7DaysData& day = config->login7DaysDatas[dayIndex];
    currentDataReward = day;
    switch (day.reward) {
        case LoginReward::Weapon: Login7DaysBridge::CollectionWeapon(day.weaponId, day.rewardAmount); break;
        case LoginReward::Hero: ModuleBridge::CollectionCharacter(day.heroId); break;
        case LoginReward::Gem:
            ModuleBridge::UpdateGem(static_cast<float>(day.rewardAmount));
            TrackingManager::ResourceSourceCostCenterV2("gem", day.rewardAmount, CostCenterItemSource::login7days);
            break;
    }
    // A day paid while the save gate waits would be lost to a game closed before it opens, while it stays claimed.
    RewardGrant::SaveWithThisFrame();
}

void Login7DaysBridge::CollectionWeapon(const std::string& weaponId, int amount) {
    const std::vector<const Weapon*> weapons = ConfigLoader::instance().gearConfig->GetAllWeapons();
    const auto found = std::ranges::find(weapons, weaponId, &Weapon::itemID);
    // A weapon the catalogue lacks has no owned effect to read: reading it would crash.
    if (found == weapons.end()) return Log::Warning("Login7DaysBridge - No weapon is called \"{}\"", weaponId);
    // No copies books nothing: a first copy's owned effect would stay booked on a weapon still not owned.
    if (amount <= 0) return;
    if (!MainModel::IsEquippableItemCollected(weaponId)) {
        for (const PlayerStats stat : (*found)->impactStats) {
            ModuleBridge::UpdateBonusStats(StatsSource::Weapon, stat, (*found)->GetOwnedEffectByLevel(0));
        }
    }
    ModuleBridge::CollectEquippableItem(weaponId, amount);
}
