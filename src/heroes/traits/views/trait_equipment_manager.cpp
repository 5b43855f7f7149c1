#include "heroes/traits/views/trait_equipment_manager.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/views/popup_character_equipment.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/popups/pop.h"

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

    ListenWhileEnabled(TraitController::updateCurrentTraitEvent, [this](int, bool isAuto) {
        if (!isAuto) SetChanging(false);
    });
    ListenWhileEnabled(TraitController::claimRareTraitEvent, &TraitEquipmentManager::OnClaimRareTrait);
    ListenWhileEnabled(TraitController::activateTraitLockEvent, [this] { UpdatePrice(); });
    ListenWhileEnabled(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::TraitPoint) UpdateButtons();
    });
}

// Flips and celebrations end with the tab, so nothing else would ever give the bottom bar back.
void TraitEquipmentManager::OnDisable() {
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
    m_hasChangeableTrait = TraitModel::TraitLockedAmount() < std::ssize(m_traitItems);
    UpdateButtons();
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
    if (!hasEnoughTraitPoint()) GameController::SuggestIAP(TRAIT_OFFER);
    return canChange();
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
    Pop::In(*m_autoChangeWarning, *m_autoChangeWarning, PANEL_SECONDS);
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
            co_return;
        }
        co_await Frames(FRAMES_BETWEEN_AUTO_ROLLS);
    }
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
}

void TraitEquipmentManager::ShowStopButton(bool show) {
    m_buttonAutoImage->SetActive(!show);
    m_buttonStopAuto->SetActive(show);
}

void TraitEquipmentManager::TraitSetOnClick() {
    OpenPanel(*m_traitSetDisplay);
    Pop::In(*m_traitSetDisplay, *m_traitSetDisplay, PANEL_SECONDS).Delay(SET_PANEL_DELAY);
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
