#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

// The VIP membership for sale: what the pack hands over, what every day of it pays, and the time it still runs.
class VipSweepSuggestion : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_product, m_containerIssued, m_issuedSample, m_containerDaily, m_dailyBonusSample, m_items,
             m_titleMembershipText, m_timeRemainingText, m_appliedText, m_textMining, m_textRefresh, m_textRingLevel,
             m_issuedObject, m_buttonBuy, m_applyText, m_frameTimer);
        BIND_ACTIONS(BuyOnClick, CloseOnClick, OnAndroidBack);
    }

    void OnEnable() override {
        m_constTimeRemaining = Title(KeyTitleVipSweep::ConstTimeRemaining, "Time Remaining: {time}");
    }

    void OnStart() override {
        m_product->Init(IAPManager::PRODUCT_VIP_SWEEP,
                        [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; });
        Listen(GameController::suggestIAPEvent, &VipSweepSuggestion::OnSuggestIAP);
        Listen(VipSweepController::updateVipSweepEvent, &VipSweepSuggestion::UpdateUI);
        Listen(VipSweepController::updateCustomTimerEvent, &VipSweepSuggestion::OnTimer);
        m_panel->Hide();
        InitUI();
        UpdateUI();
    }

    void OnDestroy() override {
        // Destroyed while shown, the offer must not hold the tutorial's hints back for good.
        if (m_shown) MainModel::hasIAPSuggestionDisplayed = false;
    }

private:
    static constexpr float ITEM_SECONDS = 0.35f;
    static constexpr float ITEM_GAP_SECONDS = 0.1f;
    static constexpr float BADGE_PADDING = 40;

    static std::string Title(KeyTitleVipSweep key, const char* fallback) {
        return VipSweepModel::config->GetTitleLanguage(key, fallback);
    }

    static void FillCells(Node& container, const Template& sample, const std::vector<SweepRewardData>& rows) {
        container.DestroyChildren();
        for (const SweepRewardData& row : rows) {
            Node& cell = sample.Instantiate(container);
            // A copy comes out shown already, so this show changes nothing.
            cell.Show();
            cell.Get<Image>()->SetSprite(row.iconFrame);
            Image& icon = *cell.FindDescendant("icon")->Get<Image>();
            icon.SetSprite(row.icon);
            icon.SetNativeSize();
            cell.FindDescendant("value")->Get<Label>()->SetText(fmt::format("x{}", row.amount));
        }
    }

    void InitUI() {
        const VipSweepConfig& config = *VipSweepModel::config;
        FillCells(*m_containerIssued, m_issuedSample, config.sweepRewardDatas);
        FillCells(*m_containerDaily, m_dailyBonusSample, config.dailyBonus.dailyBonuses);
        const auto line = [](KeyTitleVipSweep key, const char* fallback, const std::string& value) {
            // The shipped texts name their value; the built-in ones number it.
            return ReplaceAll(ReplaceAll(Title(key, fallback), "{0}", value), "{value}", value);
        };
        m_textMining->SetText(line(KeyTitleVipSweep::ConstMining,
                                   "<color=#AEFF69>{0}%</color> more Stone Pickaxes when flipping cards",
                                   fmt::format("{:g}", config.dailyBonus.bonusMining)));
        m_textRefresh->SetText(line(KeyTitleVipSweep::ConstRefresh, "Free Refresh +{0}",
                                    std::to_string(config.dailyBonus.legionFreeRefresh)));
        m_textRingLevel->SetText(line(KeyTitleVipSweep::ConstRingLevel, "Ring Level <color=#AEFF69>+{0}</color>",
                                      std::to_string(config.dailyBonus.legionRingBonus.value)));
    }

    void UpdateUI() {
        const bool owned = VipSweepModel::hasBoughtVipSweep();
        m_issuedObject->SetActive(!owned);
        m_buttonBuy->SetActive(!owned);
        m_applyText->SetActive(owned);
        m_frameTimer->SetActive(owned);
        m_applyText->SetScale(Vec2{1});
        const std::string title = Title(KeyTitleVipSweep::ConstVIPMembership, "VIP Membership");
        m_titleMembershipText->SetText(owned ? title : title + ": 28d");
        m_timeRemainingText->SetText("");
        RefreshApplied();
    }

    void RefreshApplied() {
        m_appliedText->SetText(Title(KeyTitleVipSweep::Applied, "Applied"));
        Node& box = m_appliedText->node();
        box.SetSizeDelta({m_appliedText->preferredWidth() + BADGE_PADDING, box.sizeDelta().y});
    }

    void OnTimer(TimeSpan left) {
        const std::string time = left.days() <= 0 ? fmt::format("{} h {} m", left.hours(), left.minutes())
                                                  : fmt::format("{} d {} h", left.days(), left.hours());
        m_timeRemainingText->SetText(ReplaceAll(m_constTimeRemaining, "{time}", time));
    }

    void OnSuggestIAP(const std::string& data) {
        if (data == IAPSuggestionName::PRODUCT_VIP_SWEEP) Show();
    }

    void Show() {
        MainModel::hasIAPSuggestionDisplayed = true;
        UIStackManager::AddPopup(this);
        m_shown = true;
        m_panel->Show();
        // Raised again while open, a second scale-in beside the first would pop the later items in out of turn.
        StopAllRoutines();
        StartRoutine(IScaleItem());
        RefreshApplied();
    }

    Routine IScaleItem() {
        for (const Ref<Node>& item : m_items) {
            Tween::Kill(*item);
            item->SetScale(Vec2{0});
        }
        for (const Ref<Node>& item : m_items) {
            if (!item->active()) continue;
            Tween::Scale(*item, 1, ITEM_SECONDS).Ease(Ease::OutBack);
            co_await Seconds(ITEM_GAP_SECONDS);
        }
    }

    void Hide() {
        m_shown = false;
        UIStackManager::RemovePopup(this);
        StopAllRoutines();
        m_panel->Hide();
        MainModel::hasIAPSuggestionDisplayed = false;
    }

    // Everything the pack hands over flies from the offer to its counter. The store's grant pays the pack through this
    // seller, so the offer has no granted-pack handler of its own.
    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = Ref<Node>(&node());
        // The membership's gems are not reported as income.
        seller.options.trackGems = false;
        return seller;
    }

    // Asks for the membership through its card: the click, and nothing asked while the card is hidden.
    void BuyOnClick() { m_product->BuyOnClick(); }

    // Closes at once, even while the items still scale in.
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Hide();
    }

    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel;
    Ref<IAPProductUI> m_product;
    Ref<Node> m_containerIssued;
    Template m_issuedSample;
    Ref<Node> m_containerDaily;
    Template m_dailyBonusSample;
    std::vector<Ref<Node>> m_items;
    Ref<Label> m_titleMembershipText, m_timeRemainingText, m_appliedText, m_textMining, m_textRefresh, m_textRingLevel;
    Ref<Node> m_issuedObject, m_buttonBuy, m_applyText, m_frameTimer;
    std::string m_constTimeRemaining = "Time Remaining: {time}";
    bool m_shown = false;
};
REGISTER_COMPONENT(VipSweepSuggestion);
