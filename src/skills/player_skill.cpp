#include "skills/player_skill.h"

#include <algorithm>
#include <cmath>

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/items/skill_config.h"
#include "equipment/rings/ring_model.h"
#include "heroes/mastery/mastery_controller.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_model.h"

PlayerSkill& PlayerSkill::Create(const Skill& definition, Node& parent, Node& hero, bool announced) {
    auto& made = Template(definition.skillPrefab).Instantiate<PlayerSkill>(parent);
    made.Init(definition.itemID, hero, announced);
    return made;
}

void PlayerSkill::OnCreate() {
    Listen(GameController::castSkillEvent, &PlayerSkill::Cast);
    Listen(AstrologyController::updateItemOnStarEvent, &PlayerSkill::OnUpdateItemOnStar);
    Listen(AstrologyController::discoverStarEvent, &PlayerSkill::OnDiscoverStar);
    Listen(MagicItemController::activateGradeEffectEvent, &PlayerSkill::OnActivateGradeEffect);
}

void PlayerSkill::Teardown() {
    StopListening(GameController::castSkillEvent);
    StopListening(AstrologyController::updateItemOnStarEvent);
    StopListening(AstrologyController::discoverStarEvent);
    StopListening(MagicItemController::activateGradeEffectEvent);
}

void PlayerSkill::Init(const std::string& skillID, Node& playerTransform, bool announced) {
    id = skillID;
    skill = ConfigLoader::instance().skillConfig->GetSkill(id);
    player = playerTransform;
    castCompleted = announced;
    // The stars' bonus is read at once: otherwise a skill just equipped, and every skill after a restart, would strike
    // without it until a star next changed.
    UpdateAstrologyBonusAttack();
    UpdateMagicItemBonusAttack();
    if (!castCompleted) Teardown();
}

// The cast clip opens each skill's own spawn step, after the heal chance.
void PlayerSkill::StartSkill() {
    MasteryController::RecoveryHPPlayer();
    PlayCastClip();
    Spawn();
}

void PlayerSkill::CastComplete() {
    if (castCompleted) GameController::SkillCastComplete(id);
}

SkillHit PlayerSkill::GetTotalDamage() const {
    const double damage = SkillDamage();
    const double stats = GetSkillStats();
    return SkillHit::Roll(damage * (stats / 100));
}

double PlayerSkill::SkillDamage() const {
    double damage = CommonDamage();
    damage *= 1 + RelicModel::GetBonusSkill(id, RelicImpactSkillType::IncreaseDamage).first / 100 +
              RelicModel::GetBonusSkill(id, RelicImpactSkillType::IncreaseDuration).second / 100;
    damage *= 1 + TreasureModel::GetBonusSkill(id, 0).first / 100 + TreasureModel::GetBulletBonusSkill(id).second / 100;
    if (const RingSkillBonus ring = RingModel::GetImpactSkillBonus(); ring.skillID == id) damage *= ring.factor;
    return damage * (1 + m_astrologyBonusAtk / 100) * (1 + m_magicItemBonusAtk / 100);
}

double PlayerSkill::criticalHitChance() {
    return MainModel::totalStats[PlayerStats::CriticalHitChance];
}

double PlayerSkill::criticalHitDamage() {
    return MainModel::totalStats[PlayerStats::CriticalHitDamage];
}

double PlayerSkill::GetSkillStats() const {
    if (!skill) return 0;
    const double replaced = RelicModel::GetBonusSkill(id, RelicImpactSkillType::ChangeDamageSkill).first;
    return replaced >= 1 ? replaced : skill->GetAttack();
}

// The extra children and the times come from saved tables; a damaged one must not send a cast off to spawn without
// end. Play stays far below the bound.
int PlayerSkill::GetNumberOfChild() const {
    using enum RelicImpactSkillType;
    static constexpr double MOST_CHILDREN = 100;
    const auto bounded = [](double value, double least) {
        return std::isfinite(value) ? std::clamp(value, least, MOST_CHILDREN) : 0;
    };
    const auto count = [&](double value) { return bounded(value, 0); };
    // The extra children may be fewer, but the whole count is held at none: a damaged table's count below none would
    // take balls from the thunder ball's stream over its life time, which no bonus touches.
    const int extra =
        static_cast<int>(std::floor(bounded(static_cast<float>(TreasureModel::GetBulletBonusSkill(id).first) +
                                                static_cast<float>(RelicModel::GetBonusSkill(id, NumberOfChild).first),
                                            -MOST_CHILDREN)));
    const int times =
        std::max(1, static_cast<int>(std::floor(count(RelicModel::GetBonusSkill(id, FallTimesMore).first))));
    return static_cast<int>(count(extra + static_cast<double>(skill->numberOfChild) * times));
}

void PlayerSkill::OnUpdateItemOnStar(const std::string&, const std::string& equippedID, bool) {
    if (equippedID == id) UpdateAstrologyBonusAttack();
}

void PlayerSkill::OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data, bool) {
    if (effectType == MagicItemGradeEffectType::SkillDamage && data.stringValue == id) UpdateMagicItemBonusAttack();
}

void PlayerSkill::UpdateAstrologyBonusAttack() {
    m_astrologyBonusAtk = AstrologyModel::GetAstrologyStats(id, PlayerStats::SkillDamage);
}

void PlayerSkill::UpdateMagicItemBonusAttack() {
    m_magicItemBonusAtk = MagicItemModel::GetBonusSkillDamage(id);
}
