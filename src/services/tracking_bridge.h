#pragma once

#include <string_view>

#include "services/tracking_config.h"

// The door through which features report steps to the early-game funnel.
class TrackingBrige {
public:
    static void Init(TrackingConfig config);
    // Whether any step is tracked at the current count of completed quests.
    static bool IsTracking();

    // The step kind comes as its TrackingType, the same number as the funnel's tables, so that a step number cannot be
    // passed for it without a word from the compiler; the model takes it the same way.
    static void ApplyTracking(TrackingType type, bool custom, int step);
    static void UpdateTrackingModeAd(std::string_view placement, bool completed);
};
