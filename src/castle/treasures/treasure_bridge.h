#pragma once

#include "relics/stat_changes.h"

struct TreasureConfig;

// The door between the treasures and the core.
class TreasureBridge {
public:
    static void Init(const TreasureConfig& config);
    static void UpdateBonusStatsByPercent(const StatChanges& stats);
    // Call after a skill or companion slot changed. The outcome is the same in both directions.
    static void UpdateWithCondition(bool plus);
};
