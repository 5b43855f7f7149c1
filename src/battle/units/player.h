#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/leading_aim.h"
#include "core/types.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class BoxCollider;
class Character;
class Collider;
class EnemyBase;
class FireBall;
class HealthBarView;
class ParticleSystem;
class Skeleton;
class UnitDisplaySkill;
struct UnitSkill;
enum class EvolutionType;
enum class ThrowBullet;

// The hero on the field. It runs while the field scrolls, stops it on meeting an enemy, and fights on its own.
// Its shots and throws are in player_attack.cpp. Nothing derives from it, so none of its handlers is virtual.
class Player : public Component {
public:
    enum class State { Idle, Run, Attack, Dead };

    // Running and standing use each hero's own animations, so no common names are kept for them (`M_ANIM_RUN`,
    // `M_ANIM_IDLE`).
    static constexpr const char* M_ANIM_DEAD = "dead";
    static constexpr const char* M_EVENT_ATTACK = "attack";

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    State CurrentState() const { return m_currentState; }
    bool IsDead() const { return m_currentState == State::Dead; }
    bool IsAttack() const { return m_currentState == State::Attack; }
    // Alive, with a quarter of its health or less.
    bool IsHPBelow() const;
    double health() const { return m_playerHP; }
    // The box the figure is drawn in, in the world.
    Rect figure() const;

private:
    struct Aim : LeadingAim {
        bool targetDead;
    };

    void InitCharacter();
    void InitUnitSkill(const UnitSkill* skill);
    void InitStartPosition();
    void ApplySkin();
    void RefreshAstrology();
    void Enter(State state, const std::string& animation);
    void UpdateAnimationSpeed(float speed);
    void OnAnimationStart(const std::string& animation);

    void OnStartMode(PlayMode playMode, int difficulty);
    void OnChangeBattleField();
    void OnBattleFieldChangeComplete();
    void OnJoinBattleField(bool attack);
    void OnPlayerTakeDamage(double damage);
    void OnPlayerHeal(float percent);
    void OnUpdateMainStatsEvent(PlayerStats stat);
    void OnBattleSpeedChanged(float speed);
    void OnUpdateThrowBullet(ThrowBullet kind, double percentDamage);
    void OnChangeCharacter(const Character* previous, const Character* current);
    void OnUpdateItemOnStar(const std::string& starID, const std::string& equippedID, bool toEquip);
    void OnDiscoverStar(const std::string& starID);
    void OnEvolutionNodeCompleted(const std::string& nodeName, EvolutionType type);
    // The collider that met the range box; any enemy stops the field alike, so it is not read.
    void OnCheckMonster(const Ref<Collider>& collider);

    void OnAnimationComplete(const std::string& animation);
    void SetHealth(double health);
    void Heal(double amount);
    Routine IHPRecovery();

    void OnAnimationEvent(const std::string& event);
    std::optional<Aim> TakeAim();
    bool TargetDead() const;
    void Shoot();
    // A thrown weapon shows the equipped one.
    void Throw(const Template& sample, Aim aim, double percentDamage, bool showWeapon = false);
    void StrikeTarget(const Aim& aim, std::optional<double> percentDamage = std::nullopt);
    double CalculateDamage(bool crit) const;

    Ref<Node> m_bullet;
    Template m_throwShurikenSample;
    Template m_throwWeaponSample;
    Template m_throwGlowBallSample;
    Template m_fireBallSample;
    Ref<UnitDisplaySkill> m_displaySkill;
    float m_bulletSpeed = 10;
    Ref<Skeleton> m_skeleton;
    Ref<Node> m_shootPosition;
    Ref<HealthBarView> m_healthBar;
    Ref<ParticleSystem> m_upgradeEffect;
    Ref<BoxCollider> m_box2D;
    SoundName m_audioAttack;
    SoundName m_audioDead;

    State m_currentState = State::Idle;
    const Character* m_character = nullptr;
    std::string m_animAttack;
    std::string m_bulletName;
    double m_playerHP = 0;
    float m_rangeAttack = 0;
    Ref<EnemyBase> m_target;
    // In the campaign the hero stays on one enemy until it dies.
    bool m_chooseTarget = false;
    float m_astrologyBasicDamage = 0;
    std::vector<Tween> m_thrownFlights;
    Ref<FireBall> m_fireBall;
    Ref<Node> m_skillHero;
    // When a hit may next flash the hero white.
    double m_nextFlash = 0;
};
