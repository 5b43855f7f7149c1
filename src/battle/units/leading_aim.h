#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/object.h"

class EnemyBase;

// Where, in the world, a shot meets a target that walks on at the usual pace, and how long it flies. The hero's
// choice and lead of a target, kept apart from her because the shooting companions aim in just the same way.
struct LeadingAim {
    Vec2 point;
    float seconds;

    // First makes the enemy nearest to the shooter the target, unless a living one is to be kept.
    // Nothing on an empty field.
    static std::optional<LeadingAim> Take(Ref<EnemyBase>& target, bool keepTarget, float shooterX, float bulletSpeed);
};
