#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/scene/component.h"
#include "quests/tutorial/tutorial_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"

namespace {

// Nothing else is on the screen: no popup of either zone and no tutorial step.
bool ScreenClear() {
    return !MainModel::hasCustomZonePopupDisplayed && !MainModel::hasPopupDisplayed() && !TutorialModel::hasTutorial;
}

// The events' part of the game scene: the bonuses that wait for a clear screen at the start, and the league's
// results, which open the league's own screens.
class EventManager : public Component {
public:
    void OnCreate() override {
        Listen(GameController::winBattleEvent, &EventManager::OnWinBattle);
        Listen(GameController::failBattleEvent, &EventManager::OnFailBattle);
    }

    void OnStart() override { StartRoutine(IStart()); }

private:
    static Routine IStart() {
        Login7DaysController::EventLogin7Days();
        while (!ScreenClear()) co_await NextFrame();
        VipSweepController::ClaimDailyBonusVip();
    }

    static void OnWinBattle(PlayMode mode) {
        if (mode == PlayMode::AngryGiantNewbie) {
            GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieWin, true);
        }
    }

    static void OnFailBattle(PlayMode mode) {
        if (mode != PlayMode::AngryGiantNewbie) return;
        GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeague, true);
        GameController::StartMode(PlayMode::Normal, -1);
    }
};
REGISTER_COMPONENT(EventManager);

}  // namespace
