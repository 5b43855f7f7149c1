#include "relics/battle/loop_cast_skill.h"

#include "core/config_loader.h"
#include "engine/random/random.h"
#include "equipment/items/skill_config.h"
#include "skills/player_skill.h"

PlayerSkill* CreateItemSkill(const std::string& skillID, Node& parent, Node& hero) {
    // An id the skill catalogue lacks is passed over: the cast tables are read back from the save, and a hostile or
    // stale one would otherwise make the game dereference a skill that does not exist and crash.
    const Skill* definition = ConfigLoader::instance().skillConfig->GetSkill(skillID);
    return definition ? &PlayerSkill::Create(*definition, parent, hero, false) : nullptr;
}

void LoopCastSkill::Init(std::vector<Ref<PlayerSkill>> skills, double timeCD, bool waitFirst) {
    m_skills = std::move(skills);
    m_timeCD = timeCD;
    m_waitFirst = waitFirst;
    if (m_timeCD == 0 || m_skills.empty()) return node().Destroy();
    StartRoutine(ICastSkillEverySeconds());
}

Routine LoopCastSkill::ICastSkillEverySeconds() {
    if (m_waitFirst) co_await Seconds(m_timeCD);
    while (true) {
        PlayerSkill& skill = *Random::Pick(m_skills);
        skill.Cast(skill.skillID());
        co_await Seconds(m_timeCD);
    }
}
