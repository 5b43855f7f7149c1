#pragma once

#include <vector>

#include "engine/base/event.h"

class LuckySpinController {
public:
    // A spin was booked, with a video or not.
    static inline Event<bool> updateSpinEvent;
    // The cooldown changed.
    static inline Event<> updateSpinCooldownEvent;

    // A new day: the free spin and five spins again. A running cooldown runs on.
    static void RenewLuckySpin();
    static void UpdateSpin(bool spinWithAd);
    // Whole seconds; a negative value counts down.
    static void UpdateSpinCooldown(int value);
    // Clears a running cooldown; nothing in the game calls it.
    static void ResetSpinCooldown();

    // The slot a roll of 0 to 99 lands on: the first whose running weight reaches it, else the first slot. The draw by
    // weight is kept here with the wheel's rules rather than in the popup, so that it can be tried without one; the
    // popup rolls the number, runs its light to that slot and pays what the light stops on.
    static int PickSlot(const std::vector<float>& ratios, int roll);
};
