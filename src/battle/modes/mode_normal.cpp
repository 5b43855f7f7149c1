#include "battle/modes/mode_normal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/strings.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"
#include "services/tracking_model.h"
#include "ui/ui_config.h"

namespace {

// Bosses may be tuned for some days after a pack was granted. A factor that is not finite or not above 0 counts as
// malformed like one that is not a number: it would give the boss no health, less than none or health without end,
// and the wave would end at once or never.
double BossHealthFactor() {
    const std::vector<std::string>& setting = RemoteConfig::iapDifficulty;
    int days = 0;
    double factor = 1;
    const bool valid = setting.size() >= 2 && ParseText(setting[0], days) && ParseText(setting[1], factor);
    return valid && std::isfinite(factor) && factor > 0 && days >= MainModel::GetLastDayBoughtIAP() ? factor : 1;
}

}  // namespace

int ModeNormal::GetCurrentStage() const {
    return MainModel::currentStage();
}

int ModeNormal::GetCurrentWave() const {
    return MainModel::currentWave();
}

void ModeNormal::SpawnMonsters() {
    std::vector<EnemyData> wave = DifficultyModel::GetEnemyDatas(currentStage(), currentWave(), isBoss());
    UpdatePoolObject(wave);
    const double bossHealthFactor = BossHealthFactor();
    if (isBoss() && !wave.empty()) wave.front().health *= bossHealthFactor;
    GameController::TriggerSpawner(wave, isBoss());
}

void ModeNormal::WaveComplete() {
    MainModel::canSaveCoinAndStatsLevel = true;
    if (!MainModel::waitBossWave()) {
        // Held at 0: a wave index far below 0, from a damaged save, would keep the stage on its regular waves for
        // as many waves again before its boss came.
        // Stepped without wrapping: a damaged save's wave at the largest number would otherwise overflow here.
        MainModel::UpdateCurrentWave(std::max(SaturatingAdd(currentWave(), 1), 0));
        // Past the boss wave the stage is won.
        if (currentWave() > BOSS_WAVE) {
            MainModel::UpdateCurrentWave(0);
            GameController::FinishBossWave(true);
            // No `GameLogic::ClearAllFXSkills` here: skill effects leave with the enemies (see `GameLogic`).
            WinStage();
        }
    }
    // Shut again before the field moves on, not after: what the move and the next wave write waits for the next
    // kill's coins, which carry it to the device with them.
    MainModel::canSaveCoinAndStatsLevel = false;
    GameController::ChangeBattleField();
}

void ModeNormal::WinStage() {
    using Tracking = TrackingManager;
    Tracking::CompleteStage(currentStage());
    Tracking::LevelEndCompleteCostCenterV2(Tracking::PARAM_CAMPAIGN, currentStage());
    Tracking::ResourceSourceCostCenterV2(Tracking::PARAM_COIN, TrackingModel::CollectCoinInStage(),
                                         CostCenterItemSource::enemy);
    TrackingModel::ResetCollectCoinInStage();
    Tracking::ResourceSinkCostCenterV2(Tracking::PARAM_COIN, TrackingModel::AmountCoinEnhanceStatsInStage(),
                                       CostCenterItemSink::enhance_stats);
    TrackingModel::ResetAmountCoinEnhanceStatsInStage();

    MainModel::currentStage.Add(1);
    Tracking::LevelStartCostCenterV2(Tracking::PARAM_CAMPAIGN, currentStage());
    if (MainModel::highestStage() < currentStage()) MainModel::highestStage.Set(currentStage());
    GameController::SceneTransition(TRANSITION_SECONDS, [self = Self()] { self->UpdateBackground(); });
    GameController::StageCompleted();
}

void ModeNormal::FailStage() {
    const bool wasBoss = isBoss();
    MainModel::UpdateCurrentWave(0);
    if (wasBoss) {
        MainModel::waitBossWave.Set(true);
        GameController::FinishBossWave(false);
        GameController::FailBattle(PlayMode::Normal);
    } else {
        MainModel::currentStage.Set(std::max(currentStage(), 1) - 1);
    }
    GameController::SceneTransition(TRANSITION_SECONDS, [self = Self()] {
        self->UpdateBackground();
        GameController::ChangeBattleField();
    });
    GameController::UpdateTimesDiedInModeNormal();
}

std::string ModeNormal::GetLevelText() const {
    return DifficultyModel::GetText(MainModel::GetDifficultyIndex(), true) + " " +
           fmt::format("{0}-{1}", MainModel::GetLevel() + 1, MainModel::GetStage() + 1);
}

void ModeNormal::UpdateBackground() {
    const int index = DifficultyModel::GetCurrentBackgroundIndex(MainModel::currentStage());
    DifficultyModel::UpdateCurrentBackground(index);
    GameController::ChangeBackground(UIConfig::Get().GetBackgroundSprite(index, PlayMode::Normal));
}
