/*
 * Drives a companion's animations, target, bonuses and hits from battle events. Init must supply
 * the definition before anything that reads stats or types, and OnStart then begins listening to
 * the skeleton. From there the running clip sets the pace, and the attack event within the attack
 * clip calls Attack, which a behaviour overrides; its projectile comes back through
 * DealDamageToTarget. The star and magic-item bonuses are kept in fields and refreshed by events,
 * while the hero's totals are read anew at each use.
 */
#include "companions/battle/object_pet_base.h"

#include <algorithm>
#include <cmath>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion.h"
#include "companions/companion_bridge.h"
#include "companions/companion_model.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/skeleton/skeleton.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"

namespace {

double Stat(PlayerStats stat) {
    return CompanionBridge::GetTotalStats(stat);
}

}  // namespace

void ObjectPetBase::Bind(Binder& bind) {
    BIND(m_skeleton, m_animIdle, m_animRun, m_animAttack, m_audioShoot);
}

void ObjectPetBase::OnCreate() {
    // ShootingPet uses this name as the key of its shot pool, so it must be set before that class
    // registers its sample; its OnCreate calls this one first.
    m_namePet = node().name();
    Listen(GameController::changeBattleFieldEvent, &ObjectPetBase::OnBattleFieldChange);
    Listen(GameController::changeBattleFieldCompleteEvent, &ObjectPetBase::OnBattleFieldChangeComplete);
    Listen(GameController::joinBattleFieldEvent, &ObjectPetBase::OnJoinBattleField);
    Listen(GameController::updateBattleSpeedEvent, &ObjectPetBase::OnBattleSpeedChanged);
    Listen(GameController::startModeEvent, &ObjectPetBase::OnStartMode);
    Listen(GameController::playerDieEvent, &ObjectPetBase::OnPlayerDie);
    Listen(RelicController::updateOutfitRelicEvent, &ObjectPetBase::OnUpdateOutfitRelic);
    Listen(RelicController::throwMiniBombEvent, &ObjectPetBase::OnUpdateThrowMiniBomb);
    Listen(AstrologyController::updateItemOnStarEvent, &ObjectPetBase::OnUpdateItemOnStar);
    Listen(AstrologyController::discoverStarEvent, &ObjectPetBase::OnDiscoverStar);
    Listen(MagicItemController::activateGradeEffectEvent, &ObjectPetBase::OnActivateGradeEffect);
}

void ObjectPetBase::Init(int /*slotIndex*/, const Companion& companion, int currentState) {
    // The definition goes in first, for the bonus and the relic counter below both read it.
    m_config = &companion;
    m_currentState = static_cast<Player::State>(currentState) == Player::State::Attack ? State::Attack : State::Idle;
    UpdateMagicItemBonusAttack();
    SetUpRelicCounter();
    OnJoinBattleField(m_currentState == State::Attack);
}

void ObjectPetBase::OnStart() {
    // The battle may have moved on since Init, while nothing listened to the skeleton: one made in the frame in which
    // the fight begins would otherwise swing its attack at the idle's pace, the battle speed alone, not at its attack
    // speed, until its next animation starts.
    m_currentState = m_skeleton->animationName() == m_animAttack ? State::Attack : State::Idle;
    OnBattleSpeedChanged(MainModel::battleSpeed);
    UpdateAstrologyBonusAttack();
    Listen(m_skeleton->namedEvent, &ObjectPetBase::OnAnimationEvent);
    Listen(m_skeleton->startEvent, &ObjectPetBase::OnAnimationStart);
}

float ObjectPetBase::aspd() const {
    // The hero's total multiplies and the relic bonus is added afterwards: speed 1.5, total 1.2
    // and relic bonus 0.3 give 2.1. A total below 1 counts as 1, so it cannot slow the companion.
    return m_config->attackSpeed * std::max(static_cast<float>(Stat(PlayerStats::CompanionASPD)), 1.0f) +
           RelicModel::GetBonusCompanion(m_config->companionType);
}

// The hero's companion damage total, which starts at 1 and grows with the bonuses booked on it, scales every
// hit as one more factor.
double ObjectPetBase::PetDamage() const {
    // The percentages are separate factors, not one sum: attack 200 at scale 50 with an advance of
    // 10 and a treasure bonus of 20 gives 200 * 0.5 * 1.1 * 1.2 = 132, if the other bonuses are 0
    // and the damage total is 1.
    return Stat(PlayerStats::ATK) * (m_config->GetAttackScale() / 100) * (1 + Stat(PlayerStats::AdvanceAttack) / 100) *
           (1 + TreasureModel::GetBonusATKCompanion(m_config->itemID) / 100) * (1 + m_astrologyBonusAtk / 100) *
           (1 + m_magicItemBonusAtk / 100) * Stat(PlayerStats::CompanionDamage);
}

double ObjectPetBase::criticalHitChange() const {
    return Stat(PlayerStats::CriticalHitChance);
}

double ObjectPetBase::criticalHitDamage() const {
    return Stat(PlayerStats::CriticalHitDamage);
}

bool ObjectPetBase::IsAttackByType(const std::vector<std::string>& companionTypes) const {
    // One shared type is enough; an empty list on either side matches nothing.
    return std::ranges::any_of(m_config->companionType,
                               [&](const std::string& type) { return Contains(companionTypes, type); });
}

