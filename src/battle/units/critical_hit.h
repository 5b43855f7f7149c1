#pragma once

#include "core/game_utils.h"
#include "core/main_model.h"

// One roll against the hero's critical chance, and what it makes of a blow: the fireball's burn and the skills' hits
// weigh a critical alike, so the roll and its factor are kept once here for both. The hero's own shots take the roll
// too and weigh it in her damage (`Player::CalculateDamage`).
struct CriticalHit {
    bool critical = false;
    double factor = 1;

    static CriticalHit Roll() {
        if (!GameUtils::GetRandomPercent(MainModel::totalStats[PlayerStats::CriticalHitChance])) return {};
        return {true, MainModel::totalStats[PlayerStats::CriticalHitDamage] / 100 + 1};
    }
};
