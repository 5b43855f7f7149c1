#pragma once

#include <string>
#include <vector>

#include "skills/battle_skill.h"

class ObjectPetBase;
enum class MagicItemGradeEffectType;
struct MITransferableData;
struct UnitSkill;

// A hero's own skill. Only the current hero's exists; UnitDisplaySkill says when it is cast, and it says when a
// cast is over. Its first slots are its bases': `StartSkill`, `GetTotalDamage`, `CastComplete` and `Cast` are the
// shared skill base's, the steps on creation and destruction the component's; its own follow them in their order.
class UnitPlayerSkill : public BattleSkill {
public:
    SkillHit GetTotalDamage() const override;
    void OnCreate() override;
    void OnDestroy() override;
    // The id alone: no hero's skill reads the hero's transform, so it is neither passed nor kept (`player`).
    virtual void Init(const std::string& skillId);

protected:
    // A cast is the skill's own start alone: a hero's skill that has a cast clip plays it at its own step.
    void BeginCast() override { StartSkill(); }
    void CastComplete() override;
    virtual void UpdateMagicItemBonusAttack();
    // `totalATK` and `companionATK`. The critical totals (`criticalHitChance`, `criticalHitDamage`) are read by the
    // roll of each hit, SkillHit::Roll, which all skills share.
    virtual double SkillDamage() const;
    virtual double CompanionDamage() const;

    // What the skill's percentage is taken of. Every hero's `GetTotalDamage` is the one form above, written once; a
    // hero whose hits are taken of something else, such as its companions' damage, says so here.
    virtual double BaseDamage() const { return SkillDamage(); }

private:
    // Ignores its arguments: the companions are counted afresh from the scene.
    void OnEquipCompanion(int slotIndex, const std::string& cId, bool toEquip);
    void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data, bool toActive);

    const UnitSkill* unitSkill = nullptr;
    std::vector<Ref<ObjectPetBase>> m_companions;
    float m_magicItemBonusAtk = 0;
};
