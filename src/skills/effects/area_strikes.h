#pragma once

#include <functional>

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "skills/effects/skill_hit.h"

class ParticleSystem;

// An effect that deals its one roll, once, to every enemy that its collider covers.
// The meteor, the strike and the tornado each have their collider, filter and roll; they are kept here once for the
// three. Only the meteor and the strike have an impact clip: the tornado's pulse is silent.
class AreaStrike : public Component {
public:
    void Bind(Binder& bind) override;

protected:
    // Every enemy that the collider overlaps.
    void Strike() const;
    // Every enemy in a box the size of the collider's, square to the field, around the effect.
    void StrikeBox() const;

    SkillHit m_hit;

private:
    Ref<Collider> m_collider;
    LayerMask m_contactFilter;
};

// Falls spinning onto a point. Its explosion stays behind on the ground and must destroy itself.
class MeteorSwarmSkillEffect : public AreaStrike {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnUpdate() override;

    void Init(double damage, bool critical, Vec2 target);

private:
    void Explode();

    Ref<Node> m_effectExplode;
    float m_yPosOffset = 300;
    Ref<Node> m_sprite;
    // Degrees a frame.
    float m_rotateSpeed = 10;
    // Seconds for the whole fall.
    float m_moveSpeed = 1;
    Ease m_ease = Ease::InSine;
    SoundName m_audioImpact;

    Tween m_fallTweener;
};

class StrikeLightningSkillEffect : public AreaStrike {
public:
    void Bind(Binder& bind) override;

    void Init(double damage, bool critical);

private:
    Routine IExplode();

    SoundName m_audioImpact;
};

// Waits in its place until it is set off.
class TornadoSkillEffect : public AreaStrike {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(double damage, bool critical, Vec2 position, std::function<void()> callback);
    void Play();
    bool playing() const;

private:
    Ref<ParticleSystem> m_particleSystem;
    std::function<void()> m_callback;
};
