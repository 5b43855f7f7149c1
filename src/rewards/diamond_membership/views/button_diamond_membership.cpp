#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "quests/tutorial/tutorial_model.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"

// The membership's crest on the battle screen: grey until the membership runs, and the one who pays its daily
// diamonds as soon as the screen is free.
class ButtonDiamondMembership : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_holder, m_icon);
        BIND_ACTIONS(OpenOnClick);
    }

    void OnCreate() override {
        Listen(GameController::stageCompleteEvent, &ButtonDiamondMembership::CheckUnlock);
        Listen(GameController::questCompletedEvent, &ButtonDiamondMembership::CheckUnlock);
        Listen(GameController::startModeEvent, &ButtonDiamondMembership::OnStartMode);
        Listen(GameController::updateDailyLoginEvent, &ButtonDiamondMembership::OnDailyLogin);
        Listen(DiamondMembershipController::activeDiamondMenbershipEvent, &ButtonDiamondMembership::UpdateUI);
        CheckUnlock();
    }

    // Once, just after creation, when the rest of the screen has been made.
    void OnStart() override { ClaimDailyBonus(); }

private:
    void CheckUnlock() {
        if (m_unlocked) return;
        m_unlocked = DiamondMembershipModel::Unlocked();
        m_holder->SetActive(m_unlocked);
        UpdateUI();
    }

    void UpdateUI() {
        if (!m_unlocked) return;
        const bool member = DiamondMembershipModel::HasDiamondMembership();
        // The engine greys an image itself, so there is no grey material (`m_grayMaterial`) to hand the icon.
        m_icon->SetGrey(!member);
        if (member) {
            m_expiry.Stop();
            m_expiry = StartRoutine(IUpdateTimeRemain());
        }
    }

    void OnStartMode(PlayMode mode, int /*difficulty*/) { m_holder->SetActive(mode == PlayMode::Normal && m_unlocked); }

    void OnDailyLogin(bool newDay) {
        if (newDay) ClaimDailyBonus();
    }

    void ClaimDailyBonus() {
        m_payment.Stop();
        m_payment = StartRoutine(IClaimDailyBonus());
    }

    Routine IClaimDailyBonus() {
        if (!DiamondMembershipModel::CanClaimDaily()) co_return;
        while (MainModel::hasCustomZonePopupDisplayed || MainModel::hasPopupDisplayed() || TutorialModel::hasTutorial) {
            co_await NextFrame();
        }
        // A grant while it waited has paid today's diamonds already; paying now would pay the day twice.
        if (!DiamondMembershipModel::CanClaimDaily()) co_return;
        DiamondMembershipModel::UpdateClaimDaily();
        GameController::UpdateResource(ResourceType::Diamond, DiamondMembershipModel::DAILY_DIAMONDS, true);
        // The 200 go to the device with the paid mark in this frame's one write: written apart, a quit between them
        // would pay the day again or lose what it paid.
        RewardGrant::SaveWithThisFrame();
        GameController::ShowReceiveResource(
            {{ResourceType::Diamond, DiamondMembershipModel::DAILY_DIAMONDS}},
            GameUtils::GetLocalizedStringByKey(DiamondMembershipModel::shopConfig->keyDiamondMembership));
    }

    Routine IUpdateTimeRemain() {
        // By the clock: a count of its own would run behind the end after a pause and leave a lapsed crest lit.
        while (DiamondMembershipModel::SecondsLeft() >= 0) co_await Seconds(1);
        m_icon->SetGrey(true);
    }

    void OpenOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::DiamondMembershipSuggestion, /*playAnim=*/false);
    }

    Ref<Node> m_holder;
    Ref<Image> m_icon;
    bool m_unlocked = false;
    RoutineHandle m_expiry;
    RoutineHandle m_payment;
};

REGISTER_COMPONENT(ButtonDiamondMembership);
