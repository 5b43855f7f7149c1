#include "rewards/login7days/login7days_model.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "rewards/reward_grant.h"

namespace {

const OnRestart reset{[] {
    Login7DaysModel::config = nullptr;
    Login7DaysModel::currentDataReward.reset();
}};

}  // namespace

Reward Login7DaysModel::RewardOf(const Login7DaysData& day) {
    switch (day.reward) {
        case LoginReward::Weapon: return {.kind = RewardKind::Item, .id = day.weaponId, .amount = day.rewardAmount};
        case LoginReward::Hero: return {.kind = RewardKind::Hero, .id = day.heroId};
        case LoginReward::Gem: break;
    }
    return {.resource = ResourceType::Gem, .amount = day.rewardAmount, .source = CostCenterItemSource::login7days};
}

void Login7DaysModel::UpdateRewardLogin7Days() {
    ClaimRewardLogin7Days(currentLogin());
    // The count never passes the track's seven days, whatever a damaged save held.
    currentLogin.Set(std::min(currentLogin() + 1, Login7DaysConstant::LIMIT_LOGIN_DAYS));
    rewardReady.Set(0);
}

void Login7DaysModel::ClaimRewardLogin7Days(int dayIndex) {
    // A day outside the table (a finished track, or a count that a damaged save moved) would be read past its end and
    // crash the claim: nothing is paid for it.
    if (dayIndex < 0 || dayIndex >= std::ssize(config->login7DaysDatas)) {
        return Log::Warning("Login7DaysModel - There is no day {} to pay", dayIndex + 1);
    }
    const Login7DaysData& day = config->login7DaysDatas[dayIndex];
    currentDataReward = day;
    // The panel shows the claim itself: no overlay of items, and the gems fly in when it closes. Every kind is paid
    // through the one reward grant, so there is no `Login7DaysBridge` with its `CollectionWeapon` and forwarders.
    RewardGrant::Pay(RewardOf(day), {.trackGems = false, .showItems = false});
}
