#include "rewards/vip_sweep/vip_sweep_model.h"

#include "core/game_utils.h"
#include "engine/time/clock.h"

bool VipSweepModel::hasBoughtVipSweep() {
    return startVipSweep() >= Clock::Now().ticks();
}

bool VipSweepModel::unlockSweep() {
    return config && GameUtils::CheckUnlocked(config->conditionType, config->conditionValue);
}

void VipSweepModel::UpdateVipSweep() {
    // A new grant counts from today again; what was left is not added.
    startVipSweep.Set(GameUtils::StartOfDay(Clock::Now()).ticks() + config->timeRemaining * 10'000'000);
}

void VipSweepModel::RenewDailyBonuses() {
    hasClaimVipSweep.Set(false);
    talismanSummonQuantity.Set(0);
}

void VipSweepModel::UpdateDailyBonuses(int amount) {
    hasClaimVipSweep.Set(true);
    talismanSummonQuantity.Add(amount);
}

void VipSweepModel::UpdateTalismanSummon(int amount) {
    talismanSummonQuantity.Add(amount);
}
