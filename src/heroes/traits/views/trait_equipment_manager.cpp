#include "heroes/traits/views/trait_equipment_manager.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/views/popup_character_equipment.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/offers/iap_suggestion_name.h"

REGISTER_COMPONENT(TraitEquipmentManager);

namespace {

constexpr const char* TRAIT_OFFER = IAPSuggestionName::PRODUCT_WEEKLY_TRAIT;
constexpr int FRAMES_BETWEEN_AUTO_ROLLS = 2;
constexpr float PANEL_SECONDS = 0.3f;
constexpr float SET_PANEL_DELAY = 0.3f;

}  // namespace

void TraitEquipmentManager::Bind(Binder& bind) {
    BIND(m_baseCost, m_popupCharacterEquipment, m_changeCostText, m_autoChangeWarning, m_traitSetDisplay,
         m_traitInforDisplay, m_traitItems, m_buttonChangeImage, m_buttonAutoImage, m_buttonStopAuto, m_buttonSprites,
         m_audioChange, m_audioChangeTick, m_audioAutoChangeComplete);
    BIND_ACTIONS(ChangeOnClick, AutoChangeOnClick, ConfirmAutoChangeOnClick, StopAutoChangeOnClick, TraitSetOnClick,
                 TraitInforOnClick, RefuseAutoChangeOnClick, ClostTraitSetOnClick, CloseTraitInforOnClick);
}

void TraitEquipmentManager::OnEnable() {
    TrackingManager::Impression("TRAIT");
    SetChanging(false);
    UpdatePrice();
    UpdateChangeableTrait();
    UpdateButtons();

    ListenWhileEnabled(TraitController::updateCurrentTraitEvent, [this](int, bool isAuto) {
        if (!isAuto) SetChanging(false);
    });
    ListenWhileEnabled(TraitController::claimRareTraitEvent, &TraitEquipmentManager::OnClaimRareTrait);
    ListenWhileEnabled(TraitController::activateTraitLockEvent, [this] {
        UpdateChangeableTrait();
        UpdatePrice();
        UpdateButtons();
    });
    ListenWhileEnabled(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::TraitPoint) UpdateButtons();
    });
}

// Flips and celebrations end with the tab, so nothing else would ever give the bottom bar back.
void TraitEquipmentManager::OnDisable() {
    // With no roll or celebration running the bottom bar is already given back, and there is no run to stop: stopping
    // anyway would only tell the popup once more that the tab may close.
    if (canCloseTraitTab()) return;
    m_claimingRareTrait = false;
    StopAutoChangeOnClick();
}

bool TraitEquipmentManager::hasEnoughTraitPoint() const {
    return MainModel::GetResource(ResourceType::TraitPoint) >= m_changeCost;
}

void TraitEquipmentManager::UpdatePrice() {
    m_changeCost = m_baseCost + TraitModel::TraitLockedAmount() * m_baseCost;
    m_changeCostText->SetText(fmt::format("<sprite name=\"item_bull\"> {}", m_changeCost));
}

void TraitEquipmentManager::UpdateChangeableTrait() {
    m_hasChangeableTrait = false;
    for (int slot = 0; slot < std::ssize(m_traitItems); ++slot) {
        if (!TraitModel::IsTraitLocked(slot)) m_hasChangeableTrait = true;
    }
}

void TraitEquipmentManager::UpdateButtons() {
    const SpriteName& sprite = m_buttonSprites.at(hasEnoughTraitPoint() && m_hasChangeableTrait);
    m_buttonChangeImage->SetSprite(sprite);
    m_buttonAutoImage->SetSprite(sprite);
}

void TraitEquipmentManager::SetChanging(bool changing) {
    m_changingTrait = changing;
    TraitController::ActivateTraitTabCloseable(canCloseTraitTab());
}

// A celebration starts only from a roll, and in automatic rolling the cycle that rolled the rare trait ends the run
// itself, so the start has no run left to stop.
void TraitEquipmentManager::OnClaimRareTrait(bool start) {
    m_claimingRareTrait = start;
    TraitController::ActivateTraitTabCloseable(canCloseTraitTab());
}

