/*
 * Turns battle events into the level text and one of several bars below it. The level text event
 * names the play mode, and from it DisplayUIMode stops the running tweens, hides all the bars and
 * sets up the one that belongs to that mode. In the campaign the wave bar gives way to the boss
 * timer when the hero joins a boss battle, and the timer ends with the boss wave or ends that wave
 * itself. Health reports from the king and the giant share one handler, which remembers the last
 * level shown to tell a fresh bar from a hit.
 */
#include "battle/hud/level_display.h"

#include <algorithm>

#include "battle/game_logic.h"
#include "battle/modes/mode_normal.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "modes/core/mode_controller.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(LevelDisplay);

void LevelDisplay::Bind(Binder& bind) {
    BIND(m_levelText, m_startBossWaveButton, m_progressBossWave, m_progressTime, m_waveProcessObject, m_process,
         m_waveProcessArrow, m_processPoints, m_waveMarks, m_progressDemonKing, m_progressWhiteDemonKing,
         m_boardProgress, m_chestDemonKing, m_amountChest, m_secretUndeadRoomObject, m_progressSecretUndeadRoom);
    BIND_ACTIONS(StartBossWaveOnclick);
}

void LevelDisplay::OnCreate() {
    Listen(GameController::joinBattleFieldEvent, &LevelDisplay::OnJoinBattleField);
    Listen(GameController::finishBossWaveEvent, &LevelDisplay::OnFinishBossWave);
    Listen(GameController::updateBattleSpeedEvent, &LevelDisplay::OnBattleSpeedChanged);
    Listen(GameController::updateLevelTextEvent, &LevelDisplay::OnUpdateLevelText);
    Listen(ModeController::updateHealthBarModeDemonKingEvent, &LevelDisplay::OnUpdateHealthBarModeDemonKing);
    Listen(ModeController::updateHealthBarModeAngryGiantEvent, &LevelDisplay::OnUpdateHealthBarModeDemonKing);
    Listen(ModeController::updateProgressSecretUndeadRoomEvent, &LevelDisplay::OnUpdateProgressSecretUndeadRoom);
}

void LevelDisplay::OnBattleSpeedChanged(float /*speed*/) {
    // The timer is a tween, so a change of speed reaches it while it runs: at 2, a limit of 30
    // seconds is over in 15.
    m_bossTimer.TimeScale(MainModel::battleSpeed);
}

void LevelDisplay::OnStart() {
    UpdateUIProgress(MainModel::waitBossWave());
}

void LevelDisplay::OnUpdateLevelText(PlayMode playMode, const std::string& text) {
    m_levelText->SetText(text);
    DisplayUIMode(playMode);
}

void LevelDisplay::DisplayUIMode(PlayMode playMode) {
    // Stopped before the resets below, since a tween still running would overwrite them. The wave
    // bar's tween is not in this list: UpdateWaveProcess replaces it.
    for (const Tween& tween : {m_bossTimer, m_chestTween, m_whiteTween, m_fadeSequence}) tween.Kill();
    m_progressBossWave->Hide();
    m_waveProcessObject->Hide();
    m_boardProgress->Hide();
    m_secretUndeadRoomObject->Hide();

    if (playMode == PlayMode::Normal) {
        UpdateUIProgress(MainModel::waitBossWave());
        // Only a return to the campaign clears this, so the next visit to the undead room starts
        // from an empty bar.
        m_selectSecretUndeadRoom = false;
        UpdateWaveProcess();
    } else if (playMode == PlayMode::DwarvenKing || playMode == PlayMode::AngryGiantNewbie) {
        m_boardProgress->Show();
        // A fade cut off halfway leaves the board half clear and this flag set, and a set flag
        // would block every later fade.
        m_fadeProgress = false;
        m_boardProgress->SetAlpha(1);
        m_progressWhiteDemonKing->SetFill(1);
        m_currentWaveKing = 1;
        // Whole, with the first level's chest, from the moment the bar shows: else the last run's remains would stand
        // in it until the foe walks in and reports its health.
        m_progressDemonKing->SetFill(1);
        m_amountChest->SetText("1");
    } else if (playMode == PlayMode::SecretUndeadRoom) {
        m_secretUndeadRoomObject->Show();
        // The first call since the campaign empties the bar. Later calls keep its fill, so a new
        // level text within the room does not throw the progress away.
        if (!std::exchange(m_selectSecretUndeadRoom, true)) m_progressSecretUndeadRoom->SetFill(0);
    }
}

void LevelDisplay::UpdateUIProgress(bool waitBoss) {
    m_waveProcessObject->SetActive(!waitBoss);
}

void LevelDisplay::UpdateWaveProcess() {
    // A wave beyond the last point stays on that point: with five points, wave 7 counts as 4. The
    // list must hold at least one point.
    const int wave = std::clamp(MainModel::currentWave(), 0, static_cast<int>(m_processPoints.size()) - 1);
    // A new round of waves fills from empty instead of sliding back from the old fill.
    if (wave == 0) m_process->SetFill(0);

    m_waveProcessArrow->Stop();
    m_waveTween.Kill();
    // The arrow's place is measured from the middle of the bar. With a width of 200 and a fill of
    // 0.25 it stands at 50 - 100 = -50. A target of 0 shifts it right, to -94.5 rather than -100.
    const float offset = m_processPoints[wave] == 0 ? 5.5f : 0;
    const auto placeArrow = [this, offset] {
        const float width = m_process->node().size().x;
        m_waveProcessArrow->node().SetLocalPosition({m_process->fill() * width - width * 0.5f + offset, -35});
    };
    m_waveTween = Tween::Fill(m_process, m_processPoints[wave], 0.25f)
                      .Ease(Ease::Linear)
                      .OnUpdate(this, placeArrow)
                      .OnComplete(this, [this] { m_waveProcessArrow->Play(); });

    // The marks along the bar (waves behind, the current one, waves ahead) are the look's, beside the fill.
    for (int i = 0; i < std::ssize(m_waveMarks); ++i) {
        m_waveMarks[i]->SetSprite(i < wave ? "ui/wave-done" : i == wave ? "ui/wave-current" : "ui/wave-ahead");
    }
}

