#include <fmt/format.h>

#include "battle/game_logic.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "relics/battle/loop_cast_skill.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "skills/player_skill.h"

// Turns the casting grade effects of the equipped magic items into skill objects: a timed caster for every skill
// that an item casts by itself, and a twin for every skill that an item casts twice. The twin follows each cast of
// its skill from the bar a moment later, so that the two can be told apart on the field.
class MagicItemCollector : public Component {
public:
    static constexpr double SECOND_CAST_DELAY = 0.4;

    // Not before the hero has taken its place, which the skills start from.
    void OnStart() override {
        m_playerPosition = GameLogic::instance().player()->node();
        Listen(MagicItemController::activateGradeEffectEvent, &MagicItemCollector::OnActivateGradeEffect);
        Listen(GameController::castSkillEvent, &MagicItemCollector::OnCastSkill);
        UpdateAutoCastSkills();
        UpdateDoubleCastSkills();
    }

private:
    void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData&, bool) {
        if (effectType == MagicItemGradeEffectType::AutoCastSpecifiedSkill) UpdateAutoCastSkills();
        if (effectType == MagicItemGradeEffectType::SpecifiedSkillDoubleCast) UpdateDoubleCastSkills();
    }

    // Two items with the same effect give two casters; each entry is named by its skill, period and place among
    // equal entries, so a caster stays in step while its own entry stays. A new caster waits one period before its
    // first cast, so that taking an item off and putting it on again never casts sooner.
    void UpdateAutoCastSkills() {
        OrderedMap<std::string, std::tuple<std::string, double>> table;
        for (const auto& [skillID, seconds] : MagicItemModel::autoCastSkills) {
            int copy = 0;
            while (table.contains(fmt::format("{}-{}-{}", skillID, seconds, copy))) ++copy;
            table[fmt::format("{}-{}-{}", skillID, seconds, copy)] = {skillID, seconds};
        }
        DropHoldersIf(m_autoCastSkills, [&](const std::string& key) { return !table.contains(key); });
        for (const auto& [key, entry] : table) {
            if (m_autoCastSkills.contains(key)) continue;
            const auto& [skillID, seconds] = entry;
            Node& holder = node().CreateChild(fmt::format("cast-skill-{0}-1", key));
            std::vector<Ref<PlayerSkill>> skills;
            if (PlayerSkill* skill = CreateItemSkill(skillID, holder, *m_playerPosition)) skills.emplace_back(skill);
            holder.Add<LoopCastSkill>().Init(std::move(skills), seconds, true);
            m_autoCastSkills[key] = holder;
        }
    }

    void UpdateDoubleCastSkills() {
        const MagicItemModel::Ids& listed = MagicItemModel::doubleSkillsCast;
        DropHoldersIf(m_doubleCastSkills, [&](const std::string& id) { return std::ranges::count(listed, id) == 0; });
        for (const std::string& skillID : listed) {
            if (m_doubleCastSkills.contains(skillID)) continue;
            Node& holder = node().CreateChild("double-cast-skill-" + skillID);
            CreateItemSkill(skillID, holder, *m_playerPosition);
            m_doubleCastSkills[skillID] = holder;
        }
    }

    void OnCastSkill(const std::string& skillID) {
        if (!m_doubleCastSkills.contains(skillID) || !MainModel::IsSkillEquipped(skillID)) return;
        StartRoutine(ICastAgain(m_doubleCastSkills[skillID], skillID));
    }

    static Routine ICastAgain(Ref<Node> holder, std::string skillID) {
        co_await Seconds(SECOND_CAST_DELAY);
        if (!holder) co_return;
        if (PlayerSkill* twin = holder->GetInChildren<PlayerSkill>()) twin->Cast(skillID);
    }

    LoopCastSkill::Holders m_autoCastSkills;    // by skill, period and copy
    LoopCastSkill::Holders m_doubleCastSkills;  // by skill
    Ref<Node> m_playerPosition;
};

REGISTER_COMPONENT(MagicItemCollector);
