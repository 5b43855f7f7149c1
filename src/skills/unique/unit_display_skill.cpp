#include "skills/unique/unit_display_skill.h"

#include "battle/battle_time.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/unit_skill.h"

REGISTER_COMPONENT(UnitDisplaySkill);

namespace {

constexpr float COOLDOWN_STEP = 0.5f;

}  // namespace

void UnitDisplaySkill::OnCreate() {
    Listen(CharacterController::castSkillEvent, &UnitDisplaySkill::OnCastSkill);
    Listen(CharacterController::skillCastCompleteEvent, &UnitDisplaySkill::OnSkillCastComplete);
    Listen(CharacterController::activateCharacterSkillEffectEvent, &UnitDisplaySkill::OnUnlockCharacterSkill);
    Listen(GameController::startBattleFieldEvent, &UnitDisplaySkill::OnBattleStart);
}

void UnitDisplaySkill::Init(const UnitSkill& configObj, bool unlock) {
    StopAllRoutines();
    m_config = &configObj;
    m_unlock = unlock;
    m_readyToCast = true;
    CastSkill();
}

void UnitDisplaySkill::CastSkill() {
    // A hero whose skill has no figure never inits the display, and the battle's events still reach it.
    if (!m_config || m_config->prefab.empty() || !m_readyToCast || !m_unlock) return;
    m_readyToCast = false;
    CharacterController::CastSkill(m_config->id);
}

void UnitDisplaySkill::OnCastSkill(const std::string& skillId) {
    if (m_config && skillId == m_config->id) m_readyToCast = false;
}

void UnitDisplaySkill::OnSkillCastComplete() {
    if (m_config->seconds < 0) return;
    m_cDRoutine.Stop();
    m_cDRoutine = StartRoutine(ICDSkillCharacter(m_config->seconds));
}

void UnitDisplaySkill::OnUnlockCharacterSkill(const UnitSkill* skill) {
    if (!m_config || skill->id != m_config->id || m_unlock) return;
    m_unlock = true;
    CastSkill();
}

// Before the first binding there is no record to read the auto-cast flag off, and reading it would crash; nothing is
// ready to cast then either.
void UnitDisplaySkill::OnBattleStart() {
    if (m_config && m_config->isAutoCast && m_readyToCast) CastSkill();
}

Routine UnitDisplaySkill::ICDSkillCharacter(float duration) {
    float remaining = duration;
    const double start = Time::real();
    while (remaining > 0) {
        co_await UntilBattleRuns();
        co_await Seconds(COOLDOWN_STEP / MainModel::battleSpeed);
        remaining -= COOLDOWN_STEP;
    }
    Log::Info("------------------- CD time = {0} ---------------------------", Time::real() - start);
    m_readyToCast = true;
    CastSkill();
}
