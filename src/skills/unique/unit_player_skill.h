#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "skills/effects/skill_hit.h"

class ObjectPetBase;
class ParticleSystem;
enum class MagicItemGradeEffectType;
struct MITransferableData;
struct UnitSkill;

// A hero's own skill. Only the current hero's exists; UnitDisplaySkill says when it is cast, and it says when a
// cast is over. A blow that is still on its way when the hero changes keeps the skill callable with Hold.
class UnitPlayerSkill : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const std::string& skillId);

protected:
    virtual void StartSkill() = 0;
    // What the skill's percentage is taken of.
    virtual double BaseDamage() const { return SkillDamage(); }

    double SkillDamage() const;
    double CompanionDamage() const;
    // Rolls anew at every call.
    SkillHit GetTotalDamage() const;
    void DealDamageToTarget(const std::vector<Ref<Collider>>& colliders) const;
    void CastComplete() const;

    static Wait UntilBattleRuns();

private:
    void Cast(const std::string& skillId);
    void CollectCompanions();
    void UpdateMagicItemBonusAttack();
    void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data, bool toActive);

    // The flourish at the hero with which a cast begins.
    Ref<ParticleSystem> m_castEffect;
    SoundName m_audioCast;

    std::string id;
    const UnitSkill* unitSkill = nullptr;
    std::vector<Ref<ObjectPetBase>> m_companions;
    float m_magicItemBonusAtk = 0;
};
