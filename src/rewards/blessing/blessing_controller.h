#pragma once

#include "engine/base/event.h"

class BlessingController {
public:
    // The type and the change of its seconds left.
    static inline Event<int, int> updateBlessingTimerEvent;
    static inline Event<int> updateBlessingAdEvent;
    static inline Event<> levelUpVIPEvent;
    static inline Event<int> claimFreeBlessingEvent;
    static inline Event<> activeAutoBlessingEvent;

    static void UpdateBlessingTimer(int type, int delta);
    static void UpdateBlessingAd(int type, int delta);
    static void ClaimFreeBlessing(int type);
    static void LevelUpVIP();
    // The automatic blessings were bought: every blessing not running starts, and each renews itself from now on.
    static void AutoBlessing();
};
