#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/views/membership_time_text.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "ui/popups/modal_popup.h"

// The membership's offer: what it pays, and its buy button or, for a member, the time left.
class PopupDiamondMembershipSuggestion : public ModalPopup {
public:
    PopupDiamondMembershipSuggestion() : ModalPopup(SecondZonePopupType::DiamondMembershipSuggestion) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_textTimeRemaining, m_textDiamondIssuedAtOneDescription, m_textDiamonsIssuedDailyDescription);
        BIND(m_frameTime, m_buttonBuy, m_buttonApplied, m_objects);
        BIND_ACTIONS(BuyOnClick, CloseOnClick);
    }

    void OnEnable() override {
        const ShopPremiumConfig& config = *DiamondMembershipModel::shopConfig;
        m_textDiamondIssuedAtOneDescription->SetText("<color=#AEFF69>1800</color> " +
                                                     GameUtils::GetLocalizedValueByKey(config.keyDiamondIssueAtOne));
        m_textDiamonsIssuedDailyDescription->SetText("<color=#AEFF69>200</color> " +
                                                     GameUtils::GetLocalizedValueByKey(config.keyDiamondIssueDaily));
        Refresh();
        StartRoutine(IScaleObjects());
        // The pack itself pays its diamonds and starts the term as it is granted, so that the card and this offer,
        // shown together, do not pay it twice; a purchase here only changes the buttons. Heard until the popup is
        // destroyed at its close.
        Listen(IAPManager::purchaseResultEvent, [this](const std::string& id, bool success) {
            if (success && id == IAPManager::PRODUCT_DIAMOND_MEMBERSHIP) Refresh();
        });
    }

private:
    void OnAndroidBack() override { CloseOnClick(); }

    void Refresh() {
        const bool member = DiamondMembershipModel::HasDiamondMembership();
        m_buttonBuy->SetActive(!member);
        // The buy button tells the pack's store price, as the card's does: without it, the offer would sell at a price
        // the player is never shown.
        if (!member) ShowMembershipPrice(*m_buttonBuy, IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
        m_buttonApplied->SetActive(member);
        m_frameTime->SetActive(member);
        // A part that turns up after the opening, at a purchase, shows at its full size: the scale-in left it at 0
        // while it was hidden, and it would stay invisible.
        if (m_canClose) {
            for (Node* part : {m_buttonBuy.get(), m_buttonApplied.get()}) part->SetScale(1);
        }
        if (member) {
            // A grant heard while a term runs refreshes again: a second countdown from the old end would write over it.
            m_timer.Stop();
            m_timer = StartRoutine(IUpdateTimeRemain());
        }
    }

    // The time left, once a second, then the buy button back.
    Routine IUpdateTimeRemain() {
        const std::string pattern = GameUtils::GetLocalizedValueByKey("TIME_REMAINING");
        while (ShowMembershipTimeLeft(*m_textTimeRemaining, pattern)) co_await Seconds(1);
        Refresh();
    }

    // The scale-in alone (the offers' `IScaleObjects(true)`): this offer closes at once, with no scale-out.
    Routine IScaleObjects() {
        for (const Ref<Node>& part : m_objects) {
            part->SetScale(0);
            Tween::Kill(part);
        }
        for (const Ref<Node>& part : m_objects) {
            if (!part->active()) continue;
            Tween::Scale(part, 1, 0.3f).Ease(Ease::OutBack);
            co_await Seconds(0.1);
        }
        co_await Seconds(0.2);
        m_canClose = true;
    }

    void BuyOnClick() {
        if (!m_canClose) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        IAPManager::RequestPurchase(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    }

    void CloseOnClick() {
        if (!m_canClose) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::CloseSecondZonePopup(SecondZonePopupType::DiamondMembershipSuggestion, /*anim=*/false);
    }

    Ref<Label> m_textTimeRemaining;
    Ref<Label> m_textDiamondIssuedAtOneDescription;
    Ref<Label> m_textDiamonsIssuedDailyDescription;
    Ref<Node> m_frameTime;
    Ref<Node> m_buttonBuy;
    Ref<Node> m_buttonApplied;
    std::vector<Ref<Node>> m_objects;
    bool m_canClose = false;
    RoutineHandle m_timer;
};

REGISTER_COMPONENT(PopupDiamondMembershipSuggestion);
