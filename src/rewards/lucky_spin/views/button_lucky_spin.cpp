#include <algorithm>
#include <cmath>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/app/application.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "rewards/lucky_spin/lucky_spin_controller.h"
#include "rewards/lucky_spin/lucky_spin_model.h"
#include "services/sound_manager.h"

namespace {

// The wheel's HUD button: shown once its rule holds and only in the campaign, with a dot for a free or a video
// spin, and the one that counts the cooldown between spins down.
class ButtonLuckySpin : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_spinDuration, m_notiAd, m_notiFree, m_button);
        BIND_ACTIONS(OnClick);
    }

    void OnStart() override {
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        m_button->SetActive(m_unlocked);
        UpdateBadges();
        if (LuckySpinModel::freeUsed() && LuckySpinModel::spinAdDailyRemain() > 0 && m_unlocked) StartCooldown();

        Listen(GameController::questCompletedEvent, &ButtonLuckySpin::OnQuestComplete);
        Listen(GameController::stageCompleteEvent, &ButtonLuckySpin::OnStageComplete);
        Listen(LuckySpinController::updateSpinEvent, &ButtonLuckySpin::OnUpdateSpin);
        Listen(GameController::startModeEvent, &ButtonLuckySpin::OnStartMode);
        // At midnight the new day's free spin shows its dot: nothing else tells the button of it while the game stays
        // open, and a free spin would wait unannounced until the next start.
        Listen(GameController::updateDailyLoginEvent, [this](bool) { UpdateBadges(); });
        // Back from the background, a running cooldown counts on from its start, as the next start would count it:
        // counted in seconds of play alone, a wheel left in the background would wait longer than one that was quit.
        Listen(Application::pauseEvent, [this](bool paused) {
            if (!paused && m_cooldown.running()) StartCooldown();
        });
    }

private:
    void OnQuestComplete() {
        if (m_unlocked) return;
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        // Met during another mode, the rule shows the button only back in the campaign: entering the mode hid
        // it, and nothing else would hide it again.
        m_button->SetActive(m_unlocked && MainModel::currentPlayMode == PlayMode::Normal);
    }
    void OnStageComplete() { OnQuestComplete(); }

    void OnStartMode(PlayMode mode, int /*difficulty*/) { m_button->SetActive(m_unlocked && mode == PlayMode::Normal); }

    void UpdateBadges() {
        const double cooldown = LuckySpinModel::spinCooldown();
        const int left = LuckySpinModel::spinAdDailyRemain();
        m_notiFree->SetActive(!LuckySpinModel::freeUsed() || (left > 0 && cooldown <= 0));
        m_notiAd->SetActive(LuckySpinModel::freeUsed() && left > 0 && cooldown <= 0);
    }

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::LuckySpin, true);
    }

    void OnUpdateSpin(bool) {
        m_notiFree->SetActive(false);
        m_notiAd->SetActive(false);
        if (!LuckySpinModel::freeUsed() || LuckySpinModel::spinAdDailyRemain() <= 0) return;
        LuckySpinModel::spinStartTime.Set(0);
        LuckySpinModel::spinCooldown.Set(0);
        StartCooldown();
    }

    // One cooldown at a time: a spin taken while one runs (the new day's free spin) starts it afresh, as two counting
    // at once would each take a second off and end it in half its time.
    void StartCooldown() {
        m_cooldown.Stop();
        m_cooldown = StartRoutine(ISpinCooldown(m_spinDuration));
    }

    Routine ISpinCooldown(double duration) {
        // The start is a stamp that a later run counts from: a wheel spun with the clock set back waits its whole
        // cooldown once the clock is right again.
        const double now = Clock::Latest().epochSeconds();
        double start = LuckySpinModel::spinStartTime();
        const double stored = LuckySpinModel::spinCooldown();
        if (start == 0 && stored == 0) {
            LuckySpinModel::spinStartTime.Set(now);
            LuckySpinModel::spinCooldown.Set(duration);
            LuckySpinController::UpdateSpinCooldown(0);
        } else if (stored > 0) {
            // Resumed after a restart: what is left follows from the start alone, so no second counts twice.
            if (start == 0) start = now;
            // A start after now (a clock set back) would leave more than a whole cooldown to wait, and one long past
            // would take the stored seconds below nothing.
            const double left = std::clamp(start + duration - now, 0.0, duration);
            LuckySpinController::UpdateSpinCooldown(static_cast<int>(std::lround(left - stored)));
        }
        while (LuckySpinModel::spinCooldown() > 0) {
            co_await Seconds(1);
            LuckySpinController::UpdateSpinCooldown(-1);
        }
        OnCooldownOver();
    }

    void OnCooldownOver() {
        const int left = LuckySpinModel::spinAdDailyRemain();
        m_notiFree->SetActive(!LuckySpinModel::freeUsed() || (left > 0 && MainModel::removeAd()));
        m_notiAd->SetActive(LuckySpinModel::freeUsed() && left > 0 && LuckySpinModel::spinCooldown() <= 0);
    }

    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    double m_spinDuration = 300;
    Ref<Node> m_notiAd;
    Ref<Node> m_notiFree;
    Ref<Node> m_button;
    bool m_unlocked = false;
    RoutineHandle m_cooldown;
};
REGISTER_COMPONENT(ButtonLuckySpin);

}  // namespace
