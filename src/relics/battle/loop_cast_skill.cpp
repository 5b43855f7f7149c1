#include "relics/battle/loop_cast_skill.h"

#include <fmt/format.h>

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

void LoopCastSkill::UpdateBattleCastSkill(Holders& holders, const Table& table, Node& collector, Node& hero,
                                          bool waitFirst) {
    DropHoldersIf(holders, [&](const std::string& id) { return !table.contains(id); });

    for (const auto& [id, entry] : table) {
        const auto& [skillIDs, period] = entry;
        // An empty relic id is that table's blank.
        if (id.empty() || skillIDs.empty() || holders.contains(id)) continue;

        // Named by the ids listed: the skills made fall short of them only for an id the catalogue lacks (passed over).
        Node& holder = collector.CreateChild(fmt::format("cast-skill-{0}-{1}", id, skillIDs.size()));
        std::vector<Ref<PlayerSkill>> skills;
        for (const std::string& skillID : skillIDs) {
            if (PlayerSkill* skill = CreateItemSkill(skillID, holder, hero)) skills.emplace_back(skill);
        }
        holder.Add<LoopCastSkill>().Init(std::move(skills), period, waitFirst);
        holders[id] = holder;
    }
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
