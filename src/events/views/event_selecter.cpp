#include <utility>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/unlocks.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/angry_giant/league_time.h"
#include "modes/core/mode_controller.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

// One entry of the event list: the event's name, its time left and its marks. A tap closes the list and opens the
// event's own screen. Which event it stands for, and so how it behaves, is the popup type it opens.
class EventSelecter : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_popupEventMode, m_unlock, m_noti, m_textTimeRemain, m_textNameEvent, m_tagNewEvent, m_notiNewEvent);
        BIND_ACTIONS(EnterOnClick);
    }

    void OnCreate() override {
        m_unlocked = m_unlock.IsMet();
        Listen(EventDiaryController::showNotiEvent, &EventSelecter::OnShowNoti);
        if (m_popupEventMode == SecondZonePopupType::EventSevenDayDiary) CreateDiary();
        if (m_popupEventMode == SecondZonePopupType::EventLogin) CreateLogin();
        if (m_popupEventMode == SecondZonePopupType::EventGrowUp) CreateGrowUp();
        if (m_popupEventMode == SecondZonePopupType::EventGuide) CreateGuide();
        if (m_popupEventMode == SecondZonePopupType::AngryGiantNewbieIntro) CreateLeague();
        // The shop leaves its own rule to its way in: its entry shows exactly while that rule holds.
        if (m_popupEventMode == SecondZonePopupType::EventShop) node().SetActive(m_unlocked);
    }

