#pragma once

#include "core/main_model.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"

// The frame's length at the battle's speed.
inline float BattleDelta() {
    return Time::delta() * MainModel::battleSpeed;
}

// Does not wait at all unless the battle is paused.
inline Wait UntilBattleRuns() {
    return Until([] { return MainModel::battleSpeed > 0; });
}
