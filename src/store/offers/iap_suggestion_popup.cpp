#include "store/offers/iap_suggestion_popup.h"

#include "castle/cards/castle_controller.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

namespace {

constexpr float PART_SECONDS = 0.3f;
constexpr float PART_GAP_SECONDS = 0.1f;
constexpr float SETTLE_SECONDS = 0.2f;

}  // namespace

void IAPSuggestionPopup::Bind(Binder& bind) {
    BIND(m_panel, m_text, m_products);
    BIND_OPTIONAL(m_objects, m_cards, m_offerKey, m_shortageKey, m_scaleEveryPart, m_cardBoardEffects, m_gated,
                  m_conditionType, m_conditionValue, m_adCounter, m_adPlacement, m_adResource, m_adCardBonus,
                  m_maxAdPerDay, m_adBox, m_iconAd, m_textGet, m_adCardText, m_link, m_refreshLayout);
    BIND_ACTIONS(WatchAdOnClick, CloseOnClick, OnAndroidBack, LinkModeOnClick);
}

void IAPSuggestionPopup::OnCreate() {
    // Bound as far as both lists go: a layout naming more packs than cards, or more cards than packs, would read past
    // the shorter list.
    for (size_t i = 0; i < m_cards.size() && i < m_products.size(); ++i) {
        m_cards[i]->Init(m_products[i],
                         [self = Ref(this), id = m_products[i]] { return self ? self->Seller(id) : PackSeller{}; });
    }
    ListenForItsKey();
}

void IAPSuggestionPopup::ListenForItsKey() {
    Listen(GameController::suggestIAPEvent, &IAPSuggestionPopup::OnSuggestIAP);
}

void IAPSuggestionPopup::OnDestroy() {
    // Destroyed while shown, the offer would stay on the back stack and take the next back key.
    if (m_shown) UIStackManager::RemovePopup(this);
}

void IAPSuggestionPopup::OnSuggestIAP(const std::string& data) {
    if (OwnsKey(data)) Raise();
}

void IAPSuggestionPopup::Raise() {
    if (m_gated) {
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        if (!m_unlocked) return;
    }
    if (m_adCounter != OfferAdCounter::None) RefreshAdBox();
    m_text->SetText(ShortageText());
    UpdateUI();
    Show();
}

std::string IAPSuggestionPopup::ShortageText() const {
    return GameUtils::GetLocalizedStringByKey(m_shortageKey);
}

Saved<int>* IAPSuggestionPopup::AdCounter() const {
    switch (m_adCounter) {
        case OfferAdCounter::DailyBomb: return &MainModel::dailyBombAdWatched;
        case OfferAdCounter::DailyCard: return &MainModel::dailyCardAdWatched;
        case OfferAdCounter::WeeklyDrill: return &MainModel::weeklyDrillAdWatched;
        case OfferAdCounter::WeeklyTraitPoint: return &MainModel::weeklyTraitPointAdWatched;
        case OfferAdCounter::Character18: return &MainModel::character18AdWatched;
        case OfferAdCounter::None: break;
    }
    return nullptr;
}

void IAPSuggestionPopup::RefreshAdBox() {
    m_adWatchedToday = (*AdCounter())();
    const bool videosLeft = m_adWatchedToday < m_maxAdPerDay;
    m_adBox->SetActive(videosLeft);
    // The button's labels are set only for a box that shows: a box hidden for the day shows again only at a later
    // opening, which sets them then.
    if (!videosLeft) return;
    const bool removed = MainModel::removeAd();
    m_textGet->SetActive(removed);
    m_iconAd->SetActive(!removed);
    m_adCardText->SetText(fmt::format("x{}", m_adCardBonus));
}

void IAPSuggestionPopup::Show() {
    UIStackManager::AddPopup(this);
    m_panel->Show();
    RestartScale();
    // From here on a granted pack gets the offer's own steps after its pay (the seller reads this mark).
    m_shown = true;
}

void IAPSuggestionPopup::RestartScale() {
    m_scaleRoutine.Stop();
    m_scaleRoutine = StartRoutine(IScaleObjects(true));
}

void IAPSuggestionPopup::Hide() {
    // Hidden already (its link or video tapped while it closes), the offer would snap its parts back to full size and
    // scale them out a second time.
    if (!m_shown) return;
    UIStackManager::RemovePopup(this);
    m_canClose = false;
    m_scaleRoutine.Stop();
    m_scaleRoutine = StartRoutine(IScaleObjects(false));
    m_shown = false;
}

