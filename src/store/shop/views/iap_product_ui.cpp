#include "store/shop/views/iap_product_ui.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/base/lookup.h"
#include "engine/base/strings.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/widgets.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"

REGISTER_COMPONENT(IAPProductUI);

void IAPProductUI::Bind(Binder& bind) {
    BIND(m_unlock, m_otherPackCondition, m_buttonSprites, m_button, m_price, m_picture);
    // A card may leave out any of these.
    bind.Optional("m_remainProductText", m_remainProductText);
    bind.Optional("m_contents", m_contents);
    bind.Optional("m_cellSample", m_cellSample);
    bind.Optional("m_contentsMargin", m_contentsMargin);
    BIND_ACTIONS(BuyOnClick);
}

void IAPProductUI::Init(const std::string& productId, SellerFactory seller) {
    m_productID = productId;
    m_seller = std::move(seller);
    // Bound again, the card starts from an empty allowance: a pack without one must not keep the used-up count of
    // the pack it showed before, which would refuse its taps.
    m_boughtProductInPeriodic = 0;
    m_isMaxBought = false;
    m_product = Products::Find(productId);
    // A card bound with an empty id, or one the table lacks, has no pack: its picture, price and contents would be
    // read from none.
    if (m_product) {
        m_periodicType = m_product->period;
        m_maxProductPerDuration = m_product->maximum;
        m_picture->SetSprite(m_product->picture());
        m_price->SetText(LocalizedText{"STORE_PRICE", {{"value", m_product->price}}}.Get());
        // The cards share their layouts, so the title comes from the pack's record, in place of the text a layout of
        // the card's own would hold; a pack with an allowance rewrites it below. Its "/0/" goes, or a pack sold
        // without an allowance ("Season Hero /0/") would show the bare placeholder.
        if (m_remainProductText) {
            const std::string name = GameUtils::GetLocalizedStringByKey(m_product->name);
            m_remainProductText->SetText(std::string(Trim(ReplaceAll(name, "/0/", ""))));
        }
        ShowContents();
    }
    UpdatePeriodic();

    // A card may be bound again to another pack; it listens once, or each bind would add listeners of its own:
    // the season hero card, bound anew at every pick, would pile them up for as long as its page lives.
    if (!std::exchange(m_listening, true)) {
        Listen(GameController::stageCompleteEvent, &IAPProductUI::OnCompleteDifficulty);
        Listen(GameController::questCompletedEvent, &IAPProductUI::OnCompleteQuest);
        if (!m_otherPackCondition.empty()) {
            Listen(IAPManager::updateProductBoughtEvent, &IAPProductUI::OnProductBought);
        }
    }

    // A remote row may move the card's rule, for good.
    const auto& overrides = RemoteConfig::iapConditionUnlockConfig.data;
    if (const IAPCondition* row = FindBy(overrides, &IAPCondition::productId, m_productID)) {
        m_unlock = {static_cast<UnlockConditionType>(row->conditionType), row->conditionValue};
    }
    UpdateUnlocked();
    UpdateVisibility();
}

void IAPProductUI::ShowContents() {
    // A card laid out without a line of contents, or without its cell, lists none: filling the one it lacks would
    // crash.
    if (!m_contents || !m_cellSample) return;
    m_contents->DestroyChildren();
    const bool first = m_product->IsFirstGrant();
    for (const Reward& reward : m_product->contents) {
        const RewardLook look = LookOf(reward, first);
        Node& cell = m_cellSample.Instantiate(*m_contents);
        // The icon keeps the cell's box, whatever the art's own size: at its own 128 it would cover the frame's rim,
        // on the tall card the cells beside it, and on the gem card the amount beside it; and a hero's portrait, drawn
        // at 256, would stand out of its cell even drawn at the scale that fits the others.
        cell.Find("icon")->Get<Image>()->SetSprite(look.icon);
        cell.Find("amount")->Get<Label>()->SetText(look.amount);
    }
    FitContents();
}

