#include <cmath>

#include "castle/cards/castle_controller.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/unlock_condition.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_controller.h"
#include "modes/core/mode_controller.h"
#include "rewards/reward_grant.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"

namespace {

constexpr int CARD_TICKET_FIRST = 21;
constexpr int CARD_TICKET_LAST = 23;
constexpr int GEMS = 101;

}  // namespace

// The VIP crest of the battle screen: grey until the membership runs, a countdown while it does, and the one who
// pays its daily list.
class VipSweepView : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_holder, m_iconVip);
        BIND_ACTIONS(VipSweepOnclick);
    }

    // No destroyed step of its own: the two subscriptions made here end as the view is destroyed, which is all that
    // step would do.
    void OnCreate() override {
        UnlockCondition::OnCreate();
        Listen(VipSweepController::renewVipSweepEvent, &VipSweepView::OnRenewDailyBonuses);
        Listen(VipSweepController::updateVipSweepEvent, &VipSweepView::OnUpdateVipSweep);
        UpdateUI();
    }

private:
    void OnCompleteQuest() override { UpdateUI(); }
    void OnCompleteDifficulty() override { UpdateUI(); }

    void UpdateUI() {
        const bool shown = unlock();
        m_holder->SetActive(shown);
        if (!shown) return;
        const bool running = VipSweepModel::hasBoughtVipSweep();
        // The engine greys an image of itself, so the crest keeps no grey material (`m_grayMaterial`).
        m_iconVip->SetGrey(!running);
        if (running) {
            m_timeRoutine.Stop();
            m_timeRoutine = StartRoutine(ITimer());
        }
    }

    Routine ITimer() {
        if (!VipSweepModel::hasBoughtVipSweep()) co_return;
        for (int64_t seconds = VipSweepModel::SecondsLeft(); seconds > 0; --seconds) {
            VipSweepController::UpdateCustomTimer(TimeSpan::FromSeconds(static_cast<double>(seconds)));
            co_await RealSeconds(1);
        }
    }

    void OnUpdateVipSweep() {
        if (!VipSweepModel::hasBoughtVipSweep()) return;
        UpdateUI();
        GameController::ShowResourceReward(ResourceRewardType::VipSweep,
                                           VipSweepModel::config->GetTitleLanguage(KeyTitleVipSweep::ConstVIPMembership,
                                                                                   VipSweepConstant::TITLE_VIP_SWEEP),
                                           [] { VipSweepController::RenewVipSweep(); }, {});
    }

    void OnRenewDailyBonuses() {
        if (!VipSweepModel::hasBoughtVipSweep() || VipSweepModel::hasClaimVipSweep()) return;
        const SweepDailyBonus& bonus = VipSweepModel::config->dailyBonus;

        std::vector<MaterialReward> cells;
        for (const SweepRewardData& entry : bonus.dailyBonuses) {
            const int type = entry.ResourceId();
            cells.push_back({.box = entry.iconFrame, .icon = entry.icon, .amount = entry.amount});
            if (type >= CARD_TICKET_FIRST && type <= CARD_TICKET_LAST) {
                CastleController::UpdateCardTicket(static_cast<FlipCardMode>(type - CARD_TICKET_FIRST), entry.amount);
            } else if (type == GEMS) {
                GameController::UpdateTotalGem(entry.amount);
                TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_GEM, entry.amount,
                                                            CostCenterItemSource::iap_VIPpack_daily);
            } else {
                GameController::UpdateResource(static_cast<ResourceType>(type), entry.amount, true);
            }
        }
        GameController::ShowResourceReward(
            ResourceRewardType::Materials,
            VipSweepModel::config->GetTitleLanguage(KeyTitleVipSweep::ConstVIPMembership,
                                                    VipSweepConstant::TITLE_VIP_SWEEP),
            [] {
                for (const SweepRewardData& entry : VipSweepModel::config->dailyBonus.dailyBonuses) {
                    const int type = entry.ResourceId();
                    GameController::UpdateResourceUI(static_cast<ResourceType>(type), {0, 0}, std::nullopt,
                                                     type == GEMS ? 0 : entry.amount, {},
                                                     CurrencyEffectPosition::Zone2);
                }
                if (IAPManager::tempFirstPurchase) CharacterController::ShowFirstPurchase();
            },
            cells);
        VipSweepModel::UpdateDailyBonuses(bonus.summonTalismanQuantity);
        ModeController::UpdateModeVipSweep(PlayMode::Legion, bonus.legionFreeRefresh);
        // What the list paid goes to the device with its paid mark in this frame's one write: written apart, a quit
        // between them would pay the day again or lose what it paid.
        RewardGrant::SaveWithThisFrame();
    }

    void VipSweepOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_VIP_SWEEP);
    }

    Ref<Node> m_holder;
    Ref<Image> m_iconVip;
    RoutineHandle m_timeRoutine;
};

REGISTER_COMPONENT(VipSweepView);
