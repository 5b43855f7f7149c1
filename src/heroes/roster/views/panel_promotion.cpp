/*
 * Runs the dialog that offers a hero's next promotion. Enabling it scales the panel in and
 * subscribes to coin, resource and promotion events; Init then picks the hero and the promotion
 * row that the prices, the button and the confirmation all read. Purse changes redraw the price
 * concerned and the button. A confirmed purchase closes the panel through the promotion event,
 * while the close button scales it out first.
 */
#include "heroes/roster/views/panel_promotion.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/hero_training.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "services/sound_manager.h"
#include "store/offers/iap_suggestion_name.h"

REGISTER_COMPONENT(PanelPromotion);

namespace {

constexpr float POP_SECONDS = 0.5f;

}  // namespace

void PanelPromotion::Bind(Binder& bind) {
    BIND(m_panel, m_skeleton, m_promotionNameText, m_coinCostText, m_tearCostText);
    BIND(m_increaseCharacterLevelText, m_increasePromoteOwnedEffectText);
    BIND(m_buttonConfirmPromote, m_buttonSprites, m_audioConfirmPromotion);
    BIND_ACTIONS(ConfirmPromoteOnClick, CloseOnClick, OnAndroidBack);
}

void PanelPromotion::OnEnable() {
    UIStackManager::AddPopup(this);
    // A promotion hides the panel without clearing this, and the panel shown again could then be shut halfway through
    // its scale-in.
    m_canClose = false;
    // Stops a tween left from the last showing, which would otherwise compete with the new one for
    // the panel's scale.
    m_scaleTweener.Kill();
    m_panel->SetScale(0);
    m_scaleTweener =
        Tween::Scale(m_panel, 1, POP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] { m_canClose = true; });

    Listen(GameController::updateTotalCoinEvent, &PanelPromotion::UpdateCoinPrice);
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        // Other resources do not enter the price, so their changes are ignored.
        if (type == ResourceType::Tear) UpdateTearPrice();
    });
    Listen(CharacterController::promoteCharacterEvent, [this] {
        // Killed before hiding, so that a scale-in or scale-out still running does not complete on
        // a panel already gone.
        m_scaleTweener.Kill();
        Hide();
    });
}

// Undoes OnEnable step by step. The subscriptions there are made with Listen at each enabling, so
// one added there needs its StopListening here, or it would outlive the showing.
void PanelPromotion::OnDisable() {
    UIStackManager::RemovePopup(this);
    StopListening(GameController::updateTotalCoinEvent);
    StopListening(GameController::updateResourceEvent);
    StopListening(CharacterController::promoteCharacterEvent);
}

// Keeps the hero by pointer, so the record has to outlive the panel's use of it. The rest of the
// class reads m_promotion unchecked and relies on the row found here.
void PanelPromotion::Init(const Character& character) {
    m_character = &character;
    HeroFigure::Idle(*m_skeleton, character);
    m_promotion = HeroTraining::NextPromotion(character);
    if (!m_promotion) return Hide();

    m_promotionNameText->SetText(character.characterName);

    const CharacterConfig& config = *CharacterModel::characterConfig;
    // The row below the target gives the level cap the hero has now. For a target of 3 that is row
    // 2's cap; for a first promotion there is no lower row to use, and the cap of an unpromoted
    // hero stands in.
    const CharacterPromotion* held = config.GetPromotion(m_promotion->promotionLevel - 1);
    GameUtils::SetIntLocalVariable(*m_increaseCharacterLevelText, "last-max",
                                   held ? held->maxCharacterLevel : config.unPromoteMaxLevel);
    GameUtils::SetIntLocalVariable(*m_increaseCharacterLevelText, "max", m_promotion->maxCharacterLevel);
    m_increasePromoteOwnedEffectText->SetText(
        ReplaceAll(GameUtils::GetLocalizedValueByKey("ENHANCE_PROMOTION_OWNED_EFFECT"), "/0/",
                   GameUtils::DoubleToString(m_promotion->GetBonusStats(character.rarity))));
    UpdatePrices();
}

void PanelPromotion::UpdatePrices() {
    const bool hasEnoughCoin = HeroTraining::HasCoinsFor(*m_promotion);
    const bool hasEnoughTear = HeroTraining::HasTearsFor(*m_promotion);
    HeroLook::ShowPrice(*m_coinCostText, GameUtils::DoubleToString(m_promotion->coin), hasEnoughCoin);
    HeroLook::ShowPrice(*m_tearCostText, GameUtils::DoubleToString(m_promotion->tear), hasEnoughTear);
    UpdateButton(hasEnoughCoin && hasEnoughTear);
}

// Redraws the coin label alone, but the button depends on both prices, so the Tears are asked
// about again too.
void PanelPromotion::UpdateCoinPrice() {
    const bool hasEnoughCoin = HeroTraining::HasCoinsFor(*m_promotion);
    HeroLook::ShowPrice(*m_coinCostText, GameUtils::DoubleToString(m_promotion->coin), hasEnoughCoin);
    UpdateButton(hasEnoughCoin && HeroTraining::HasTearsFor(*m_promotion));
}

void PanelPromotion::UpdateTearPrice() {
    const bool hasEnoughTear = HeroTraining::HasTearsFor(*m_promotion);
    HeroLook::ShowPrice(*m_tearCostText, GameUtils::DoubleToString(m_promotion->tear), hasEnoughTear);
    UpdateButton(HeroTraining::HasCoinsFor(*m_promotion) && hasEnoughTear);
}

void PanelPromotion::UpdateButton(bool affordable) {
    // The bool serves as the index: false takes sprite 0, true sprite 1. A list with fewer than
    // two sprites can make at() throw.
    m_buttonConfirmPromote->SetSprite(m_buttonSprites.at(affordable));
}

void PanelPromotion::ConfirmPromoteOnClick() {
    const bool hasEnoughCoin = HeroTraining::HasCoinsFor(*m_promotion);
    const bool hasEnoughTear = HeroTraining::HasTearsFor(*m_promotion);
    if (hasEnoughCoin && hasEnoughTear) {
        // Nothing is hidden here: the panel goes when promoteCharacterEvent arrives.
        HeroTraining::BuyPromotion(*m_character, [this] { SoundManager::PlaySound(m_audioConfirmPromotion); });
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Depends on Tears alone: a hero short of coins only gets the click sound, one short of both
    // also gets the suggestion.
    if (!hasEnoughTear) GameController::SuggestIAP(IAPSuggestionName::PRODUCT_PROMOTION_PACK);
}

void PanelPromotion::CloseOnClick() {
    // Reads and clears the flag in one step: a tap during the scale-in finds it still false, and a
    // second tap during the scale-out finds it already cleared, so the closing tween is not
    // restarted.
    if (!std::exchange(m_canClose, false)) return;
    m_scaleTweener.Kill();
    m_panel->SetScale(1);
    m_scaleTweener = Tween::Scale(m_panel, 0, POP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { Hide(); });
}