Routine IAPSuggestionPopup::ScaleParts(std::vector<Ref<Node>> parts, bool scaleUp, bool everyPart) {
    for (const Ref<Node>& part : parts) {
        part->SetScale(Vec2{scaleUp ? 0.0f : 1.0f});
        Tween::Kill(*part);
    }
    for (const Ref<Node>& part : parts) {
        if (!everyPart && !part->active()) continue;
        Tween::Scale(*part, scaleUp ? 1.0f : 0.0f, PART_SECONDS).Ease(scaleUp ? Ease::OutBack : Ease::InBack);
        if (scaleUp) co_await Seconds(PART_GAP_SECONDS);
    }
    co_await Seconds(SETTLE_SECONDS);
}

Routine IAPSuggestionPopup::IScaleObjects(bool scaleUp) {
    co_await ScaleParts(m_objects, scaleUp, m_scaleEveryPart);
    if (scaleUp) {
        m_canClose = true;
    } else {
        m_panel->Hide();
    }
    // Every layout that waits for the frame's pass is arranged now; the others have nothing new to arrange.
    if (m_refreshLayout) UiLayout::Flush();
}

// The store's grant pays the pack through the seller of the card that asked for it, so the offer has no
// `OnPurchaseResult` of its own.
PackSeller IAPSuggestionPopup::Seller(const std::string& productId) {
    PackSeller seller;
    seller.options.origin = Ref<Node>(&node());
    seller.options.landing = Landing(productId);
    seller.options.castleEffects = m_cardBoardEffects;
    // The offer's own steps after a grant are taken only while it is shown: a purchase that the store answers once
    // the offer has closed is paid and booked all the same, but the hero offer would otherwise scale its parts in
    // again behind the player's back and become closable while it is away.
    seller.paid = Guard([this](const std::string& id) {
        if (m_shown) AfterGrant(id);
    });
    return seller;
}

std::map<ResourceType, Ref<Node>> IAPSuggestionPopup::Landing(const std::string&) const {
    return {};
}

void IAPSuggestionPopup::BuyPack(std::string_view productId) {
    for (const Ref<IAPProductUI>& card : m_cards) {
        if (card->productId() == productId) return card->BuyOnClick();
    }
}

void IAPSuggestionPopup::WatchAdOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    AdsManager::ShowVideoReward(m_adPlacement, Guard([this] { PayAdBonus(); }), false);
}

void IAPSuggestionPopup::PayAdBonus() {
    switch (m_adResource) {
        case ResourceType::CardBombTicket: CastleController::UpdateCardTicket(FlipCardMode::Bomb, m_adCardBonus); break;
        case ResourceType::CardPickaxeTicket:
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, m_adCardBonus);
            break;
        case ResourceType::CardDrillTicket:
            CastleController::UpdateCardTicket(FlipCardMode::Drill, m_adCardBonus);
            break;
        default: GameController::UpdateResource(m_adResource, m_adCardBonus, true);
    }
    // The offers over the card board have the board play the effect, as they do for their packs.
    const Vec2 from = node().position();
    if (m_cardBoardEffects) {
        CastleController::UpdateEffectResource(from, {{m_adResource, m_adCardBonus}});
    } else {
        GameController::UpdateResourceUI(m_adResource, from, AdLanding(), m_adCardBonus, nullptr,
                                         CurrencyEffectPosition::Zone2);
    }
    Hide();
    ++m_adWatchedToday;
    AdCounter()->Set(m_adWatchedToday);
    m_adBox->SetActive(m_adWatchedToday < m_maxAdPerDay);
    // Written with this frame, with the video counted: a game stopped before the next save would lose the bonus.
    RewardGrant::SaveWithThisFrame();
}

void IAPSuggestionPopup::CloseOnClick() {
    if (!m_canClose) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Hide();
}

void IAPSuggestionPopup::LinkModeOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    switch (m_link) {
        case OfferLink::CastleCard: GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, true); break;
        case OfferLink::ResearchToCastleCard:
            GameController::CloseSecondZonePopup(SecondZonePopupType::Research, true);
            GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, true);
            break;
        case OfferLink::ModeSelection: GameController::FakePopupClick(PopupType::ModeSelection); break;
        case OfferLink::None: break;
    }
    Hide();
}
