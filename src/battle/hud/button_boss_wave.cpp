/*
 * Offers the boss fight again after a lost wave, or when the campaign starts with one still
 * waiting. Both events lead through one delayed routine to the animation, and any other mode start
 * cancels that routine and hides the button.
 */
#include "battle/hud/button_boss_wave.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/button.h"
#include "quests/main/quest_model.h"
#include "services/remote_config.h"
#include "services/scene/coroutine_helper.h"

REGISTER_COMPONENT(ButtonBossWave);

void ButtonBossWave::Bind(Binder& bind) {
    BIND(m_button, m_bossWave, m_hand, m_arrow, m_notification);
}

void ButtonBossWave::OnCreate() {
    Listen(GameController::finishBossWaveEvent, &ButtonBossWave::OnFinishBossWave);
    Listen(GameController::startModeEvent, &ButtonBossWave::OnStartMode);
}

void ButtonBossWave::OnFinishBossWave(bool completed) {
    if (!completed) ShowSoon();
}

void ButtonBossWave::OnStartMode(PlayMode playMode, int) {
    if (playMode == PlayMode::Normal && MainModel::waitBossWave()) return ShowSoon();
    // A show still waiting would otherwise bring the button up in the mode just started.
    m_showRoutine.Stop();
    Hide();
}

void ButtonBossWave::ShowSoon() {
    // A second request replaces the first, so the wait starts over and the spring plays once.
    m_showRoutine.Stop();
    m_showRoutine = CoroutineHelper::NewCoroutine(ShowWhenUncovered());
}

Routine ButtonBossWave::ShowWhenUncovered() {
    co_await Seconds(0.25);
    // Both flags must be clear at the same check.
    co_await Until([] { return !MainModel::hasCustomZonePopupDisplayed && !MainModel::hasSecondZonePopupDisplayed; });
    PlayAnim();
}

void ButtonBossWave::PlayAnim() {
    Show();
    m_sequence.Kill();
    m_button->SetInteractable(false);
    m_bossWave->SetLocalPosition({0, -300});
    m_bossWave->SetScale(0);
    m_hand->SetActive(false);
    m_arrow->SetActive(false);
    m_notification->SetActive(false);
    // Clickable again after 0.25 + 0.35 + 0.25 = 0.85 seconds, since the move is joined to the
    // last scaling.
    m_sequence =
        Tween::Sequence(this)
            .Append(Tween::Scale(m_bossWave, 2.5f, 0.25f).Ease(Ease::OutBack))
            .AppendInterval(0.35f)
            .Append(Tween::Scale(m_bossWave, 1, 0.25f).Ease(Ease::Linear))
            .Join(Tween::LocalMoveY(m_bossWave, 0, 0.25f).Ease(Ease::Linear).OnComplete(this, [this] {
                // With a limit of 5, the hand shows at 4 completed quests but not at 5.
                m_hand->SetActive(QuestModel::totalQuestCompleted() < RemoteConfig::questDeactivateHandFightBoss);
                m_arrow->SetActive(true);
                m_notification->SetActive(true);
                m_button->SetInteractable(true);
            }));
}
