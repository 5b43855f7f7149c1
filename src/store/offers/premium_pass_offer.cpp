#include <fmt/format.h>

#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "store/offers/iap_suggestion_popup.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

// The premium track of the open battle pass season for sale: the premium pass and the premium pass plus, each
// greyed once owned. A pack bought here opens the track of the season on show and adds its levels; the offer stays
// open.
class PremiumPassPackSuggestion : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_productPremimuPass, m_productPremimuPassPlus, m_textPremium, m_textPremiumPlus, m_objects,
             m_effectContainer);
        BIND_ACTIONS(BuyPremiumPassOnclick, BuyPremiumPassPlusOnclick, CloseOnClick, OnAndroidBack);
    }

    void OnStart() override {
        const auto seller = [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; };
        m_productPremimuPass->Init(IAPManager::PRODUCT_PREMIUM_PASS, seller);
        m_productPremimuPassPlus->Init(IAPManager::PRODUCT_PREMIUM_PASS_PLUS, seller);
        Listen(GameController::suggestIAPEvent, &PremiumPassPackSuggestion::OnSuggestIAP);
        Listen(BattlePassController::updatePremiumPackEvent, &PremiumPassPackSuggestion::OnUpdatePremiumPack);
        m_panel->Hide();
    }

    void OnDestroy() override {
        // Destroyed while shown, the offer must not leave the pass screen waiting for it to close.
        if (m_shown) BattlePassModel::hasProgressBoughtPremium = false;
    }

private:
    void OnSuggestIAP(const std::string& data) {
        if (data != IAPSuggestionName::PRODUCT_PREMIUM_PASS) return;
        Show();
        // Nothing is sold without a season on show.
        if (m_battlePassId.empty()) {
            Hide();
            return;
        }
        UpdateUI();
    }

    void Show() {
        UIStackManager::AddPopup(this);
        m_shown = true;
        m_battlePassId = BattlePassModel::currentBattlePassId;
        BattlePassModel::hasProgressBoughtPremium = true;
        m_panel->Show();
        m_scaleRoutine.Stop();
        m_scaleRoutine = StartRoutine(IScaleObjects(true));
    }

    void Hide() {
        m_shown = false;
        UIStackManager::RemovePopup(this);
        m_battlePassId.clear();
        BattlePassModel::hasProgressBoughtPremium = false;
        m_canClose = false;
        m_scaleRoutine.Stop();
        m_scaleRoutine = StartRoutine(IScaleObjects(false));
    }

    // The offer may close once the last part is in.
    Routine IScaleObjects(bool scaleUp) {
        co_await IAPSuggestionPopup::ScaleParts(m_objects, scaleUp, false);
        if (scaleUp) {
            m_canClose = true;
        } else {
            m_panel->Hide();
        }
    }

    static void ButtonStatus(IAPProductUI& card, bool owned) {
        // Every pack card is laid out with its buy button.
        Button* button = card.node().Find("buy")->Get<Button>();
        button->SetInteractable(!owned);
        // The image's own grey stands for a grey material (`m_grayScale`).
        button->image()->SetGrey(owned);
    }

    void UpdateUI() {
        PremiumFlags flags;
        BattlePassModel::GetBoughtPremiumBattlePass(m_battlePassId, flags);
        const auto [premium, premiumPlus] = flags;
        ButtonStatus(*m_productPremimuPass, premium);
        ButtonStatus(*m_productPremimuPassPlus, premiumPlus);
        // The labels carry the season's hero in front of their first text.
        const RewardBattlePass* hero = BattlePassModel::GetCharacterWithBattlePass(m_battlePassId);
        if (m_pricePremium.empty()) m_pricePremium = m_textPremium->text();
        if (m_pricePremiumPlus.empty()) m_pricePremiumPlus = m_textPremiumPlus->text();
        // A season the table does not hold has no hero: reading it would crash the game.
        const std::string icon = hero ? fmt::format("<sprite name=\"{}\"> ", hero->rewardIcon) : "";
        m_textPremium->SetText(icon + m_pricePremium);
        m_textPremiumPlus->SetText(icon + m_pricePremiumPlus);
    }

    void OnUpdatePremiumPack(const std::string& id) {
        if (id == m_battlePassId) UpdateUI();
    }

    // The plus pack's goods fly from the offer to its corner; the track itself is the pack's own line. The store's
    // grant pays the pack through this seller, so the offer has no granted-pack handler of its own.
    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = Ref<Node>(&node());
        for (const ResourceType resource : {ResourceType::Gem, ResourceType::EXPShard, ResourceType::Tear,
                                            ResourceType::HeartGem, ResourceType::Clockwork}) {
            seller.options.landing[resource] = m_effectContainer;
        }
        return seller;
    }

    void BuyPremiumPassOnclick() { m_productPremimuPass->BuyOnClick(); }
    void BuyPremiumPassPlusOnclick() { m_productPremimuPassPlus->BuyOnClick(); }

    void CloseOnClick() {
        if (!m_canClose) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Hide();
    }

    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel;
    Ref<IAPProductUI> m_productPremimuPass, m_productPremimuPassPlus;
    Ref<Label> m_textPremium, m_textPremiumPlus;
    std::string m_pricePremium, m_pricePremiumPlus;
    std::vector<Ref<Node>> m_objects;
    RoutineHandle m_scaleRoutine;
    bool m_canClose = false;
    Ref<Node> m_effectContainer;
    std::string m_battlePassId;
    bool m_shown = false;
};

REGISTER_COMPONENT(PremiumPassPackSuggestion);
