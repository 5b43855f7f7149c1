#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "services/sound_manager.h"

class ParticleSystem;
class Skeleton;

// An effect that gets to one point, tells its skill to strike there, and is gone once its impact has played out.
// The impact is a particle effect that does not loop and waits to be played or shown; the ParticleSystemCallBack beside
// it tells of its stop.
class ImpactEffect : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

protected:
    // The comet's, meteorite's, bolt's and bomb's `m_particleSystem` and `m_callback`, kept once for all of them.
    Ref<ParticleSystem> m_particleSystem;
    std::function<void()> m_callback;
};

// One that lands where it struck, with its impact clip.
class LandingEffect : public ImpactEffect {
public:
    void Bind(Binder& bind) override;

protected:
    void Land(Vec2 point, Node* picture);

private:
    // The comet's, meteorite's and bolt's `m_audioImpact`.
    SoundName m_audioImpact;
};

// One that flies to its point. Of these effects only the flights follow the battle speed, and only they hear it.
class FlightEffect : public LandingEffect {
public:
    void OnCreate() override;

protected:
    // Turns the picture along its way and flies the mover, already at its start, there at the battle's speed.
    void Fly(Node& mover, Node& picture, Vec2 target, Vec2 startOffset, float seconds, Ease ease);

private:
    // The comet's `m_tweener`, shared with the volleys' missiles.
    Tween m_tweener;
};

// One missile of a volley, which flies straight and evenly. Its picture points to the right. Its `callback` is the
// `m_callback` that every impact effect keeps with `m_particleSystem`; its `m_tweener` is every flight's. The landing
// that it shares with the comet does two things more, neither of which changes anything here: it plays an impact clip,
// which no missile's layout gives, and it puts the impact on the point, where the missile's own place already holds it.
class ArrowStormSkillEffect : public FlightEffect {
public:
    void Bind(Binder& bind) override;
    void Init(Vec2 target, Vec2 startOffset, float flyDuration, std::function<void()> callback);

private:
    Ref<Node> m_arrow;
};

class FireMeteorSkillEffect : public ArrowStormSkillEffect {};

class CometConjurerSkillEffect : public FlightEffect {
public:
    void Bind(Binder& bind) override;
    void OnStart() override { StartRoutine(IFly()); }
    void Init(Vec2 target, Vec2 startOffset, std::function<void()> callback);

private:
    Routine IFly();

    Ref<Node> m_meteorite;
    float m_duration = 0.75f;
    bool m_moving = false;
    Vec2 m_targetPos{};
    Vec2 m_startOffset{};
};

// Falls from where it was made, whatever the battle speed.
class BigMeteoriteSkillEffect : public LandingEffect {
public:
    void Bind(Binder& bind) override;
    void OnStart() override { StartRoutine(IFall()); }
    void Init(Vec2 finishTarget, std::function<void()> callback);

private:
    Routine IFall();

    Ref<Node> m_meteorite;
    float m_speed = 100;
    bool m_moving = false;
    Vec2 m_finishTarget{};
};

// Strikes in its first frame.
class FulminationSkillEffect : public LandingEffect {
public:
    void Init(Vec2 target, std::function<void()> callback);
    void OnStart() override { Land(m_targetPos, nullptr); }

private:
    Vec2 m_targetPos{};
};

// A bomb that drops, burns its fuse and goes off.
class BigBangSkillEffect : public ImpactEffect {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDestroy() override { m_soundTick.Stop(); }

    // Its `callBack` is the strike that every impact effect keeps, `m_callback`.
    void Init(float tickDuration, std::function<void()> callBack);

private:
    void OnAnimComplete(const std::string& animation);
    void Explode();
    Routine IExplode();

    Ref<Skeleton> m_skeleton;
    SoundName m_audioExplode;
    SoundName m_audioTick;

    float m_tickDuration = 0;
    Sound m_soundTick;
};
