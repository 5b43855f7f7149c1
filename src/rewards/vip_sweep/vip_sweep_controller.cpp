/*
 * Grants and renewals change the model before raising their event, so listeners read the new
 * state.
 */
#include "rewards/vip_sweep/vip_sweep_controller.h"

#include "rewards/vip_sweep/vip_sweep_model.h"

void VipSweepController::UpdateVipSweep() {
    VipSweepModel::UpdateVipSweep();
    updateVipSweepEvent.Raise();
}

void VipSweepController::RenewVipSweep() {
    VipSweepModel::RenewDailyBonuses();
    renewVipSweepEvent.Raise();
}

// Leaves the paid mark as it is, unlike RenewVipSweep, so VipSweepView skips a day already paid.
void VipSweepController::ClaimDailyBonusVip() {
    renewVipSweepEvent.Raise();
}

void VipSweepController::UpdateCustomTimer(TimeSpan timeLeft) {
    updateCustomTimerEvent.Raise(timeLeft);
}
