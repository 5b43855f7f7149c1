/*
 * Rolls a skill's damage once into a blow, then narrows colliders down to enemies, so that every
 * strike ends in the one overload that takes an enemy.
 */
#include "skills/effects/skill_hit.h"

#include "battle/units/critical_hit.h"
#include "battle/units/enemy_base.h"
#include "engine/physics/collider.h"

EnemyBase* EnemyOf(const Ref<Collider>& collider) {
    return collider ? collider->node().Get<EnemyBase>() : nullptr;
}

SkillHit SkillHit::Roll(double damage) {
    const CriticalHit roll = CriticalHit::Roll();
    return {roll.critical, damage * roll.factor};
}

void SkillHit::DealTo(EnemyBase* enemy) const {
    if (enemy) enemy->TakeDamage(damage, critical);
}

void SkillHit::DealTo(const Ref<Collider>& collider) const {
    DealTo(EnemyOf(collider));
}

// All share the one roll, and an enemy listed twice is struck twice.
void SkillHit::DealTo(const std::vector<Ref<Collider>>& colliders) const {
    for (const Ref<Collider>& collider : colliders) DealTo(collider);
}
