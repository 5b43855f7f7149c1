#pragma once

#include "engine/assets/asset_name.h"

// One enemy of a wave: the layout to spawn, and its strength.
struct EnemyData {
    LayoutName prefab;
    double health = 0;
    double damage = 0;
};
