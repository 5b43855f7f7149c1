#include "battle/modes/rush_modes.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"

void RushMode::WaveComplete() {
    if (ended()) return;
    if (++m_currentWave < maxWave()) return GameController::ChangeBattleField();
    WinStage();
    if (countsWaves()) GameController::UpdateLevelText(MainModel::currentPlayMode, GetLevelText());
}

void RushMode::WinStage() {
    if (!EndRun()) return;
    GameController::WinBattle(modeConfig.playMode);
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
}

void RushMode::FailStage() {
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
