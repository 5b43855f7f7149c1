#pragma once

#include "core/saved.h"

struct LuckySpinConstant {
    static constexpr const char* KEY_LUCKY_SPIN_FREE_CLAIMED = "lucky-spin-free-claimed";
    static constexpr const char* KEY_LUCKY_SPIN_AD_DAILY_REMAIN = "lucky-spin-ad-daily-remain";
    static constexpr const char* KEY_LUCKY_SPIN_START_TIME = "lucky-spin-start-time";
    static constexpr const char* KEY_LUCKY_SPIN_COOLDOWN_TIME = "lucky-spin-cooldown-time";
};

// The wheel's day: whether the free spin is used, how many spins are left, and the cooldown between spins.
class LuckySpinModel {
public:
    // 1 once today's free spin is used.
    static inline Saved<int> freeSpinClaimed{LuckySpinConstant::KEY_LUCKY_SPIN_FREE_CLAIMED};
    // Spins left today, the free one included.
    static inline Saved<int> spinAdDailyRemain{LuckySpinConstant::KEY_LUCKY_SPIN_AD_DAILY_REMAIN};
    // Start of the running cooldown in seconds since 1970; 0 when none.
    static inline Saved<double> spinStartTime{LuckySpinConstant::KEY_LUCKY_SPIN_START_TIME};
    // Seconds of cooldown left; 0 or less when none.
    static inline Saved<double> spinCooldown{LuckySpinConstant::KEY_LUCKY_SPIN_COOLDOWN_TIME};

    static bool freeUsed() { return freeSpinClaimed() == 1; }
    static void UpdateAdSpinDaily(int value) { spinAdDailyRemain.Set(spinAdDailyRemain() + value); }
};
