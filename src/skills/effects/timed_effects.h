#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "skills/effects/skill_hit.h"

class CanvasGroup;
class CoroutineDealDamageTarget;

// An effect that carries one roll for a stretch of battle time and meets enemies through the trigger on its node.
// A CanvasGroup there fades it in and out.
class TimedEffect : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnUpdate() override;

    void Init(double damage, bool critical, Vec2 position, float lifeTime, std::function<void()> callback);

protected:
    virtual void OnAttack(const Ref<Collider>& other) { m_hit.DealTo(other); }
    virtual void OnExitAttack(const Ref<Collider>&) {}
    // What the effect does once its life is over, and the report of that end to its skill.
    virtual void End();
    void Report();

private:
    void Fade();

    // The beam's fields in their order, kept once here for every timed effect: the clip, the roll (`m_damage` with
    // `m_critical`), `m_lifeTime`, `m_lifeTimer`, `m_attack` and `m_callback`. What a kind adds, the fields' contacts
    // and the eddy's speed, follows in its own class, after these.
    // Played as the effect appears, under one name for all: the ghost's and the snow field's `m_audioGhost`,
    // the ice field's `m_frozen`, the beam's and the sunbeam's `m_audioLaser`.
    SoundName m_audioStart;

protected:
    SkillHit m_hit;
    float m_lifeTime = 0;

private:
    float m_lifeTimer = 0;

protected:
    bool m_attack = false;

private:
    std::function<void()> m_callback;
    // The layout's: the trigger it meets enemies through, and what fades its look.
    Ref<Collider> m_trigger;
    Ref<CanvasGroup> m_fader;
};

// Hits whoever it comes to touch, once.
class LaserSkillEffect : public TimedEffect {
    void OnAttack(const Ref<Collider>& collider) override;
    Routine HitOnceSeen(Ref<EnemyBase> enemy);
};

// Travels to the right for the life time of its layout, through everybody in its way.
// The boar's and the eddy's fields and steps, kept once for both; the boar and the eddy run (`m_moving`) while the
// effect strikes (`m_attack`).
class RunningEffect : public TimedEffect {
public:
    void Bind(Binder& bind) override;
    void OnUpdate() override;

    void Init(double damage, bool critical, std::function<void()> callback);

private:
    void OnAttack(const Ref<Collider>& other) override;

    float m_speed = 100;
    SoundName m_audioImpact;
};

class BoarBeastSkillEffect : public RunningEffect {};
class EddySkillEffect : public RunningEffect {};

// Stays in its place and wounds every enemy inside once a second.
class LingeringArea : public TimedEffect {
public:
    void OnDestroy() override;

protected:
    void OnAttack(const Ref<Collider>& other) override;
    void OnExitAttack(const Ref<Collider>& other) override;
    void End() override;

    virtual void OnEnemyEnter(EnemyBase&) {}
    virtual void OnEnemyLeave(EnemyBase&) {}

private:
    struct Contact {
        Ref<EnemyBase> enemy;
        Ref<CoroutineDealDamageTarget> ticker;
    };

    // Kept by the enemy, whose one collider is what came in, beside the wound this area gave it.
    std::vector<Contact> m_contacts;
};

// The ghost's look (`m_particleSystem`) is its layout's own particles: nothing here starts or reads them.
class SummonGhostSkillEffect : public LingeringArea {};
class SuncatcherSkillEffect : public LingeringArea {};
class BlizzardSkillEffect : public LingeringArea {};

// Also slows whoever stands on it.
class FrozenSkillEffect : public LingeringArea {
public:
    void Init(double damage, bool critical, Vec2 position, float lifeTime, float slowMotionPerUnit,
              std::function<void()> callback);

private:
    void OnEnemyEnter(EnemyBase& enemy) override;
    void OnEnemyLeave(EnemyBase& enemy) override;

    float m_slowMotionPerUnit = 1;
};
