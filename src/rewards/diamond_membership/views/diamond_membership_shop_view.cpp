#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/base/strings.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/diamond_membership/views/premium_shop_cells.h"
#include "services/sound_manager.h"

// The premium shop: today's specials and the regular goods for diamonds, the time until the next period, and the
// refresh that members may use once a day.
class DiamondMembershipShopView : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_timeDailyText, m_refreshText, m_buttonRefresh, m_specialTemplate, m_regularTemplate);
        BIND(m_specialContainer, m_regularContainer);
        BIND_ACTIONS(RefreshOnClick);
    }

    void OnCreate() override {
        m_periodPattern =
            "<sprite name=\"castle/clock\" anim=\"0,9,20\"> " + GameUtils::GetLocalizedValueByKey("CONST_SALE_PERIOD");
        const ShopPremiumConfig& config = *DiamondMembershipModel::shopConfig;
        const int specials = static_cast<int>(config.shopPremiumSpecialItems.size());
        for (int slot = 0; slot < specials; ++slot) {
            auto& cell = m_specialTemplate.Instantiate<DiamondMembershipShopSpecialItemUI>(*m_specialContainer);
            cell.Init(config.shopPremiumSpecialItems[slot], slot);
            m_specialItems.emplace_back(&cell);
        }
        for (int index = 0; index < std::ssize(config.shopPremiumItems); ++index) {
            auto& cell = m_regularTemplate.Instantiate<DiamondMembershipShopItemUI>(*m_regularContainer);
            cell.Init(config.shopPremiumItems[index], specials + index);
            m_regularIItems.emplace_back(&cell);
        }
        Listen(DiamondMembershipController::renewShopEvent, &DiamondMembershipShopView::OnRenewShop);
        Listen(DiamondMembershipController::activeDiamondMenbershipEvent,
               &DiamondMembershipShopView::UpdateTextRefresh);
        // The button's look follows the membership too: a member who comes back on the day they refreshed has no
        // refresh left, and a plain button would promise one.
        Listen(DiamondMembershipController::activeDiamondMenbershipEvent,
               &DiamondMembershipShopView::UpdateRefreshLook);
    }

    void OnEnable() override {
        OnRenewShop();
        // The time to midnight is the calendar's, which the raw clock tells, as the day's roll-over does.
        const TimeSpan left = GameUtils::EndOfDay(Clock::Now()) - Clock::Now();
        OnUpdateDailyTimer(left);
        // Locked rows stay out of sight until their rule holds; once shown they stay.
        for (const auto& cell : m_specialItems) {
            if (!cell->node().active() && cell->Config().IsUnlocked()) cell->node().Show();
        }
        for (const auto& cell : m_regularIItems) {
            if (!cell->node().active() && cell->Config().IsUnlocked()) cell->node().Show();
        }
        ListenWhileEnabled(GameController::updateDailyTimerEvent, &DiamondMembershipShopView::OnUpdateDailyTimer);
        // No layout pass is forced here: the cells just shown are laid out at the end of this frame, before drawing.
    }

private:
    void OnUpdateDailyTimer(TimeSpan left) {
        m_timeDailyText->SetText(ReplaceAll(m_periodPattern, "{time}", GameUtils::TimeToString(left.totalSeconds())));
    }

    void OnRenewShop() {
        UpdateRefreshLook();
        UpdateTextRefresh();
    }

    void UpdateRefreshLook() {
        // The engine greys an image itself, so there is no grey material (`m_grayMaterial`) to hand the button.
        const bool member = DiamondMembershipModel::HasDiamondMembership();
        m_buttonRefresh->SetGrey(member && DiamondMembershipModel::dailyRefreshed() > 0);
    }

    void UpdateTextRefresh() {
        const bool member = DiamondMembershipModel::HasDiamondMembership();
        const bool refreshed = DiamondMembershipModel::dailyRefreshed() > 0;
        m_refreshText->node().parent()->SetActive(!(member && refreshed));
        m_refreshText->SetText(!member ? "<sprite name=\"icon_diamond\">" : refreshed ? "0" : "1");
    }

    void RefreshOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (DiamondMembershipModel::CanRefresh()) {
            DiamondMembershipController::RefreshShop();
        } else if (!DiamondMembershipModel::HasDiamondMembership()) {
            GameController::OpenSecondZonePopup(SecondZonePopupType::DiamondMembershipSuggestion, false);
        }
    }

    Ref<Label> m_timeDailyText;
    Ref<Label> m_refreshText;
    Ref<Image> m_buttonRefresh;
    Template m_specialTemplate;
    Template m_regularTemplate;
    Ref<Node> m_specialContainer;
    Ref<Node> m_regularContainer;
    std::vector<Ref<DiamondMembershipShopSpecialItemUI>> m_specialItems;
    std::vector<Ref<DiamondMembershipShopItemUI>> m_regularIItems;
    std::string m_periodPattern;
};

REGISTER_COMPONENT(DiamondMembershipShopView);
