#include <fmt/format.h>

#include "battle/game_logic.h"
#include "battle/units/player.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "relics/battle/loop_cast_skill.h"
#include "skills/player_skill.h"

// Asks the hero for a throw at once and then every period, whatever the battle speed, with its kind, percentage and
// period (`m_throwBullet`, `m_percentDamage`, `m_timeCD`).
class LoopThrowBullet : public Component {
public:
    void Init(ThrowBullet throwBullet, double percentDamage, double timeCD) {
        m_throwBullet = throwBullet;
        m_percentDamage = percentDamage;
        m_timeCD = timeCD;
        // The table may give a throw a period of 0, which makes no throw: its holder goes at once.
        if (m_timeCD == 0) return node().Destroy();
        StartRoutine(IThrowEverySeconds());
    }

    // An upgrade of the worn treasure renews its entry, and the next throw is as strong as the level the player paid
    // for, without waiting for the next start to make the holder anew.
    void RenewPercentDamage(double percentDamage) { m_percentDamage = percentDamage; }

private:
    Routine IThrowEverySeconds() {
        while (true) {
            TreasureController::UpdateThrowBullet(m_throwBullet, m_percentDamage);
            co_await Seconds(m_timeCD);
        }
    }

    ThrowBullet m_throwBullet{};
    double m_percentDamage = 0;
    double m_timeCD = 0;
};

// Keeps one repeating object for every timed cast and throw of the worn treasures.
class TreasureCollector : public Component {
public:
    // At the start rather than on waking: the hero takes her place in her own start, and the casts made at once would
    // otherwise leave from the place the layout gave her.
    void OnStart() override {
        m_playerPosition = GameLogic::instance().player()->node();
        Listen(TreasureController::onLoadOutfitEvent, &TreasureCollector::OnLoadOutfit);
        // Without it an upgrade paid for would leave the worn treasure's throws at the old level until the next start.
        Listen(TreasureController::onUpgradeTreasureEvent, &TreasureCollector::OnUpgradeTreasure);
        OnLoadOutfit();
    }

private:
    void OnUpgradeTreasure(const std::string& treasureId) {
        const auto& table = TreasureModel::throwBullets();
        const auto entry = table.find(treasureId);
        const auto holder = m_throwBullets.find(treasureId);
        // A treasure with no throw, or whose throw of period 0 destroyed its holder at once, has no loop to renew:
        // reaching into it would touch a node or a component that is not there.
        if (entry == table.end() || holder == m_throwBullets.end() || !holder->second) return;
        if (auto* loop = holder->second->Get<LoopThrowBullet>()) loop->RenewPercentDamage(std::get<2>(entry->second));
    }

    void OnLoadOutfit() {
        UpdateBattleCastSkill();
        UpdateThrowBullet();
    }

    void UpdateBattleCastSkill() {
        const auto& table = TreasureModel::battleCastSkill();
        DropHoldersIf(m_battleCastSkills, [&](const std::string& id) { return !table.contains(id); });
        for (const auto& [treasureId, entry] : table) {
            if (m_battleCastSkills.contains(treasureId)) continue;
            const auto& [skillIDs, period] = entry;
            if (skillIDs.empty()) continue;

            Node& holder = node().CreateChild("");
            std::vector<Ref<PlayerSkill>> skills;
            for (const std::string& skillID : skillIDs) {
                if (PlayerSkill* skill = CreateItemSkill(skillID, holder, *m_playerPosition))
                    skills.emplace_back(skill);
            }
            // Named once its skills are made, by how many were.
            holder.SetName(fmt::format("cast-skill-{0}-{1}", treasureId, skills.size()));
            holder.Add<LoopCastSkill>().Init(std::move(skills), period);
            m_battleCastSkills[treasureId] = holder;
        }
    }

    void UpdateThrowBullet() {
        const auto& table = TreasureModel::throwBullets();
        DropHoldersIf(m_throwBullets, [&](const std::string& id) { return !table.contains(id); });
        for (const auto& [treasureId, entry] : table) {
            if (m_throwBullets.contains(treasureId)) continue;
            const auto& [unused, kind, percentDamage, period] = entry;
            Node& holder = node().CreateChild("cast-throw-" + treasureId);
            holder.Add<LoopThrowBullet>().Init(kind, percentDamage, period);
            m_throwBullets[treasureId] = holder;
        }
    }

    // Both by treasure.
    LoopCastSkill::Holders m_battleCastSkills;
    LoopCastSkill::Holders m_throwBullets;
    Ref<Node> m_playerPosition;
};

REGISTER_COMPONENT(TreasureCollector);
