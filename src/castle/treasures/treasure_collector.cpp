#include "battle/game_logic.h"
#include "battle/units/player.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "relics/battle/loop_cast_skill.h"

// Asks the hero for a throw at once and then every period, whatever the battle speed. The kind, percentage and period
// (`m_throwBullet`, `m_percentDamage`, `m_timeCD`) travel with the routine, the only thing that reads them.
class LoopThrowBullet : public Component {
public:
    void Init(ThrowBullet throwBullet, double percentDamage, double timeCD) {
        if (timeCD == 0) return node().Destroy();
        StartRoutine(IThrowEverySeconds(throwBullet, percentDamage, timeCD));
    }

private:
    static Routine IThrowEverySeconds(ThrowBullet throwBullet, double percentDamage, double timeCD) {
        while (true) {
            TreasureController::UpdateThrowBullet(throwBullet, percentDamage);
            co_await Seconds(timeCD);
        }
    }
};

// Keeps one repeating object for every timed cast and throw of the worn treasures.
class TreasureCollector : public Component {
public:
    // Not before the hero has taken its place, since timed casters cast at once.
    void OnStart() override {
        m_playerPosition = GameLogic::instance().player()->node();
        Listen(TreasureController::onLoadOutfitEvent, &TreasureCollector::OnLoadOutfit);
        OnLoadOutfit();
    }

private:
    void OnLoadOutfit() {
        LoopCastSkill::UpdateBattleCastSkill(m_battleCastSkills, TreasureModel::battleCastSkill(), node(),
                                             *m_playerPosition);
        UpdateThrowBullet();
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