void LevelDisplay::OnJoinBattleField(bool attack) {
    // A join without an attack, or outside a boss wave, leaves the bars and the timer as they are.
    if (!attack || !GameLogic::instance().currentMode()->isBoss()) return;
    OnStartBossWave(static_cast<float>(MainModel::totalStats[PlayerStats::BattleTimeLimit]) +
                    GameConstant::TIME_COOLDOWN_ATTACK_BOSS);
}

void LevelDisplay::OnStartBossWave(float duration) {
    m_startBossWaveButton->Hide();
    m_progressBossWave->Show();
    m_waveProcessObject->Hide();
    // A timer left running beside the new one would end the boss wave a second time.
    m_bossTimer.Kill();
    m_progressTime->SetFill(1);
    m_bossTimer =
        Tween::Fill(m_progressTime, 0, duration)
            .Ease(Ease::Linear)
            .TimeScale(MainModel::battleSpeed)
            .OnComplete(this, [this] {
                GameController::ShowNotification(GameUtils::GetLocalizedStringByKey("CONST_NOTIFICATION_TIME_UP"), 0);
                TimeUpBoss();
            });
}

void LevelDisplay::OnFinishBossWave(bool completed) {
    m_bossTimer.Kill();
    m_progressBossWave->Hide();
    // After a lost boss wave the wave bar stays hidden, as the campaign then waits for the boss.
    m_waveProcessObject->SetActive(completed);
}

// A hero who is falling as the time runs out loses the wave by that fall; losing it twice would cost a stage.
void LevelDisplay::TimeUpBoss() {
    if (GameLogic::instance().IsDead()) return;
    // The skill effects need no clearing: the battle keeps none of its own.
    GameLogic::instance().ClearAllEnemies();
    // The wave and the waiting flag are set before the events below, so that whatever answers them
    // reads the state after the loss.
    MainModel::UpdateCurrentWave(0);
    MainModel::waitBossWave.Set(true);
    GameController::FinishBossWave(false);
    TrackingManager::LevelEndFailCostCenterV2(TrackingManager::PARAM_CAMPAIGN, MainModel::currentStage(), "timeup");
    GameController::SceneTransition(ModeBase::TRANSITION_SECONDS, GameController::ChangeBattleField);
    GameController::UpdateTimesDiedInModeNormal();
}

// The boss timer does not start here but in OnJoinBattleField, once the hero joins the new field.
// The model is changed first, because the field is built anew for the wave it names.
void LevelDisplay::StartBossWaveOnclick() {
    GameLogic::instance().ClearAllEnemies();
    MainModel::waitBossWave.Set(false);
    MainModel::UpdateCurrentWave(ModeNormal::BOSS_WAVE);
    GameController::ChangeBattleField();
    m_startBossWaveButton->Hide();
}

// A hit on level 1 that leaves 0.6 drops the front bar to 0.6 at once, and the white one follows
// after a short delay. When the wave then goes from 0 to 1 with an amount of 1, level 2 is new:
// both bars are full, the board blinks and the chest shows 2.
void LevelDisplay::OnUpdateHealthBarModeDemonKing(float amount) {
    const int level = GameLogic::instance().currentMode()->currentWave() + 1;
    const bool newLevel = level != m_currentWaveKing;
    m_progressDemonKing->SetFill(std::clamp(amount, 0.0f, 1.0f));
    // Each report replaces the white bar's slide, which would otherwise go on pulling a fresh bar
    // down to the old health.
    m_whiteTween.Kill();

    // A new level that arrives already damaged takes the other branch: no blink, but the chest
    // still changes.
    if (amount >= 1 && newLevel) {
        m_progressWhiteDemonKing->SetFill(amount);
        // A second sequence beside the first would have both setting the board's opacity.
        if (!m_fadeProgress) {
            m_fadeProgress = true;
            m_fadeSequence = Tween::Sequence(this)
                                 .Append(Tween::Fade(m_boardProgress, 0, 0.25f).Ease(Ease::Linear))
                                 .Append(Tween::Fade(m_boardProgress, 1, 0.25f).Ease(Ease::Linear))
                                 .OnComplete(this, [this] { m_fadeProgress = false; });
        }
    } else {
        m_whiteTween =
            Tween::Fill(m_progressWhiteDemonKing, m_progressDemonKing->fill(), 0.2f).Delay(0.05f).Ease(Ease::Linear);
    }

    m_amountChest->SetText(std::to_string(level));
    if (!newLevel) return;
    m_chestTween.Kill();
    // A punch stopped midway leaves the chest at an odd size, from which the next one would start.
    m_chestDemonKing->SetScale(1);
    m_chestTween = Tween::PunchScale(m_chestDemonKing, Vec2{0.2f}, 0.2f, 0, 0);
    m_currentWaveKing = level;
}

void LevelDisplay::OnUpdateProgressSecretUndeadRoom(float value) {
    Tween::Fill(m_progressSecretUndeadRoom, value, 0.5f).Ease(Ease::Linear);
}
