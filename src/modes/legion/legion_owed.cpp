#include "modes/legion/legion_owed.h"

#include <utility>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "store/summon/reward_boxes.h"

void LegionOwed::PayBox(bool queueOnly) {
    // Only a box still owed: every claim and every start come here, and without it a defeat's claim, or any start,
    // would pay a box of summons for no full clear.
    if (!boxOwed()) return;
    boxOwed.Set(false);
    // At a quit the box screen may be gone, and at a start it waits for the popups to clear: the box joins the saved
    // queue, where that screen finds it, rather than open under the start's popups or on no screen.
    if (queueOnly) return RewardBoxes::Queue(BoxSummonType::SummonBox);
    GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
}

void LegionOwed::BookFullClear(int difficulty) {
    // Once a run: the run's last frame books it before its result popup comes here, and booked twice, a clear at the
    // highest difficulty, whose level the clamp holds, would be counted again and its level's change announced twice.
    if (std::exchange(ModeModel::legionFullClearBooked, true)) return;
    if (difficulty == ModeModel::modeLevels().Get(PlayMode::Legion)) {
        const int step = difficulty < 43 ? 5 : 1;
        ModeModel::UpdateModeSweepLevel(PlayMode::Legion, difficulty + step - 1);
        ModeController::UpdateModeLevel(PlayMode::Legion, step);
        MainModel::currentLegionDifficulty = ModeModel::modeLevels().Get(PlayMode::Legion);
    }
    OweBox();
}
