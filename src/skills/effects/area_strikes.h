#pragma once

#include <functional>

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "skills/effects/skill_hit.h"

class ParticleSystem;

// An effect that deals its one roll, once, to every enemy that its collider covers.
// The meteor, the strike and the tornado each have their collider, filter and roll, and the first two an impact clip;
// they are kept here once for the three. The tornado's layout names no clip, so its pulse stays silent.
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
    SoundName m_audioImpact;
};

// Falls spinning onto a point. Its explosion stays behind on the ground and must destroy itself.
class MeteorSwarmSkillEffect : public AreaStrike {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnUpdate() override;

    void Init(SkillHit hit, Vec2 target);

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

    Tween m_fallTweener;
};

class StrikeLightningSkillEffect : public AreaStrike {
public:
    void Init(SkillHit hit);

private:
    Routine IExplode();
};

// Waits in its place until it is set off.
class TornadoSkillEffect : public AreaStrike {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(SkillHit hit, Vec2 position, std::function<void()> callback);
    void Play();
    bool playing() const;

private:
    Ref<ParticleSystem> m_particleSystem;
    std::function<void()> m_callback;
};
