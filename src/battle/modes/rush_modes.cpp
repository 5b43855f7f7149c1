#include "battle/modes/rush_modes.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"

void RushMode::WaveComplete() {
    // A foe falling after the run has ended, as a loss fades out, would move the field on or win the lost run.
    if (ended()) return;
    if (++m_currentWave < maxWave()) return GameController::ChangeBattleField();
    WinStage();
    if (countsWaves()) GameController::UpdateLevelText(MainModel::currentPlayMode, GetLevelText());
}

void RushMode::WinStage() {
    // Marks the run ended: a death or the timer after the win would fade to a loss popup over the win one. A second
    // win never gets here, as a wave after the end is refused above.
    if (!EndRun()) return;
    GameController::WinBattle(modeConfig.playMode);
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
}

void RushMode::FailStage() {
    // A death and the timer both end a run: a second loss, or one after the win, would fade to a second result popup.
    if (!EndRun()) return;
    GameController::SceneTransition(TRANSITION_SECONDS,
                                    [mode = modeConfig.playMode] { GameController::FailBattle(mode); });
}

std::string ModeBossRush::GetLevelText() const {
    return fmt::format("{0} {1}\n<sprite name=\"icon_boss\"> {2}/{3}", name(), difficulty + 1, m_currentWave,
                       maxWave());
}

std::string ModeGoldRush::GetLevelText() const {
    return fmt::format("{0} {1}\n{2}", name(), difficulty + 1, GameUtils::GetLocalizedStringByKey("CONST_LOOTED_GOLD"));
}

std::string ModeVillageRaid::GetLevelText() const {
    return fmt::format("{0} {1}\n{2}/{3}", name(), difficulty + 1, m_currentWave, maxWave());
}