void IAPProductUI::FitContents() {
    // A card that sets no margin keeps its contents at their own size: fitted to its edge, a line laid out to run
    // past it would be shrunk.
    if (m_contentsMargin < 0) return;
    // A long line of contents shrinks to end where the card keeps its margin, rather than run past its edge.
    const LayoutGroup* line = m_contents->Get<LayoutGroup>();
    int count = 0;
    float width = 0;
    for (int i = 0; i < m_contents->childCount(); ++i) {
        const Node& cell = m_contents->child(i);
        // The cells of the pack shown before stay until the frame ends, and hidden ones take no room: counted, they
        // would shrink the line as if it held them.
        if (cell.doomed() || !cell.active()) continue;
        width += cell.size().x;
        ++count;
    }
    if (line && count > 1) width += line->gap().x * static_cast<float>(count - 1);
    const float room = node().size().x - m_contents->anchoredPosition().x - m_contentsMargin;
    // An empty line keeps its size: the room over no width would scale it without end.
    m_contents->SetScale(width > room && width > 0 ? room / width : 1.0f);
}

void IAPProductUI::UpdatePeriodic() {
    if (m_periodicType == PeriodicType::None || !m_remainProductText || m_productID.empty()) return;
    // An id the table lacks has no title to fill: reading it would dereference no pack.
    if (!m_product) return;

    switch (m_periodicType) {
        case PeriodicType::Daily: m_boughtProductInPeriodic = IAPManager::GetDailyBoughtProduct(m_productID); break;
        case PeriodicType::Weekly: m_boughtProductInPeriodic = IAPManager::GetWeeklyBoughtProduct(m_productID); break;
        case PeriodicType::Monthly: m_boughtProductInPeriodic = IAPManager::GetMonthlyBoughtProduct(m_productID); break;
        case PeriodicType::Once: m_boughtProductInPeriodic = IAPManager::GetOnceProductBought(m_productID); break;
        case PeriodicType::None: break;
    }
    m_isMaxBought = m_boughtProductInPeriodic >= m_maxProductPerDuration;

    const std::string allowance = fmt::format("({}/{})", m_boughtProductInPeriodic, m_maxProductPerDuration);
    m_remainProductText->SetText(ReplaceAll(GameUtils::GetLocalizedValueByKey(m_product->title), "/0/", allowance));

    UpdateVisibility();
    if (m_onceBought) return;
    UpdateButtonSprite(m_isMaxBought ? 0 : 1);
    m_button->SetInteractable(!m_isMaxBought);
    // Listened to anew on each pass: without the stop, each bind of a card bound again (the season hero card is,
    // at every pick) would add a listener, and every renewal would run this pass once more per bind.
    StopListening(IAPManager::updatePeriodicPackBoughtEvent);
    Listen(IAPManager::updatePeriodicPackBoughtEvent, &IAPProductUI::OnRenew);
}

void IAPProductUI::UpdateButtonSprite(int spriteIndex) {
    // A card with fewer looks than the index keeps the one it has.
    if (spriteIndex >= std::ssize(m_buttonSprites)) return;
    // Every card's button is drawn by its picture.
    m_button->image()->SetSprite(m_buttonSprites[spriteIndex]);
}

void IAPProductUI::BuyOnClick() {
    // An unbound card, or one its rule hides, sells nothing; a used-up allowance takes no taps. Offers call this from
    // buy buttons of their own, which the allowance does not disable: they would sell past it, or a hidden pack.
    if (m_productID.empty() || m_isMaxBought || !isShown()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    IAPManager::RequestPurchase(m_productID, m_seller ? m_seller() : PackSeller{});
}

void IAPProductUI::UpdateUnlocked() {
    m_unlocked = GameUtils::CheckUnlocked(m_unlock.conditionType, m_unlock.conditionValue);
    if (!m_otherPackCondition.empty()) {
        m_unlocked = m_unlocked && Contains(IAPManager::productBought(), m_otherPackCondition);
    }
}

void IAPProductUI::UpdateVisibility() {
    m_onceBought = m_periodicType == PeriodicType::Once && m_isMaxBought;
    // No layout pass is forced when the card shows: its page is laid out at the end of this frame, before drawing.
    node().SetActive(isShown());
}

void IAPProductUI::OnCompleteDifficulty() {
    if (m_unlocked) return;
    UpdateUnlocked();
    UpdateVisibility();
}

void IAPProductUI::OnCompleteQuest() {
    OnCompleteDifficulty();
}

void IAPProductUI::OnProductBought(const std::string& productId) {
    if (productId != m_otherPackCondition) return;
    UpdateUnlocked();
    UpdateVisibility();
}

void IAPProductUI::OnRenew(PeriodicType periodicType) {
    if (periodicType != m_periodicType) return;
    StopListening(IAPManager::updatePeriodicPackBoughtEvent);
    UpdatePeriodic();
}
