/*
 * Updates the wheel's saved counters, announces spins and cooldown steps once stored, and draws
 * slots by weight.
 */
#include "rewards/lucky_spin/lucky_spin_controller.h"

#include "rewards/lucky_spin/lucky_spin_model.h"

namespace {

constexpr int DAILY_SPINS = 5;

}  // namespace

void LuckySpinController::RenewLuckySpin() {
    LuckySpinModel::freeSpinClaimed.Set(0);
    LuckySpinModel::spinAdDailyRemain.Set(DAILY_SPINS);
}

void LuckySpinController::UpdateSpin(bool spinWithAd) {
    LuckySpinModel::UpdateAdSpinDaily(-1);
    if (!spinWithAd) LuckySpinModel::freeSpinClaimed.Set(1);
    // Raised last, as the wheel's button reads both counters to decide on a cooldown.
    updateSpinEvent.Raise(spinWithAd);
}

void LuckySpinController::UpdateSpinCooldown(int value) {
    LuckySpinModel::spinCooldown.Set(LuckySpinModel::spinCooldown() + value);
    updateSpinCooldownEvent.Raise();
}

void LuckySpinController::ResetSpinCooldown() {
    LuckySpinModel::spinStartTime.Set(0);
    LuckySpinModel::spinCooldown.Set(0);
}

int LuckySpinController::PickSlot(const std::vector<float>& ratios, int roll) {
    auto rest = static_cast<float>(roll);
    for (size_t slot = 0; slot < ratios.size(); ++slot) {
        rest -= ratios[slot];
        // With weights 50, 30, 20, a roll of 60 leaves 10, then -20: slot 1.
        if (rest <= 0) return static_cast<int>(slot);
    }
    // Reached when the weights are empty or sum to less than the roll.
    return 0;
}
