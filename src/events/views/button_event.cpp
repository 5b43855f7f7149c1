#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/unlock_condition.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "services/sound_manager.h"

namespace {

// Something in one of the events waits to be claimed.
bool ClaimDot() {
    return EventDiaryModel::CheckNotiEvent() || EventGrowUpModel::CheckNoti() || EventGuideModel::CheckNoti() ||
           AngryGiantModel::IsNewSeasonalNotice();
}

// Some event has not been looked at yet.
bool NewMark() {
    return EventDiaryModel::endTime().empty() || EventLoginModel::ShowHintNewEvent() ||
           EventGrowUpModel::ShowHintNewEvent() || EventGuideModel::ShowHintNewEvent() ||
           (!AngryGiantModel::isNewModeEvent() && AngryGiantModel::unlocked());
}

// The HUD's way to the event list, shown in the main campaign once its rule holds, with a dot while an event has
// something to claim and a mark while one is new.
class ButtonEvent : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_notiDot, m_notiFirst, m_icon);
        BIND_ACTIONS(OnClick);
    }

    // Its clean-up is the engine's: when it goes, the base's two subscriptions end and then these five, in the order
    // they were made.
    void OnCreate() override {
        UnlockCondition::OnCreate();
        m_hasNormal = true;
        Listen(GameController::startModeEvent, &ButtonEvent::OnStartMode);
        Listen(GameController::closeSecondZonePopupEvent, &ButtonEvent::OnClosePopup);
        Listen(EventDiaryController::showNotiEvent, &ButtonEvent::OnShowNoti);
        Listen(EventGrowUpController::showNotiEvent, &ButtonEvent::OnShowNoti);
        Listen(EventGuideController::showNotiEvent, &ButtonEvent::OnShowNoti);
        m_icon->SetActive(m_hasNormal && unlock());
        m_showNotiDot = ClaimDot();
    }

private:
    bool Shown() const { return m_hasNormal && unlock(); }

    void UpdateNoti() {
        m_showNotiFirst = NewMark();
        m_notiFirst->SetActive(Shown() && m_showNotiFirst);
        m_notiDot->SetActive(Shown() && m_showNotiDot);
    }

    void OnShowNoti() {
        m_showNotiDot = true;
        UpdateNoti();
    }

    void OnCompleteQuest() override {
        if (m_unlock.conditionType != UnlockConditionType::QuestCompleted) return;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OnCompleteDifficulty() override {
        if (m_unlock.conditionType != UnlockConditionType::Difficulty) return;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OnStartMode(PlayMode mode, int) {
        m_hasNormal = mode == PlayMode::Normal;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OnClosePopup(SecondZonePopupType type, bool) {
        switch (type) {
            case SecondZonePopupType::EventSevenDayDiary:
            case SecondZonePopupType::EventLogin:
            case SecondZonePopupType::EventGrowUp:
            case SecondZonePopupType::EventGuide:
            case SecondZonePopupType::AngryGiantNewbieIntro:
            case SecondZonePopupType::AngryGiantNewbieLeague:
            case SecondZonePopupType::AngryGiantNewbieLeagueEnded:
                m_showNotiDot = ClaimDot();
                UpdateNoti();
                break;
            default: break;
        }
    }

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::EventInfo, true);
    }

    // No ads mark (`m_notiAds` with its `m_showNotiAds`): nothing ever asks for it, so it would never show beside the
    // dot.
    Ref<Node> m_notiDot, m_notiFirst, m_icon;
    bool m_showNotiDot = false;
    bool m_hasNormal = false;
    bool m_showNotiFirst = false;
};
REGISTER_COMPONENT(ButtonEvent);

}  // namespace
