#pragma once

#include <utility>

#include "engine/scene/component.h"

class Collider;
class Tween;

// The launcher of a treasure's fireball, which crosses the whole field.
class FireBall : public Component {
public:
    void Bind(Binder& bind) override;

    // Throws after its delay.
    void Init(double damage);
    // The timed throw itself.
    Routine ISpawnEffect(float delay);

private:
    Template m_effectFX;
    Vec2 m_startPos{};
    Vec2 m_finishPos{};
    float m_speed = 1;
    float m_delay = 0;
    double m_damage = 0;
};

// The flying ball. It burns every enemy that it passes.
class FireBallEffect : public Component {
public:
    void OnCreate() override;

    void Init(Vec2 target, float duration, double damage);
    // Along its parent, to that local x; its height stays. The treasure's ball never flies so: this is for the unique
    // skill's fire ball, which shares this ball's burn.
    void InitLocalX(float localX, float duration, double damage);
    // One roll: the damage, and whether it is critical.
    std::pair<double, bool> GetTotalDamage() const;

private:
    void Fly(Tween flight);
    void OnEnter(const Ref<Collider>& other);

    double m_damage = 0;
};
