#pragma once

#include <string>

#include "battle/pool/pooled_object.h"
#include "engine/tween/tween.h"

class HealthBarView;
class Skeleton;
class SpriteRenderer;

struct EnemyModel {
    double damage = 0;
    double health = 0;
};

// The pooled foe of every battle: it walks to its place, hits the hero through the hub, and is the one door through
// which bullets, skills and companions deal damage.
class EnemyBase : public PooledObject {
public:
    void Bind(Binder& bind) override;
    // The walking foe's creation step, its skeleton-or-shadow sight and its hit at the end of each attack are shared
    // by every kind, the house and the boss overriding what they do otherwise, so they are written here once.
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    virtual void Init(EnemyModel model);
    virtual void Move(Vec2 target) = 0;
    virtual void Attack();
    // Ignored while it is dead or off the screen.
    virtual void TakeDamage(double damage, bool hasCrit);
    virtual bool IsVisible() const;

protected:
    // Both take a name, the event's or the animation's, in place of the track entry: the name is all that a kind reads.
    virtual void OnAnimEvent(const std::string&) {}
    virtual void OnAnimComplete(const std::string& animation);

public:
    // Its pace: the battle speed, or less while something slows it.
    virtual void OnUpdateSpeed(float speed);

    // Where it is aimed at.
    Vec2 Center() const { return m_center->position(); }
    bool IsDead() const { return m_health <= 0; }
    double health() const { return m_health; }
    double Damage() const;
    static float BonusMoveSpeed();

    // At a random point near the spawner, or else on the hero's line.
    bool isSpawnRandom = true;
    float distanceAttackPlayer = 75;

protected:
    // The hooks below tell each kind's rule for a blow, its boss strike and its animations apart, where each kind
    // would otherwise override `TakeDamage` and its first activation whole: the shared steps stay written once.
    // What a blow is worth against this kind.
    virtual double EffectiveDamage(double damage) const;
    // What is left of its health after a blow of that much.
    virtual double HealthAfter(double dealt) const;
    virtual void ShowHit();
    // Whether the unique skill that strikes newly arrived bosses goes for it.
    virtual bool countsAsBoss() const { return true; }
    // Whether it acts on the events and ends of its animations.
    virtual bool hearsItsAnimations() const { return true; }

    void Walk(Vec2 target, float unitsPerSecond);
    Tween Travel(Vec2 target, float unitsPerSecond);
    void HitPlayer() const;
    void ShowDamage(double damage, bool hasCrit);
    void UpdateHealthBar(float value);
    // The death itself: its effect and its sound, and back to the pool.
    void Kill();
    float healthFraction() const { return static_cast<float>(m_health / m_maxHealth); }

    Ref<Skeleton> m_skeleton;
    Ref<SpriteRenderer> m_shadow;
    std::string m_animIdle = "idle";
    std::string m_animAttack = "attack";

private:
    PooledObject* TakeFromPool(const std::string& kind) const;

    Ref<HealthBarView> m_hpBar;
    Ref<Node> m_center;
    LayoutName m_fxHit;
    LayoutName m_fxDead;
    SoundName m_audioDead;
    SoundName m_audioStartAttack;

    double m_damage = 0;

protected:
    double m_health = 0;
    double m_maxHealth = 0;
    double m_lastHealth = 0;
    Tween m_moveTween;

private:
    std::string m_hitPoolName;
    std::string m_deadPoolName;
    Tween m_flinch;
};
