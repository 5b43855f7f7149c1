#include "skills/effects/skill_hit.h"

#include "battle/units/enemy_base.h"
#include "engine/physics/collider.h"

EnemyBase* EnemyOf(const Ref<Collider>& collider) {
    return collider ? collider->node().Get<EnemyBase>() : nullptr;
}

void SkillHit::DealTo(EnemyBase* enemy) const {
    if (enemy) enemy->TakeDamage(damage, critical);
}

void SkillHit::DealTo(const Ref<Collider>& collider) const {
    DealTo(EnemyOf(collider));
}

void SkillHit::DealTo(const std::vector<Ref<Collider>>& colliders) const {
    for (const Ref<Collider>& collider : colliders) DealTo(collider);
}

void SkillHit::RollForEach(const std::vector<Ref<Collider>>& colliders, const std::function<SkillHit()>& roll) {
    for (const Ref<Collider>& collider : colliders) {
        if (EnemyBase* enemy = EnemyOf(collider)) roll().DealTo(enemy);
    }
}
