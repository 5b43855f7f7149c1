#pragma once

#include <string_view>

struct TrackingConfig;

// The door through which features report steps to the early-game funnel.
class TrackingBrige {
public:
    static void Init(TrackingConfig config);
    // Whether any step is tracked at the current count of completed quests.
    static bool IsTracking();
    // The type is a TrackingType by number.
    static void ApplyTracking(int type, bool custom, int step);
    static void UpdateTrackingModeAd(std::string_view placement, bool completed);
};
