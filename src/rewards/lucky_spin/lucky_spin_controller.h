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
    // No `ResetSpinCooldown`: nothing in the game clears a running cooldown.

    // The slot a roll of 0 to 99 lands on: the first whose running weight reaches it, else the first slot. The wheel's
    // draw, kept here with its rules rather than in the popup, so that no view decides what is paid.
    static int PickSlot(const std::vector<float>& ratios, int roll);
};
