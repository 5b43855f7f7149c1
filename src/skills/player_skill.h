#pragma once

#include <string>

#include "skills/battle_skill.h"

class Skill;
struct MITransferableData;
enum class MagicItemGradeEffectType;

// An active skill on the field, made from its definition's layout by a slot of the cast bar or by a relic or
// treasure that casts it. It knows what a hit is worth; a subclass says what a cast spawns.
class PlayerSkill : public BattleSkill {
public:
    // The cast bar's slot and the relic and treasure casters make their skill objects alike, so both make them here.
    // An unannounced skill is cast only by a direct call, listens to nothing and reports nothing. The object keeps the
    // place its layout gives it under the parent; the cast bar then moves its own to the hero.
    static PlayerSkill& Create(const Skill& definition, Node& parent, Node& hero, bool announced);

    // Its operations stand in the order of their slots, but `Cast`, `GetTotalDamage`, `StartSkill` and
    // `CastComplete` hold the shared skill base's slots, which come before all of its own.
    void OnCreate() override;
    void OnDestroy() override { Teardown(); }

protected:
    // The teardown step, which `Init` also runs for an unannounced skill.
    virtual void Teardown();

private:
    virtual void OnUpdateItemOnStar(const std::string& starID, const std::string& equippedID, bool toEquip);
    virtual void OnDiscoverStar(const std::string&) { UpdateAstrologyBonusAttack(); }
    virtual void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data,
                                       bool toActive);

public:
    // One formula for every skill, so it is written once here and not again in each of them.
    SkillHit GetTotalDamage() const override;
    virtual void Init(const std::string& skillID, Node& playerTransform, bool announced);

private:
    void BeginCast() override { StartSkill(); }
    void StartSkill() override;

protected:
    void CastComplete() override;

private:
    virtual void UpdateAstrologyBonusAttack();
    virtual void UpdateMagicItemBonusAttack();

public:
    // What a hit at 100 % is worth, and the skill's percentage.
    virtual double SkillDamage() const;
    double GetSkillStats() const;
    int GetNumberOfChild() const;

    double atk() const { return SkillDamage(); }
    double attack() const { return GetSkillStats(); }
    static double criticalHitChance();
    static double criticalHitDamage();
    int numberOfChild() const { return GetNumberOfChild(); }

protected:
    // What a cast lays once the heal chance is rolled. Every skill's own step goes by this one name: `SpawnBoar`,
    // `SpawnGhost`, `SpawnLaser`, `SpawnFrozen`, `SpawnBomb`, `SpawnMeteorite` and the rest.
    virtual void Spawn() = 0;

private:
    float m_astrologyBonusAtk = 0;
    float m_magicItemBonusAtk = 0;

protected:
    const Skill* skill = nullptr;
    Ref<Node> player;

private:
    bool castCompleted = false;
};
