/*
 * Sells toys on top of the shared summon banner and adds the two rules that are the toys' own:
 * what to offer a player whose pack is refused, and when a full toy store stops a summon. A pack
 * has to pass the base's check first and the store's room second, while a video is stopped here
 * only by a full store. A refusal ends in a purchase offer or in the warning panel, which this
 * class opens and closes itself.
 */
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "equipment/toys/toy_model.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "store/summon/summon_controller.h"
#include "store/summon/views/summon_banner.h"
#include "ui/popups/pop.h"

// The banner of toys: it takes heart gems, gives one toy for a video, and stops when no more toys can be kept.
class SummonToy : public SummonBanner {
public:
    SummonToy()
        : SummonBanner({.type = SummonType::Toy,
                        .currency = ResourceType::HeartGem,
                        .smallPack = {"SUMMON_TOY_1"},
                        .bigPack = {"SUMMON_TOY_10"},
                        .adPlacement = "WATCH_AD_SUMMON_TOY"}) {
        m_adDuration = 0;
    }

    void Bind(Binder& bind) override {
        SummonBanner::Bind(bind);
        BIND(m_heartGemDisplay, m_maxAmountWarning);
        BIND_ACTIONS(ConfirmWarningOnClick);
    }

private:
    static constexpr float WARNING_SECONDS = 0.3f;
    static constexpr int OFFERS_PER_PERIOD = 2;

    void OnCreate() override {
        // Needs m_maxAmountWarning to be bound already; showing and confirming the warning both
        // dereference the panel found here.
        m_maxAmountWarningPanel = m_maxAmountWarning->Find("panel");
        SummonBanner::OnCreate();
    }

    bool CentersResult(int) const override { return true; }
    int AdAmount() const override { return 1; }

    // One toy a video, counted straight with the core.
    void GrantAdSummon() override {
        BuyItems(1, /*allowContinueSummon=*/true);
        // One video gives one toy, so count and amount both rise by 1, in line with AdAmount.
        GameController::UpdateSummonWithAdCount(SummonType::Toy, 1);
        GameController::UpdateSummonWithAdAmount(SummonType::Toy, 1);
    }

    void Refresh() override {
        SummonBanner::Refresh();
        m_heartGemDisplay->SetActive(m_unlocked);
    }

    void BuySmallPack() override {
        const bool bought = BuyPack(m_smallPrice, m_smallAmount, m_kind.smallPack);
        // Only a small pack that was really bought sets the first-summon status, and only while it
        // is unset.
        if (bought && !ToyModel::GetFirstSummonToyStatus()) ToyModel::UpdateFirstSummonToyStatus();
    }

    bool AllowsPack(bool affordable) override {
        // The base's refusal comes first, so a player it turns away sees an offer even when the
        // store is full.
        if (!SummonBanner::AllowsPack(affordable)) {
            ShowIAPSuggestion();
            return false;
        }
        if (!SummonController::IsToyStoreFull()) return true;
        ShowMaxAmountWarning();
        return false;
    }

    void AdOnClick() override {
        const bool hasAdRemain = SummonController::GetAdsLeft(SummonType::Toy) > 0;
        // With no video left the tap goes to the base, whether the store is full or not.
        if (hasAdRemain && SummonController::IsToyStoreFull()) return ShowMaxAmountWarning();
        SummonBanner::AdOnClick();
    }

    static void ShowIAPSuggestion() {
        // The monthly product is offered until it has been bought twice, then the weekly one.
        // Counts of 2 and 1 offer the weekly product; 2 and 2 offer nothing.
        if (IAPManager::GetMonthlyBoughtProduct(IAPManager::PRODUCT_ACCESSORY_MONTHLY_1) < OFFERS_PER_PERIOD) {
            GameController::SuggestIAP(IAPSuggestionName::PRODUCT_MONTHLY_ACCESSORY);
        } else if (IAPManager::GetWeeklyBoughtProduct(IAPManager::PRODUCT_ACCESSORY_WEEKLY_1) < OFFERS_PER_PERIOD) {
            GameController::SuggestIAP(IAPSuggestionName::PRODUCT_WEEKLY_ACCESSORY);
        }
    }

    void ShowMaxAmountWarning() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        m_maxAmountWarning->Show();
        // A tween still running on the panel would fight the new one over its scale.
        Tween::Kill(*m_maxAmountWarningPanel);
        m_maxAmountWarningPanel->SetScale(0);
        Tween::Scale(*m_maxAmountWarningPanel, 1, WARNING_SECONDS).Ease(Ease::OutBack);
    }

    void ConfirmWarningOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Pop::Out(*m_maxAmountWarning, *m_maxAmountWarningPanel, WARNING_SECONDS);
    }

    Ref<Node> m_heartGemDisplay;
    Ref<Node> m_maxAmountWarning;
    // The warning's child "panel", the part that scales.
    Ref<Node> m_maxAmountWarningPanel;
};
REGISTER_COMPONENT(SummonToy);
