#pragma once

#include "engine/base/event.h"
#include "engine/time/date_time.h"

class VipSweepController {
public:
    // Pay today's daily bonus, if it is due.
    static inline Event<> renewVipSweepEvent;
    // The membership was granted.
    static inline Event<> updateVipSweepEvent;
    // The time left, once a second.
    static inline Event<TimeSpan> updateCustomTimerEvent;

    // After the pack's contents have been paid.
    static void UpdateVipSweep();
    static void RenewVipSweep();
    static void ClaimDailyBonusVip();
    static void UpdateCustomTimer(TimeSpan timeLeft);
};
