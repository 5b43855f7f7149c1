#include <fmt/format.h>

#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "relics/battle/loop_cast_skill.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "skills/player_skill.h"

// On the hero's node: the relic's attack speed, which lapses for a while when a boss wave begins and when it ends.
class LoopBuffSpeedRelic : public Component {
public:
    void OnCreate() override {
        Listen(GameController::onReadyBattleFieldEvent, &LoopBuffSpeedRelic::OnChangeBattleField);
        Listen(GameController::finishBossWaveEvent, &LoopBuffSpeedRelic::OnFinishBossWave);
    }

    void Init(float speed) {
        m_speed = speed;
        StartRoutine(IBuffSpeed());
    }

private:
    static constexpr float M_TIME_UPDATE_STATS = 8;

    Routine IBuffSpeed() {
        co_await Seconds(M_TIME_UPDATE_STATS);
        RelicModel::bonusASPDPlayer = m_speed;
    }

    void OnChangeBattleField() {
        const auto mode = GameLogic::instance().currentMode();
        // A field made ready before the first mode starts has no wave to judge; asking the missing mode would crash.
        if (mode && mode->isBoss()) Lapse();
    }

    // Won or not.
    void OnFinishBossWave(bool /*completed*/) { Lapse(); }

    void Lapse() {
        StopAllRoutines();
        RelicModel::bonusASPDPlayer = 0;
        StartRoutine(IBuffSpeed());
    }

    float m_speed = 0;

    friend class RelicCollector;
};

// Turns the tables of the worn relics into skill objects, timed casters and the speed buff, and keeps them in step.
class RelicCollector : public Component {
public:
    // At the start rather than on creation: the hero takes her place in her own start, and the timed casts made at
    // once would otherwise leave from the place the layout gave her.
    void OnStart() override {
        m_playerPosition = GameLogic::instance().player()->node();
        Listen(GameController::changeBattleFieldCompleteEvent, &RelicCollector::OnReadyBattleField);
        Listen(GameController::castSkillEvent, &RelicCollector::OnCastSkill);
        Listen(RelicController::loadOutfitRelicEvent, &RelicCollector::OnLoadOutfitRelic);
        Listen(RelicController::companionCastSkillEvent, &RelicCollector::OnCompanionCastSkill);
        OnLoadOutfitRelic();
    }

private:
    void OnReadyBattleField() {
        for (const auto& [relicId, object] : m_everyCastSkills) {
            PlayerSkill* skill = object->Get<PlayerSkill>();
            skill->Cast(skill->skillID());
        }
    }

    void OnCastSkill(const std::string& skillID) {
        if (!MainModel::IsSkillEquipped(skillID)) return;
        for (const auto& [relicId, entry] : RelicModel::throwMiniBombCompanions()) {
            std::apply(RelicController::ThrowMiniBombSkill, entry);
        }
    }

    void OnLoadOutfitRelic() {
        UpdateEveryBattleCastSkill();
        UpdateBattleCastSkill();
        UpdateCompanionCastSkill();
        UpdateBattleEachWave();
    }

    // The table names only the relic put on last; one of another group goes on casting while it is worn, and one
    // taken off stops: kept, it would go on casting at every fight start without being worn.
    void UpdateEveryBattleCastSkill() {
        const auto [relicId, skillId] = RelicModel::everyBattle();
        DropHoldersIf(m_everyCastSkills, [&](const std::string& id) {
            return relicId.empty() || (id != relicId && !RelicModel::IsWorn(id));
        });
        if (relicId.empty() || m_everyCastSkills.contains(relicId)) return;
        if (auto* skill = CreateItemSkill(skillId, node(), *m_playerPosition))
            m_everyCastSkills[relicId] = skill->node();
    }

    void UpdateBattleCastSkill() {
        const auto& table = RelicModel::battleCastSkill();
        DropHoldersIf(m_battleCastSkills, [&](const std::string& id) { return !table.contains(id); });
        for (const auto& [relicId, entry] : table) {
            const auto& [skillIDs, period] = entry;
            // An empty relic id is that table's blank.
            if (relicId.empty() || m_battleCastSkills.contains(relicId) || skillIDs.empty()) continue;

            // Named by the ids listed: the skills made fall short of them only for an id the catalogue lacks (passed
            // over).
            Node& holder = node().CreateChild(fmt::format("cast-skill-{0}-{1}", relicId, skillIDs.size()));
            std::vector<Ref<PlayerSkill>> skills;
            for (const std::string& skillID : skillIDs) {
                if (PlayerSkill* skill = CreateItemSkill(skillID, holder, *m_playerPosition))
                    skills.emplace_back(skill);
            }
            holder.Add<LoopCastSkill>().Init(std::move(skills), period);
            m_battleCastSkills[relicId] = holder;
        }
    }

    void UpdateCompanionCastSkill() {
        const auto& table = RelicModel::companionAttack();
        DropHoldersIf(m_companionCastSkills, [&](const std::string& id) { return !table.contains(id); });
        for (const auto& [relicId, entry] : table) {
            if (m_companionCastSkills.contains(relicId)) continue;
            Node& holder = node().CreateChild("companion-cast-skill-" + relicId);
            CreateItemSkill(std::get<std::string>(entry), holder, *m_playerPosition);
            m_companionCastSkills[relicId] = holder;
        }
    }

    void UpdateBattleEachWave() {
        const auto& [relicId, stat, value] = RelicModel::battleEachWave();
        if (auto* buff = m_playerPosition->Get<LoopBuffSpeedRelic>()) buff->Remove();
        if (relicId.empty()) return;
        auto& buff = m_playerPosition->Add<LoopBuffSpeedRelic>();
        buff.m_speed = RelicModel::PlayableSpeed(value);
        buff.StartRoutine(buff.IBuffSpeed());
    }

    void OnCompanionCastSkill(const std::string& relicId, const std::string& skillId) {
        if (!m_companionCastSkills.contains(relicId)) return;
        // A holder whose skill id the catalogue lacks was made without a skill object: casting it would reach an
        // object that is not there and crash.
        if (auto* skill = m_companionCastSkills[relicId]->GetInChildren<PlayerSkill>()) skill->Cast(skillId);
    }

    // All by relic. Each keeps only the node, in the map type that the treasure and magic item collectors use: the
    // skill object is found on it, and its skill id is the one it was made with. A companion cast keeps its holder,
    // not the skill under it, so that a relic taken off takes its holder along: kept, an empty one would be left
    // under the collector at every change of relics.
    LoopCastSkill::Holders m_companionCastSkills;
    LoopCastSkill::Holders m_everyCastSkills;
    LoopCastSkill::Holders m_battleCastSkills;
    Ref<Node> m_playerPosition;
};

REGISTER_COMPONENT(RelicCollector);
