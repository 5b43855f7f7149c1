#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

class EnemyBase;

// A ball that circles a loop of points until it is given a target, then flies at it and strikes once. HomingSkill
// ties OnChangeTarget and Destroy to its events. The thunder ball's `BulletFollow` is this ball under that skill's
// events; it is kept here under another name because the hero's own ball skill releases the same ball.
class HomingBall : public Component {
public:
    using Strike = std::function<void(EnemyBase&)>;

    void Bind(Binder& bind) override { BIND(speed, speedAttack, damageRadius); }
    void OnUpdate() override;

    void Init(std::vector<Ref<Node>> targets, Strike complete);
    void OnChangeTarget(const Ref<EnemyBase>& target) { this->target = target; }
    // Tells nobody that it goes (`updateBulletEvent`): its skill keeps no list of the live balls to keep in step.
    void Destroy() { node().Destroy(); }

protected:
    // Whether, within 0.00001 of a point it circles, the ball stays put as it does near its target. The hero's own
    // ball steps on towards the points.
    virtual bool HoldsNearPoints() const { return true; }

private:
    static float Step(float ballSpeed);
    void Chase();
    void Patrol();
    void Advance(Vec2 towards, float step);

    // The enemy, not its transform: balls are only ever sent at an enemy, so no target lacks one.
    Ref<EnemyBase> target;
    float speed = 5;
    float speedAttack = 5;
    float damageRadius = 0.5f;
    Strike m_complete;
    std::vector<Ref<Node>> m_targetDefaults;
    int32_t m_defaultIndex = 0;
};

// The eye that opens, releases homing balls into its parent at an even pace, and closes again.
class ThunderBallSkillEffect : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_ballSample, m_spawner); }

    void Init(std::pair<int, float> countAndInterval, std::vector<Ref<Node>> defaults, HomingBall::Strike dealDamage,
              std::function<void()> castComplete);

private:
    Routine ISpawnBalls(int count, float interval);

    Template m_ballSample;
    Ref<Node> m_spawner;

    HomingBall::Strike m_dealDamage;
    std::function<void()> m_castComplete;
    std::vector<Ref<Node>> m_defaults;
    // The opening's own scale. The field is flat, so a scale has no depth to keep: two axes, not three.
    Vec2 m_scale{1};
};
