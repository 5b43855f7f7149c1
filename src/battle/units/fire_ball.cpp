#include "battle/units/fire_ball.h"

#include "battle/battle_time.h"
#include "battle/units/critical_hit.h"
#include "battle/units/enemy_base.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(FireBall);
REGISTER_COMPONENT(FireBallEffect);

void FireBall::Bind(Binder& bind) {
    BIND(m_effectFX, m_startPos, m_finishPos, m_speed, m_delay);
}

void FireBall::Init(double damage) {
    m_damage = damage;
    StartRoutine(ISpawnEffect(m_delay));
}

Routine FireBall::ISpawnEffect(float delay) {
    co_await Seconds(delay);

    // A ball keeps the speed at which it was thrown, so one thrown into a paused battle would hang there for ever.
    co_await UntilBattleRuns();
    Node& ball = m_effectFX.Instantiate(*node().parent(), m_startPos);
    ball.Get<FireBallEffect>()->Init(m_finishPos, glm::distance(m_startPos, m_finishPos) / m_speed, m_damage);
}

void FireBallEffect::OnCreate() {
    Listen(node().Get<Collider>()->enterEvent, &FireBallEffect::OnEnter);
}

void FireBallEffect::Init(Vec2 target, float duration, double damage) {
    m_damage = damage;
    Fly(Tween::Move(node(), target, duration));
}

void FireBallEffect::InitLocalX(float localX, float duration, double damage) {
    m_damage = damage;
    Fly(Tween::LocalMoveX(node(), localX, duration));
}

void FireBallEffect::Fly(Tween flight) {
    flight.Ease(Ease::Linear).TimeScale(MainModel::battleSpeed).OnComplete(this, [this] { node().Destroy(); });
}

std::pair<double, bool> FireBallEffect::GetTotalDamage() const {
    const CriticalHit roll = CriticalHit::Roll();
    return {m_damage * roll.factor, roll.critical};
}

void FireBallEffect::OnEnter(const Ref<Collider>& other) {
    EnemyBase* enemy = other->node().Get<EnemyBase>();
    // Only foes are burnt: a trigger of anything else carries no foe, and hitting through it would crash.
    if (!enemy) return;
    const auto [damage, critical] = GetTotalDamage();
    enemy->TakeDamage(damage, critical);
}
