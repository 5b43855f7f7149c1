#pragma once

#include "core/saved.h"
#include "services/tracking_config.h"

// The early-game funnel, and the coins earned and spent in the current stage, which the campaign reports on a win.
class TrackingModel {
public:
    static inline TrackingConfig config;

    static inline Saved<double> CollectCoinInStage{"tracking-collect-coin-in-stage"};
    static inline Saved<double> AmountCoinEnhanceStatsInStage{"tracking-coin-enhance-stats-in-stage"};

    static void UpdateCollectCoinInStage(double amount) { CollectCoinInStage.Add(amount); }
    static void UpdateAmountCoinEnhanceStatsInStage(double amount) { AmountCoinEnhanceStatsInStage.Add(amount); }
    static void ResetCollectCoinInStage() { CollectCoinInStage.Set(0); }
    static void ResetAmountCoinEnhanceStatsInStage() { AmountCoinEnhanceStatsInStage.Set(0); }

    static bool IsTracking(int questCount) { return config.IsTracking(questCount); }
    // The custom flag tells whether an ad entry's video was completed.
    static void ApplyTracking(int questCount, TrackingType type, bool custom, int step);
};
