#include "modes/legion/legion_owed.h"

#include "core/game_controller.h"
#include "store/summon/reward_boxes.h"

void LegionOwed::PayBox(bool queueOnly) {
    if (!boxOwed()) return;
    boxOwed.Set(false);
    if (queueOnly) return RewardBoxes::Queue(BoxSummonType::SummonBox);
    GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
}
