#pragma once

#include "engine/base/event.h"

// The login calendar's changes, and the events that its screens follow.
class EventLoginController {
public:
    // After each daily renewal.
    static inline Event<> renewLoginDayEvent;

    static void RenewLoginDay();
    static bool ClaimRewardLoginDay();
};