private:
    Node& TimeBox() const { return *m_textTimeRemain->node().parent(); }

    // A diary that was never opened keeps the entry as the list lays it out; one past its end is hidden.
    void CreateDiary() {
        if (EventDiaryModel::endTime().empty()) return;
        if (!EventDiaryModel::HasEvent()) return node().Hide();
        TimeBox().Show();
        StartRoutine(IDiaryTimeRemain(this));
        m_noti->SetActive(EventDiaryModel::CheckNotiEvent());
        m_notiNewEvent->Hide();
        m_tagNewEvent->Hide();
    }

    static Routine IDiaryTimeRemain(Ref<EventSelecter> self) {
        double left = EventDiaryModel::SecondsLeft();
        while (true) {
            if (left < 0) {
                self->node().Hide();
                co_return;
            }
            self->m_textTimeRemain->SetText(GameUtils::TimeToString(left));
            // A second of the wall clock: the diary ends at a moment of the calendar, and game time, standing still
            // while a video covers the game, would show more time left than there is.
            co_await RealSeconds(1);
            left -= 1;
        }
    }

    void OnShowNoti(int) {
        if (m_popupEventMode == SecondZonePopupType::EventSevenDayDiary) m_noti->Show();
    }

    void CreateLeague() {
        node().SetActive(m_unlocked);
        if (!m_unlocked) return;
        OnTimeRemainingSeasonal(LeagueSeasonLeft());
        TimeBox().SetActive(!AngryGiantModel::IsRenewSeasonal());
        m_textNameEvent->SetText(
            AngryGiantModel::config->GetTitleLanguage(KeyTitleAngryGiant::ConstAngryGiantNew, "Angry Giant Newbie"));
        Listen(ModeController::onUpdateSeasonalTimeEvent, &EventSelecter::OnTimeRemainingSeasonal);
        const bool seen = AngryGiantModel::isNewModeEvent();
        m_notiNewEvent->SetActive(!seen);
        m_tagNewEvent->SetActive(AngryGiantModel::ticksSeasonal() == 0);
        m_noti->SetActive(seen && (AngryGiantModel::IsRenewSeasonal() || AngryGiantModel::level() == 0));
    }

    void CreateGrowUp() {
        const bool running = EventGrowUpModel::eventStatus() == EventStatus::Valid;
        if (!running) return node().Hide();
        m_noti->SetActive(EventGrowUpModel::CheckNoti());
        node().Show();
        m_notiNewEvent->SetActive(EventGrowUpModel::ShowHintNewEvent());
        m_tagNewEvent->SetActive(EventGrowUpModel::ShowHintNewEvent());
    }

    // The guide runs without a clock until its last goal unlocks; from then on its end time closes it.
    void CreateGuide() {
        if (EventGuideModel::eventStatus() != EventStatus::Valid) return node().Hide();
        m_tagNewEvent->SetActive(EventGuideModel::ShowHintNewEvent());
        double left = 0;
        if (!EventGuideModel::SecondsLeft(left)) {
            node().Show();
            m_noti->SetActive(EventGuideModel::CheckNoti());
            m_notiNewEvent->SetActive(EventGuideModel::ShowHintNewEvent());
            return;
        }
        if (left <= 0) {
            EventGuideModel::UpdateEventStatus(EventStatus::Done);
            return node().Hide();
        }
        m_textTimeRemain->SetText(GameUtils::TimeToString(left));
        TimeBox().Show();
        node().Show();
        m_noti->SetActive(EventGuideModel::CheckNoti());
    }

    // The running login season: its name, the time it has left, written once, and its new marks.
    void CreateLogin() {
        const bool shown = m_unlocked && EventLoginModel::IsValidEvent;
        node().SetActive(shown);
        if (!shown) return;
        // The event is open only once its season is found in the calendar, which may leave the season's name empty:
        // the entry then keeps the list's.
        const EventLoginSeasonConfig& season = *EventLoginModel::seasonConfig;
        if (!season.localeNameKey.empty()) m_textNameEvent->SetKey(season.localeNameKey);
        m_textTimeRemain->SetText(GameUtils::TimeToString(EventLoginModel::SecondsLeft()));
        const bool hint = EventLoginModel::ShowHintNewEvent();
        m_notiNewEvent->SetActive(hint);
        m_tagNewEvent->SetActive(hint);
    }

    void OnTimeRemainingSeasonal(TimeSpan left) { m_textTimeRemain->SetText(LeagueTimeText(left)); }

    void EnterOnClick() {
        if (std::exchange(m_clicked, true)) return;
        GameController::CloseSecondZonePopup(SecondZonePopupType::EventInfo, true);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (m_popupEventMode == SecondZonePopupType::EventLogin) EventLoginModel::DoneShowHintNewEvent();
        if (m_popupEventMode == SecondZonePopupType::EventGrowUp) EventGrowUpModel::hintNewEvent.Set(true);
        if (m_popupEventMode == SecondZonePopupType::EventGuide) EventGuideModel::DoneShowHintNewEvent();
        if (m_popupEventMode == SecondZonePopupType::AngryGiantNewbieIntro) {
            if (!AngryGiantModel::isNewModeEvent()) AngryGiantModel::isNewModeEvent.Set(true);
            if (AngryGiantModel::ticksSeasonal() != 0 &&
                (AngryGiantModel::level() != 0 || AngryGiantModel::IsRenewSeasonal()) &&
                !AngryGiantModel::endedSeasonal()) {
                GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeague, true);
                return;
            }
        }
        GameController::OpenSecondZonePopup(m_popupEventMode, true);
    }

    SecondZonePopupType m_popupEventMode = SecondZonePopupType::EventInfo;
    // The entry's rule, its type and value in one (`m_conditionType` and `m_conditionValue`), set in the list.
    UnlockRule m_unlock;
    Ref<Node> m_noti;
    Ref<Label> m_textTimeRemain, m_textNameEvent;
    Ref<Node> m_tagNewEvent, m_notiNewEvent;
    bool m_unlocked = false;
    bool m_clicked = false;
};
REGISTER_COMPONENT(EventSelecter);

// The list of the running events, opened from the HUD's event button.
class PopupEventInfo : public ModalPopup {
public:
    PopupEventInfo() : ModalPopup(SecondZonePopupType::EventInfo) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND_ACTIONS(CloseOnclick);
    }

private:
    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override { CloseOnclick(); }
};
REGISTER_COMPONENT(PopupEventInfo);

}  // namespace
