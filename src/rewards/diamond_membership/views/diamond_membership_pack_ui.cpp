#include "core/game_constant.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "rewards/diamond_membership/views/membership_time_text.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"

// The membership's pack card: the buy button until it is bought, then the mark and the time left.
class DiamondMembershipPackUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_textTimeRemaining, m_buttonBuy, m_applied);
        BIND_ACTIONS(BuyOnClick);
    }

    void OnEnable() override {
        // The pack's grant pays the diamonds and starts the term; the card only shows the new state, or the card and
        // the offer, shown together, would each pay the 2000 diamonds again.
        ListenWhileEnabled(IAPManager::purchaseResultEvent, [this](const std::string& id, bool success) {
            if (success && id == IAPManager::PRODUCT_DIAMOND_MEMBERSHIP) Refresh();
        });
        Refresh();
    }

private:
    void Refresh() {
        const bool member = DiamondMembershipModel::HasDiamondMembership();
        m_buttonBuy->SetActive(!member);
        if (!member) ShowMembershipPrice(*m_buttonBuy, IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
        m_applied->SetActive(member);
        m_textTimeRemaining->node().parent()->SetActive(member);
        if (member) {
            m_timer.Stop();
            m_timer = StartRoutine(IUpdateTimeRemain());
        }
    }

    // The time left, once a second, then the buy button back.
    Routine IUpdateTimeRemain() {
        const std::string pattern =
            GameUtils::GetLocalizedValueByKey(DiamondMembershipModel::shopConfig->keyTimeRemaining);
        while (ShowMembershipTimeLeft(*m_textTimeRemaining, pattern)) co_await Seconds(1);
        Refresh();
    }

    void BuyOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        IAPManager::RequestPurchase(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    }

    // The buy button shows the membership's price itself, so there is no store pack card (`m_productUI`) inside.
    Ref<Label> m_textTimeRemaining;
    Ref<Node> m_buttonBuy;
    Ref<Node> m_applied;
    RoutineHandle m_timer;
};

REGISTER_COMPONENT(DiamondMembershipPackUI);
