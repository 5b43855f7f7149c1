#include "skills/effects/homing_ball.h"

#include "battle/units/enemy_base.h"
#include "core/main_model.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(ThunderBallSkillEffect);

namespace {

constexpr float BLINK_SECONDS = 0.2f;
// Closer than this to where it goes, a ball has no way to step.
constexpr float NEAR = 0.00001f;

}  // namespace

void HomingBall::Init(std::vector<Ref<Node>> targets, Strike complete) {
    m_targetDefaults = std::move(targets);
    m_complete = std::move(complete);
}

void HomingBall::OnUpdate() {
    // A ball ended earlier in this frame, by its skill's teardown or the hero's death, is still updated until the frame
    // ends: it would otherwise strike once more, wounding an enemy after the hero has fallen.
    if (node().doomed()) return;
    target ? Chase() : Patrol();
}

// The step is taken of the ball's speed and the frame, then of the battle's speed.
float HomingBall::Step(float ballSpeed) {
    return ballSpeed * Time::delta() * MainModel::battleSpeed;
}

// Distances and moves are taken between world positions on the field's plane: the field is flat, so there is no depth
// to measure or to move along.
// The distance is taken before the step, here and in Patrol, where the hero's own ball takes its step first: both are
// only read, so either order gives the same flight.
void HomingBall::Chase() {
    const Vec2 aim = target->node().position();
    const float distance = glm::distance(node().position(), aim);
    const float step = Step(speedAttack);
    if (distance > step + damageRadius) return Advance(aim, step);
    if (target->IsDead()) return;
    m_complete(*target);
    Destroy();
}

void HomingBall::Patrol() {
    // Without a point to circle, which a skill's layout may leave out, the ball waits in place: there is no next one,
    // and taking the index modulo no points would crash the game.
    if (m_targetDefaults.empty()) return;
    const Vec2 point = m_targetDefaults[static_cast<size_t>(m_defaultIndex) % m_targetDefaults.size()]->position();
    const float distance = glm::distance(node().position(), point);
    const float step = Step(speed);
    if (distance > step) return Advance(point, step);
    ++m_defaultIndex;
}

void HomingBall::Advance(Vec2 towards, float step) {
    const Vec2 offset = towards - node().position();
    const float distance = glm::length(offset);
    // On the point itself there is no heading to take: the direction would be divided by nothing, and a ball moved
    // by it would vanish from the field.
    if (distance == 0) return;
    const Vec2 direction = offset / distance;
    // Within 0.00001 of where it goes the ball stays put and only turns; the hero's own ball stays put only below
    // 0.00001 from its target, and steps on towards a point it circles.
    if (HoldsNearPoints() ? distance > NEAR : !target || distance >= NEAR) node().Translate(direction * step);
    node().SetRotation(AngleOf(direction));
}

void ThunderBallSkillEffect::Init(std::pair<int, float> countAndInterval, std::vector<Ref<Node>> defaults,
                                  HomingBall::Strike dealDamage, std::function<void()> castComplete) {
    m_dealDamage = std::move(dealDamage);
    m_castComplete = std::move(castComplete);
    m_defaults = std::move(defaults);
    m_scale = m_spawner->scale();
    m_spawner->SetScale(0);
    StartRoutine(ISpawnBalls(countAndInterval.first, countAndInterval.second));
}

Routine ThunderBallSkillEffect::ISpawnBalls(int count, float interval) {
    Tween::Scale(m_spawner, m_scale, BLINK_SECONDS);
    co_await Seconds(BLINK_SECONDS);

    for (int i = 0; i < count; ++i) {
        co_await Seconds(interval);
        Node& ball = m_ballSample.Instantiate(*node().parent(), m_spawner->position());
        ball.Get<HomingBall>()->Init(m_defaults, m_dealDamage);
    }

    Tween::Scale(m_spawner, 0, BLINK_SECONDS);
    co_await Seconds(BLINK_SECONDS);
    m_castComplete();
    node().Destroy();
}
