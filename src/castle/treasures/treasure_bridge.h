#pragma once

#include "relics/stat_changes.h"

struct TreasureConfig;

// The door between the treasures and the core. The model and the screens reach the core's notices, resources, line-ups
// and skill damage through ModuleBridge directly, so the bridge forwards none of them.
class TreasureBridge {
public:
    static void Init(const TreasureConfig& config);
    static void UpdateBonusStatsByPercent(const StatChanges& stats);
    // Call after a skill or companion slot changed. The outcome is the same in both directions.
    static void UpdateWithCondition(bool plus);
};
