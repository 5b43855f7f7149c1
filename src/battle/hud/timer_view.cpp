/*
 * Shows the seconds left in a timed mode and fails the mode when they run out. A start or a
 * renewal goes through OnStartMode, which drops the old countdown and begins a new ITimer routine;
 * a win or a loss stops it. Battle speed sets the length of each tick, and a speed of 0 holds the
 * count.
 */
#include "battle/hud/timer_view.h"

#include <fmt/format.h>

#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/label.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(TimerView);

void TimerView::Bind(Binder& bind) {
    BIND(m_containerTimer, m_textTimer);
}

void TimerView::OnCreate() {
    Listen(GameController::startModeEvent, [this](PlayMode playMode, int) { OnStartMode(playMode); });
    Listen(GameController::winBattleEvent, &TimerView::OnWinBattle);
    Listen(GameController::failBattleEvent, &TimerView::OnFailBattle);
    Listen(GameController::updateBattleSpeedEvent, &TimerView::OnUpdateBattleSpeed);
    Listen(ModeController::renewTimePlayModeEvent, &TimerView::OnRenewTimePlayMode);
}

void TimerView::OnRenewTimePlayMode() {
    OnStartMode(MainModel::currentPlayMode);
}

void TimerView::OnStartMode(PlayMode mode) {
    // Comes before the check for a timed mode, so an old countdown can neither run beside a new
    // one nor fail a mode without a timer.
    StopAllRoutines();
    const bool timed = mode != PlayMode::Normal && mode != PlayMode::Legion;
    m_containerTimer->SetActive(timed);
    // Emptied, or the last run's final second would stand in red until the first tick.
    m_textTimer->SetText("");
    if (timed) StartRoutine(ITimer(0.2f));
}

Routine TimerView::ITimer(float delay) {
    // The mode and its time limit are read only after this delay and any pause, not at the moment
    // of the start event.
    co_await Seconds(delay);
    co_await Until([this] { return !m_isPause; });
    float duration = GameLogic::instance().currentMode()->timePlayMode() +
                     static_cast<float>(MainModel::totalStats[PlayerStats::BattleTimeLimit]);

    // Zero is shown for a full tick too: a limit of 30 gives 31 ticks, and the mode fails one
    // second after 00:00 appears.
    for (; duration >= 0; duration -= 1) {
        const TimeSpan left = TimeSpan::FromSeconds(duration);
        m_textTimer->SetText(fmt::format("<color={}>{:02}:{:02}</color>",
                                         duration >= M_DURATION_WARNING ? M_DEFAULT_COLOR : M_RED_COLOR, left.minutes(),
                                         left.seconds()));
        co_await Until([this] { return !m_isPause; });
        // At speed 2 a tick lasts half a second. A change of speed during a tick counts from the
        // next one, while a pause is caught by the wait below before the number moves.
        co_await Seconds(1 / MainModel::battleSpeed);
        co_await Until([this] { return !m_isPause; });
    }

    GameController::ShowNotification(GameUtils::GetLocalizedStringByKey("CONST_NOTIFICATION_TIME_UP"), 0);
    if (MainModel::currentPlayMode == PlayMode::GoldRush) {
        TrackingManager::LevelEndFailCostCenterV2(TrackingManager::PARAM_GOLD_RUSH, ModeModel::currentDifficultyMode,
                                                  "timeup");
    } else if (MainModel::currentPlayMode == PlayMode::BossRush) {
        TrackingManager::LevelEndFailCostCenterV2(TrackingManager::PARAM_BOSS_RUSH, ModeModel::currentDifficultyMode,
                                                  "timeup");
    }
    // The mode decides what running out of time means: for the king this ends in a win.
    GameLogic::instance().currentMode()->FailStage();
}