std::optional<LeadingAim> ObjectPetBase::TakeAim(float bulletSpeed) {
    return LeadingAim::Take(m_target, m_chooseTarget, node().position().x, bulletSpeed);
}

// Unlike the hero's own shots, a critical hit is worth the critical damage total alone, not 100 % more than that.
void ObjectPetBase::DealDamageToTarget(double damage) {
    // Counted before the checks, so a hit that lands after its target is gone still brings the
    // relic's skill nearer. Mini bombs land here too and count alike.
    ShootCastSkill();
    if (!m_target || GameLogic::instance().player()->IsDead()) return;
    const bool hasCrit = GameUtils::GetRandomPercent(criticalHitChange());
    m_target->TakeDamage(hasCrit ? damage * criticalHitDamage() / 100 : damage, hasCrit);
}

void ObjectPetBase::ShootCastSkill() {
    // With a threshold of 3, two hits only raise the count and the third resets it and casts. A
    // threshold of 1 or less casts on every hit.
    if (!m_counter || ++m_counter->count < m_counter->threshold) return;
    m_counter->count = 0;
    RelicController::CompanionCastSkill(m_counter->relicId, m_counter->skillId);
}

void ObjectPetBase::OnUpdateOutfitRelic(const std::string&, const std::string&) {
    SetUpRelicCounter();
}

void ObjectPetBase::SetUpRelicCounter() {
    // Hits counted so far are lost at each change of relics. The first entry that matches one of
    // the companion's types wins, and later ones are not looked at.
    m_counter.reset();
    for (const auto& [relicId, entry] : RelicModel::companionAttack()) {
        const auto& [types, skillId, hits] = entry;
        if (!IsAttackByType(types)) continue;
        m_counter = RelicCounter{.threshold = static_cast<int>(std::floor(static_cast<float>(hits))),
                                 .relicId = relicId,
                                 .skillId = skillId};
        return;
    }
}

void ObjectPetBase::OnAnimationStart(const std::string& animation) {
    m_currentState = animation == m_animAttack ? State::Attack : State::Idle;
    UpdateAnimationSpeed();
}

void ObjectPetBase::OnAnimationEvent(const std::string& event) {
    if (m_skeleton->animationName() != m_animAttack || event != M_EVENT_ATTACK) return;
    // Runs before Attack, so the cool-downs are served even when the behaviour finds nothing to
    // aim at.
    RelicController::UpdateCooldownSkill(static_cast<float>(RelicModel::reduceCoolDownSkill()));
    Attack();
}

void ObjectPetBase::OnBattleSpeedChanged(float) {
    // The argument is passed over and the speed is read from MainModel, which must therefore hold
    // the new value before the event goes out.
    UpdateAnimationSpeed();
}

void ObjectPetBase::UpdateAnimationSpeed() {
    // Only the attack clip is scaled by attack speed: at 2.1 and battle speed 2 it runs at 4.2,
    // while idle and run play at 2. A battle speed of 0 freezes them all.
    m_skeleton->timeScale = (m_currentState == State::Attack ? aspd() : 1) * MainModel::battleSpeed;
}

void ObjectPetBase::OnJoinBattleField(bool attack) {
    m_skeleton->SetAnimation(0, attack ? m_animAttack : m_animIdle, true);
}

void ObjectPetBase::OnBattleFieldChange() {
    m_target = nullptr;
    m_skeleton->SetAnimation(0, m_animRun, true);
}

void ObjectPetBase::OnBattleFieldChangeComplete() {
    // A companion already attacking is left alone, or the idle clip would cut its fight short.
    if (m_skeleton->animationName() != m_animAttack) m_skeleton->SetAnimation(0, m_animIdle, true);
}

void ObjectPetBase::OnStartMode(PlayMode playMode, int) {
    m_target = nullptr;
    m_chooseTarget = playMode == PlayMode::Normal;
}

void ObjectPetBase::OnUpdateItemOnStar(const std::string&, const std::string& equippedID, bool) {
    // Stars holding other items do not concern this companion. Whether the item was put on or
    // taken off makes no difference, as both bonuses are read afresh.
    if (equippedID != m_config->itemID) return;
    UpdateAstrologyBonusAttack();
    // The star may have given or taken a type: otherwise the magic-item bonus would follow the old types.
    UpdateMagicItemBonusAttack();
}

void ObjectPetBase::OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData&, bool) {
    // Every companion counts again, for a type lent by a star counts too: otherwise its bonus would go stale.
    if (effectType == MagicItemGradeEffectType::CompanionTypeAtk) UpdateMagicItemBonusAttack();
}

void ObjectPetBase::UpdateAstrologyBonusAttack() {
    m_astrologyBonusAtk = AstrologyModel::GetAstrologyStats(m_config->itemID, PlayerStats::CompanionDamage);
}

void ObjectPetBase::UpdateMagicItemBonusAttack() {
    // The types come from the model, not from the definition, so that one lent by a star is
    // included. IsAttackByType and the relic part of the attack speed go by the definition's own
    // types.
    const std::vector<std::string> types = CompanionModel::GetCompanionTypes(m_config->itemID);
    m_magicItemBonusAtk = MagicItemModel::GetCompanionTypeBonusAtk(types);
}
