#pragma once

#include "engine/base/event.h"

class Login7DaysController {
public:
    // A day may be claimed, or the game scene asks whether one waits.
    static inline Event<> onRenewDayEvent;
    // Opens the panel without claiming.
    static inline Event<> onShowLogin7DaysEvent;
    // A day was paid; the panel opens and marks it.
    static inline Event<> onClaimRewardEvent;

    // The daily roll-over: today's reward waits, unless all seven days are claimed.
    static void RenewLogin7Days();
    static void EventLogin7Days();
    static void ClaimRewardLogin7Days();
    static void ShowLogin7Days();
};
