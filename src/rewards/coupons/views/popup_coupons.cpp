#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "rewards/coupons/coupon_controller.h"
#include "rewards/coupons/views/coupon_reward_display.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

// The panel of the settings in which a coupon code is typed.
class PopupCoupons : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panelDisplayReward, m_panelStatusCode, m_textContent, m_fieldCode);
        BIND_ACTIONS(OkOnclick, CancelOnclick, ErrorOkOnClick, OnAndroidBack);
    }

    void OnEnable() override {
        m_fieldCode->SetText("");
        UIStackManager::AddPopup(this);
    }

    void OnDisable() override { UIStackManager::RemovePopup(this); }

private:
    using Status = CouponController::Status;

    void OkOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (m_fieldCode->text().empty()) return;

        const CouponController::Outcome outcome = CouponController::Redeem(
            m_fieldCode->text(),
            [this](const CouponReward& reward) { m_panelDisplayReward->AddReward(reward.resourceType, reward.value); });
        if (outcome.status == Status::Unknown) ShowError("CONST_ERROR_COUPON");
        if (outcome.status == Status::AlreadyUsed) ShowError("CONST_ERROR_COUPON_USED");
    }

    void ShowError(std::string_view key) {
        m_panelStatusCode->SetScale(0);
        m_textContent->SetText(GameUtils::GetLocalizedValueByKey(key));
        m_panelStatusCode->Show();
        // A shrink still running from an OK just before would hide the error just shown once it ended.
        Tween::Kill(*m_panelStatusCode);
        Tween::Scale(*m_panelStatusCode, 1, Pop::SECONDS).Ease(Ease::OutBack);
    }

    // The popup takes no taps while it shrinks: a code redeemed then would show its reward, or its error, inside a
    // popup on its way out, to be found still open the next time.
    void CancelOnclick() { Dismiss(node(), node().child(0), Pop::Taps::Ignored); }
    void ErrorOkOnClick() { Dismiss(*m_panelStatusCode, *m_panelStatusCode, Pop::Taps::Taken); }
    void OnAndroidBack() { m_panelStatusCode->active() ? ErrorOkOnClick() : CancelOnclick(); }

    static void Dismiss(Node& panel, Node& body, Pop::Taps taps) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (taps == Pop::Taps::Ignored) Pop::SetTakesInput(body, false);
        Tween::Scale(body, 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(&panel, [&panel] { panel.Hide(); });
    }

    Ref<CouponRewardDisplay> m_panelDisplayReward;
    Ref<Node> m_panelStatusCode;
    // The error panel's child text "text-content", held rather than looked up at each error.
    Ref<Label> m_textContent;
    Ref<InputField> m_fieldCode;
    // No claim sound of the popup's own: the reward display plays one with each reward.
};

REGISTER_COMPONENT(PopupCoupons);
