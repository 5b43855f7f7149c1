#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/leading_aim.h"
#include "battle/units/player.h"
#include "engine/scene/component.h"

class Companion;
enum class MagicItemGradeEffectType;
struct MITransferableData;

// A companion on the field. It follows the battle with its animations, attacks at each "attack" event of its
// skeleton, and knows what a hit is worth. What it throws is up to its behaviour.
class ObjectPetBase : public Component {
public:
    enum class State { Idle, Attack };

    static constexpr const char* M_EVENT_ATTACK = "attack";

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    // The steps that a behaviour may override stand in the order of their slots, whoever may call them.
    // `currentState` is the hero's `Player::State` number; the slot index is not kept (below).
    virtual void Init(int slotIndex, const Companion& companion, int currentState);
    // No behaviour does anything when an animation or one of its loops completes, so that callback is not bound
    // (`OnAnimationComplete`).
    virtual void OnAnimationStart(const std::string& animation);
    // The event's name alone: the animation of its entry is the one the skeleton runs, read off it.
    virtual void OnAnimationEvent(const std::string& event);
    // Fires nothing here: each behaviour fires its own projectile.
    virtual void Attack() {}

protected:
    // The blow goes to whoever is the target now, which need not be the one aimed at.
    virtual void DealDamageToTarget(double damage);

public:
    virtual void OnBattleSpeedChanged(float speed);

protected:
    virtual void OnStartMode(PlayMode playMode, int difficulty);

public:
    virtual void OnUpdateItemOnStar(const std::string& starID, const std::string& equippedID, bool toEquip);
    virtual void OnDiscoverStar(const std::string& /*starID*/) { UpdateAstrologyBonusAttack(); }
    virtual void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data,
                                       bool toActive);
    virtual void UpdateAstrologyBonusAttack();
    virtual void UpdateMagicItemBonusAttack();

protected:
    // Throws nothing here: each behaviour throws its own mini bomb.
    virtual void OnUpdateThrowMiniBomb(const std::vector<std::string>& /*companionTypes*/, double /*percentDamage*/) {}
    // No `LookAtTarget` here, where it would do nothing: only the fliers that turn to their target have one.

public:
    // Of one hit, before the critical roll.
    double damage() const { return PetDamage(); }
    double criticalHitChange() const;
    double criticalHitDamage() const;
    float aspd() const;

protected:
    // Chooses the target; nothing on an empty field.
    std::optional<LeadingAim> TakeAim(float bulletSpeed);
    bool IsAttackByType(const std::vector<std::string>& companionTypes) const;

    // The fields stand by who may read them, those the behaviours use here and the rest below, not in one run.
    Ref<Skeleton> m_skeleton;
    SoundName m_audioShoot;
    Ref<EnemyBase> m_target;
    std::string m_namePet;

private:
    // A worn relic that casts a skill at every so many of this companion's hits. Whether there is one
    // (`m_isCounter`), the hits counted against the threshold (`m_container`) and what it casts (`m_castInfo`) are
    // held in one optional.
    struct RelicCounter {
        int count = 0;
        int threshold = 0;
        std::string relicId;
        std::string skillId;
    };

    double PetDamage() const;
    void UpdateAnimationSpeed();

    void OnJoinBattleField(bool attack);
    void OnBattleFieldChange();
    void OnBattleFieldChangeComplete();
    void OnPlayerDie() { m_target = nullptr; }
    // Which relic worn and which taken off does not matter: the counter is set up anew from every worn relic.
    void OnUpdateOutfitRelic(const std::string& groupId, const std::string& relicId);
    void ShootCastSkill();
    void SetUpRelicCounter();

    std::string m_animIdle = "idle";
    std::string m_animRun = "run";
    std::string m_animAttack = "attack";

    // Not kept: the slot it fills, the anchor it was made under and its centre marker, which nothing reads, and a
    // movement tween to follow the battle's speed (`m_moveTweener`), for no behaviour moves a companion.
    State m_currentState = State::Idle;
    const Companion* m_config = nullptr;
    // In the campaign it stays on one enemy until that dies.
    bool m_chooseTarget = false;
    float m_astrologyBonusAtk = 0;
    std::optional<RelicCounter> m_counter;
    float m_magicItemBonusAtk = 0;
};
