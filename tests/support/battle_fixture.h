#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "support/game_fixture.h"

// The battle field and its display without the screens around them: a fade ends after its time, and coins land
// at once.
class BattleFixture : public BootedGameFixture {
protected:
    // Builds the field, which starts the campaign by itself two frames later.
    void OpenField();

    static void Run(double seconds);
    // Tells whether the condition came to hold in time.
    static bool RunUntil(const std::function<bool()>& condition, double seconds = 60);

    // Waits until the first foe of the wave can be hit.
    static EnemyBase& AwaitFoe();
    static bool Shown(std::string_view name);

    // Gives every campaign foe of every stage this strength, from the next wave on.
    static void SetFoes(double health, double damage, double bossHealth, double bossDamage);

    static GameLogic& logic() { return GameLogic::instance(); }
    static double& Stat(PlayerStats stat) { return MainModel::totalStats[stat]; }
};
