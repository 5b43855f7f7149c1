#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "quests/tutorial/tutorial_model.h"
#include "rewards/welcome_back/welcome_back_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"

namespace {

// The HUD's way to idle earnings: hidden for a while after each collection, then shown in the campaign. When it is
// already due as the game starts, the popup opens by itself once.
class ButtonWelcomeBack : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_button);
        BIND_ACTIONS(OnClick);
    }

    void OnCreate() override {
        // Heard from the first frame: the button, already shown while the first popup waits for a tutorial step,
        // would otherwise stay shown in another mode entered meanwhile, and a popup opened from it and closed then
        // would not hide it for a new wait.
        Listen(GameController::closeSecondZonePopupEvent, &ButtonWelcomeBack::OnPoupClose);
        Listen(GameController::questCompletedEvent, &ButtonWelcomeBack::OnQuestComplete);
        Listen(GameController::startModeEvent, &ButtonWelcomeBack::OnStartMode);
        StartRoutine(IStart());
    }

    // Clears the wait, so that the button shows after a whole new one. Nothing calls it.
    void ResetDisplayTimer() {
        WelcomeBackModel::SetDisplayStartTime(0);
        WelcomeBackModel::SetDisplayCountdownTime(0);
    }

private:
    Routine IStart() {
        for (int frame = 0; frame < 5; ++frame) co_await NextFrame();
        m_appearDuration = RemoteConfig::welcomebackDuration;
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        if (!m_unlocked) co_return;
        StartSchedule();
        if (!m_showing || m_autoOpened) co_return;
        m_autoOpened = true;
        // Nor over a panel of the overlays, the seven-day gift say, that also opens as the game starts: drawn under
        // it, the popup would still take the back key first and close unseen.
        co_await Until([] { return !TutorialModel::hasTutorial && !MainModel::hasCustomZonePopupDisplayed; });
        Open();
    }

    // One wait at a time: an earlier one left counting would show the button before the new wait is over.
    void StartSchedule() {
        m_schedule.Stop();
        m_schedule = StartRoutine(IScheduleDisplayButton());
    }

    Routine IScheduleDisplayButton() {
        m_button->SetActive(false);
        m_showing = false;
        double left = WelcomeBackModel::DisplaySecondsLeft(Clock::Latest().epochSeconds(), m_appearDuration);
        while (left > 0) {
            co_await Seconds(1);
            left -= 1;
        }
        // A wait that ends during another mode shows the button only back in the campaign: shown now, it would stand
        // over that mode's fight, where entering the mode hid it.
        m_button->SetActive(MainModel::currentPlayMode == PlayMode::Normal);
        m_showing = true;
    }

    // Every close of the popup hides the button for a whole wait.
    void OnPoupClose(SecondZonePopupType type, bool) {
        if (type != SecondZonePopupType::WelcomeBack) return;
        WelcomeBackModel::SetDisplayStartTime(0);
        WelcomeBackModel::SetDisplayCountdownTime(0);
        // Only an unlocked button waits again: a popup opened some other way must not bring out a locked one.
        if (m_unlocked) StartSchedule();
    }

    void OnQuestComplete() {
        const bool unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        const bool opened = unlocked && !m_unlocked;
        m_unlocked = unlocked;
        if (!opened) return;
        if (!WelcomeBackModel::IsSet(WelcomeBackModel::welcomeBackStartTime()))
            WelcomeBackModel::welcomeBackStartTime.Set(Clock::Latest().epochSeconds());
        StartSchedule();
    }

    void OnStartMode(PlayMode mode, int) {
        if (m_unlocked) m_button->SetActive(mode == PlayMode::Normal && m_showing);
    }

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Open();
    }

    static void Open() { GameController::OpenSecondZonePopup(SecondZonePopupType::WelcomeBack, true); }

    int m_appearDuration = 600;
    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    Ref<Node> m_button;
    bool m_unlocked = false;
    bool m_showing = false;
    bool m_autoOpened = false;
    RoutineHandle m_schedule;
};
REGISTER_COMPONENT(ButtonWelcomeBack);

}  // namespace
