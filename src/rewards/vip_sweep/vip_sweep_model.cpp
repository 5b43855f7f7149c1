#include "rewards/vip_sweep/vip_sweep_model.h"

#include <algorithm>

#include "core/game_utils.h"
#include "core/save/value_text.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace {

// The table belongs to the loader, which a restart empties: kept, the membership would read a table that is gone.
const OnRestart reset{[] { VipSweepModel::config = nullptr; }};

}  // namespace

bool VipSweepModel::hasClaimVipSweep() {
    const std::string& flag = claimDailyVipSweep();
    // Saves of earlier versions wrote a paid day as "True": read as not paid, it would pay that day's list twice.
    return ParseValueText<int>(flag) == 1 || ParseValueText<bool>(flag) == true;
}

void VipSweepModel::hasClaimVipSweep(bool paid) {
    claimDailyVipSweep.Set(paid ? "1" : "0");
}

bool VipSweepModel::hasBoughtVipSweep() {
    // An end past the last day that a date can hold is damage, not a membership that never ends: read as one, it would
    // pay its daily list for ever. Now is the clock that never goes back, so that setting the clock back does not run
    // an ended membership again.
    const int64_t end = startVipSweep();
    return DateTime::FromTicks(end).ticks() == end && end >= Clock::Latest().ticks();
}

int64_t VipSweepModel::SecondsLeft() {
    if (!hasBoughtVipSweep()) return 0;
    const auto left = static_cast<int64_t>((DateTime::FromTicks(startVipSweep()) - Clock::Latest()).totalSeconds());
    // No countdown is longer than a term: an end beyond it was not written by a grant, and counted as it stands it
    // would show a member years left.
    return std::clamp<int64_t>(left, 0, config->timeRemaining);
}

bool VipSweepModel::unlockSweep() {
    return GameUtils::CheckUnlocked(config->conditionType, config->conditionValue);
}

void VipSweepModel::UpdateVipSweep() {
    // A new grant counts from today again; what was left is not added. Today is that of the clock that never goes
    // back, so that a grant with the clock set back over midnight does not lose the day.
    startVipSweep.Set(GameUtils::StartOfDay(Clock::Latest()).ticks() + config->timeRemaining * 10'000'000);
}

void VipSweepModel::RenewDailyBonuses() {
    hasClaimVipSweep(false);
    talismanSummonQuantity.Set(0);
}

void VipSweepModel::UpdateDailyBonuses(int amount) {
    hasClaimVipSweep(true);
    talismanSummonQuantity.Add(amount);
}

void VipSweepModel::UpdateTalismanSummon(int amount) {
    talismanSummonQuantity.Add(amount);
}
