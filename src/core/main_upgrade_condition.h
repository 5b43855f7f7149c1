#pragma once

#include "core/main_model.h"
#include "engine/scene/binder.h"

// Keeps the upgrade of one stat locked until another stat shows a level.
struct MainUpgradeCondition {
    PlayerStats myStats = PlayerStats::ATK;
    PlayerStats conditionStats = PlayerStats::ATK;
    int conditionValue = 0;

    void Bind(Binder& bind) { BIND(myStats, conditionStats, conditionValue); }
    bool IsMet() const { return MainModel::mainCharacterStatsLevel().Get(conditionStats) >= conditionValue - 1; }
};
