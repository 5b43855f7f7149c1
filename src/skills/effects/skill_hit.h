#pragma once

#include <vector>

#include "engine/scene/object.h"

class Collider;
class EnemyBase;

// One rolled blow of a skill. An effect keeps its roll as one of these, in place of `m_damage` and `m_critical`.
struct SkillHit {
    bool critical = false;
    double damage = 0;

    // Rolls for a critical hit.
    static SkillHit Roll(double damage);

    // What is no enemy is passed over.
    void DealTo(EnemyBase* enemy) const;
    void DealTo(const Ref<Collider>& collider) const;
    void DealTo(const std::vector<Ref<Collider>>& colliders) const;
};

// Null when the collider is not an enemy's, or is gone: reading a gone collider's node would throw.
EnemyBase* EnemyOf(const Ref<Collider>& collider);
