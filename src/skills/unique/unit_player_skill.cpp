#include "skills/unique/unit_player_skill.h"

#include "companions/battle/object_pet_base.h"
#include "companions/companion_controller.h"
#include "core/main_model.h"
#include "engine/scene/scene.h"
#include "equipment/rings/ring_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"

namespace {

constexpr double DAMAGE_WITHOUT_COMPANIONS = 1000;

}  // namespace

void UnitPlayerSkill::OnCreate() {
    Listen(CharacterController::castSkillEvent, &UnitPlayerSkill::Cast);
    Listen(CompanionController::equipCompanionEvent, &UnitPlayerSkill::OnEquipCompanion);
    Listen(MagicItemController::activateGradeEffectEvent, &UnitPlayerSkill::OnActivateGradeEffect);
}

void UnitPlayerSkill::OnDestroy() {
    StopListening(CharacterController::castSkillEvent);
    StopListening(CompanionController::equipCompanionEvent);
    StopListening(MagicItemController::activateGradeEffectEvent);
}

void UnitPlayerSkill::Init(const std::string& skillId) {
    id = skillId;
    unitSkill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(id);
    UpdateMagicItemBonusAttack();
    // The companions already fighting count from the first cast: otherwise a skill taken of their damage would deal a
    // flat 1000 until the line-up next changed.
    OnEquipCompanion(0, {}, true);
}

void UnitPlayerSkill::CastComplete() {
    if (unitSkill->isAutoCast) CharacterController::SkillCastCompleted();
}

// Multiplied in its own order, the advanced attack ahead of the ring, and not through the active skills' common
// damage, which takes the ring first.
double UnitPlayerSkill::SkillDamage() const {
    using enum PlayerStats;
    const StatTotals& total = MainModel::totalStats;
    return total[ATK] * (total[AdvanceAttack] / 100 + 1) * RingModel::GetTotalStatsRing(ATK) * total[SkillDamage] *
           total[EnhancementSkillSlots] * total[HeroUniqueSkillDamage] * (m_magicItemBonusAtk / 100 + 1);
}

double UnitPlayerSkill::CompanionDamage() const {
    if (m_companions.empty()) return DAMAGE_WITHOUT_COMPANIONS;
    double total = 0;
    for (const ObjectPetBase* companion : m_companions) {
        if (companion) total += companion->damage();
    }
    return total;
}

SkillHit UnitPlayerSkill::GetTotalDamage() const {
    // The base is read ahead of the percentage, which a ranged skill draws anew, and the critical roll comes last.
    const double base = BaseDamage();
    const float pct = unitSkill->GetPercentDamage() / 100;
    return SkillHit::Roll(base * pct);
}

void UnitPlayerSkill::OnEquipCompanion(int /*slotIndex*/, const std::string& /*cId*/, bool /*toEquip*/) {
    m_companions.clear();
    for (ObjectPetBase* companion : Scene::root().GetAllInChildren<ObjectPetBase>()) {
        if (companion->node().activeInScene()) m_companions.emplace_back(companion);
    }
}

void UnitPlayerSkill::UpdateMagicItemBonusAttack() {
    m_magicItemBonusAtk = MagicItemModel::GetBonusUniqueSkillDamage(id);
}

void UnitPlayerSkill::OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data, bool) {
    if (effectType == MagicItemGradeEffectType::HeroUniqueSkillDamage && data.stringValue == id) {
        UpdateMagicItemBonusAttack();
    }
}
