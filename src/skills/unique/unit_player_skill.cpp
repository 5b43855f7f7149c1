#include "skills/unique/unit_player_skill.h"

#include "battle/units/critical_hit.h"
#include "companions/battle/object_pet_base.h"
#include "companions/companion_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "equipment/rings/ring_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "services/sound_manager.h"

namespace {

constexpr double DAMAGE_WITHOUT_COMPANIONS = 1000;

}  // namespace

void UnitPlayerSkill::Bind(Binder& bind) {
    BIND(m_audioCast);
    BIND_OPTIONAL(m_castEffect);
}

void UnitPlayerSkill::OnCreate() {
    Listen(CharacterController::castSkillEvent, &UnitPlayerSkill::Cast);
    Listen(CompanionController::equipCompanionEvent, &UnitPlayerSkill::CollectCompanions);
    Listen(MagicItemController::activateGradeEffectEvent, &UnitPlayerSkill::OnActivateGradeEffect);
}

void UnitPlayerSkill::Init(const std::string& skillId) {
    id = skillId;
    unitSkill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(id);
    UpdateMagicItemBonusAttack();
    CollectCompanions();
}

void UnitPlayerSkill::Cast(const std::string& skillId) {
    if (skillId != id) return;
    if (m_castEffect) m_castEffect->Restart();
    SoundManager::PlayBattleSound(m_audioCast);
    StartSkill();
}

void UnitPlayerSkill::CastComplete() const {
    if (unitSkill->isAutoCast) CharacterController::SkillCastCompleted();
}

Wait UnitPlayerSkill::UntilBattleRuns() {
    return Until([] { return MainModel::battleSpeed > 0; });
}

double UnitPlayerSkill::SkillDamage() const {
    const StatTotals& stats = MainModel::totalStats;
    return stats[PlayerStats::ATK] * (stats[PlayerStats::AdvanceAttack] / 100 + 1) *
           RingModel::GetTotalStatsRing(PlayerStats::ATK) * stats[PlayerStats::SkillDamage] *
           stats[PlayerStats::EnhancementSkillSlots] * stats[PlayerStats::HeroUniqueSkillDamage] *
           (m_magicItemBonusAtk / 100 + 1);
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
    const double damage = BaseDamage() * (unitSkill->GetPercentDamage() / 100);
    const CriticalHit roll = CriticalHit::Roll();
    return {roll.critical, damage * roll.factor};
}

void UnitPlayerSkill::DealDamageToTarget(const std::vector<Ref<Collider>>& colliders) const {
    SkillHit::RollForEach(colliders, [this] { return GetTotalDamage(); });
}

void UnitPlayerSkill::CollectCompanions() {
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