bool TraitEquipmentManager::RequestChange() {
    if (canChange()) return true;
    if (!hasEnoughTraitPoint()) GameController::SuggestIAP(TRAIT_OFFER);
    return false;
}

TraitItem::Outcome TraitEquipmentManager::ChangeAll(bool useEffect) {
    TraitItem::Outcome any;
    for (const Ref<TraitItem>& item : m_traitItems) {
        const TraitItem::Outcome outcome = item->ChangeTrait(useEffect);
        any.changed |= outcome.changed;
        any.rare |= outcome.rare;
    }
    return any;
}

void TraitEquipmentManager::Pay(const SoundName& sound) {
    SoundManager::PlaySound(sound);
    GameController::UpdateResource(ResourceType::TraitPoint, -m_changeCost, true);
}

void TraitEquipmentManager::ChangeOnClick() {
    if (!RequestChange()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const TraitItem::Outcome outcome = ChangeAll(true);
    if (!outcome.changed) return;
    if (!outcome.rare) SetChanging(true);
    Pay(m_audioChange);
}

void TraitEquipmentManager::AutoChangeOnClick() {
    if (!RequestChange()) return;
    OpenPanel(*m_autoChangeWarning);
    GrowIn(*m_autoChangeWarning, 0);
}

void TraitEquipmentManager::ConfirmAutoChangeOnClick() {
    ClosePanel();
    m_autoChangeCoroutine.Stop();
    m_autoChangeCoroutine = StartRoutine(IAutoChange());
}

Routine TraitEquipmentManager::IAutoChange() {
    SetChanging(true);
    while (hasEnoughTraitPoint()) {
        ShowStopButton(true);
        const TraitItem::Outcome outcome = ChangeAll(false);
        if (outcome.changed) Pay(m_audioChangeTick);
        if (outcome.rare) {
            SoundManager::PlaySound(m_audioAutoChangeComplete);
            for (const Ref<TraitItem>& item : m_traitItems) item->StopAuto();
            SetChanging(false);
            ShowStopButton(false);
            // Every roll of the run wrote the slots and set levels as it placed its trait, so the end has none
            // left to write.
            co_return;
        }
        co_await Frames(FRAMES_BETWEEN_AUTO_ROLLS);
    }
    // The slots and set levels were written with each roll's placement.
    for (const Ref<TraitItem>& item : m_traitItems) item->StopAuto();
    SetChanging(false);
    GameController::SuggestIAP(TRAIT_OFFER);
    ShowStopButton(false);
}

void TraitEquipmentManager::StopAutoChangeOnClick() {
    m_autoChangeCoroutine.Stop();
    for (const Ref<TraitItem>& item : m_traitItems) item->StopAuto();
    ShowStopButton(false);
    SetChanging(false);
    // Each roll of the run wrote the slots and set levels as it placed its trait, so the stop has none left to write.
}

// The button going away is hidden before the other one shows.
void TraitEquipmentManager::ShowStopButton(bool show) {
    if (show) {
        m_buttonAutoImage->SetActive(false);
        m_buttonStopAuto->SetActive(true);
    } else {
        m_buttonStopAuto->SetActive(false);
        m_buttonAutoImage->SetActive(true);
    }
}

void TraitEquipmentManager::TraitSetOnClick() {
    OpenPanel(*m_traitSetDisplay);
    GrowIn(*m_traitSetDisplay, SET_PANEL_DELAY);
}

// Shown by the caller, then set to nothing and grown to full size.
void TraitEquipmentManager::GrowIn(Node& panel, float delay) {
    // A growth left running by a quick close and reopen would bring the panel to full size during the delay, and it
    // would then jump back to nothing.
    Tween::Kill(panel);
    panel.SetScale(0);
    Tween::Scale(panel, 1, PANEL_SECONDS).Ease(Ease::OutBack).Delay(delay);
}

void TraitEquipmentManager::TraitInforOnClick() {
    OpenPanel(*m_traitInforDisplay);
}

void TraitEquipmentManager::OpenPanel(Node& panel) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_popupCharacterEquipment->ActivateOtherPanel(true);
    panel.Show();
}

void TraitEquipmentManager::ClosePanel() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_popupCharacterEquipment->ActivateOtherPanel(false);
}
