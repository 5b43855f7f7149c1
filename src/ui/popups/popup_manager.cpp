#include "ui/popups/popup_manager.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widgets.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/sound_manager.h"
#include "ui/popups/bottom_feature_toggle.h"
#include "ui/popups/popup.h"

REGISTER_COMPONENT(PopupManager);

namespace {

constexpr int TAP_TOAST_POSITION = 0;
constexpr int SHORTCUT_TOAST_POSITION = 1;

const OnRestart reset{[] { PopupManager::charEquipmentTab = 0; }};

// Unlike every other lock, the bar's go by the current stage and not by the highest one reached.
bool IsLocked(const UnlockRule& rule) {
    const bool byStage = rule.conditionType == UnlockConditionType::Difficulty;
    return (byStage ? ModuleBridge::GetCurrentStage() : ModuleBridge::GetTotalQuestCompleted()) < rule.conditionValue;
}

}  // namespace

void PairValueToggle::Bind(Binder& bind) {
    BIND(popupType, toggle, unlock, activeBlockInput);
}

void PopupManager::Bind(Binder& bind) {
    bind.Field("pairs", pairValueToggles);
    BIND(m_mainToggles, m_popups, m_blockInput, m_iconX, m_music);
    BIND_ACTIONS(ShowToggleLockCondition, OnAndroidBack);
}

void PopupManager::OnCreate() {
    UIStackManager::AddPopup(this);
    for (const Ref<Toggle>& toggle : m_mainToggles) {
        Image* icon = toggle->node().child(0).FindDescendant("icon")->Get<Image>();
        m_mainToggleImages.emplace_back(icon);
        m_mainToggleSprites.push_back(icon->sprite());
    }
    // Gathered from their container, in its order, rather than listed one by one: the list is every feature popup.
    for (Popup* popup : m_popups->GetAllInChildren<Popup>()) m_firstZonePopups.emplace_back(popup);

    // A scene that was reloaded under an open popup must not inherit its flag or its lowered volume, or the back key
    // would not ask to quit and all that waits for a free screen would wait on, over a hushed battle. Only a
    // restart builds the scene again, and its reset of the run's values has cleared both already.
    MainModel::hasFirstZonePopupDisplayed = false;
    GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_DEFAULT);

    for (const Ref<Toggle>& toggle : m_mainToggles) {
        Listen(toggle->changedEvent, [this, &toggle] { ToggleOnClick(*toggle); });
    }
    Listen(GameController::fakePopupClickEvent, &PopupManager::OnPopupClicked);
    Listen(GameController::fakeCloseAllPopupClickEvent, &PopupManager::OnCloseAllPopupClicked);
    Listen(GameController::closeSecondZonePopupEvent, &PopupManager::OnClosePopup);
    Listen(GameController::showSuggestLoseEvent, &PopupManager::OnShowSuggestLose);
    Listen(GameController::questCompletedEvent, &PopupManager::OnQuestCompleted);
    Listen(GameController::stageCompleteEvent, &PopupManager::OnStageCompleted);
    // The bar ties itself to the trait roll's event, where the roll would otherwise have to know the bar.
    Listen(TraitController::changeTraitEvent, &PopupManager::OnActivateToggle);
}

void PopupManager::OnStart() {
    node().SendMessage("RefreshBadges");
    UpdateAllMainToggleLocks();
    SoundManager::PlaySound(m_music, /*loop=*/true, /*battleSound=*/true, /*music=*/true);
}

void PopupManager::ToggleOnClick(Toggle& toggle) {
    m_target = nullptr;
    for (const PairValueToggle& pair : pairValueToggles) {
        if (&pair.toggle->toggle() == &toggle) m_target = &pair;
    }
    if (!m_target) return;

    // Only a change to on is refused: a popup whose toggle locked while it was open, when a lost wave took the
    // stage back, must still close when the back key switches it off.
    if (toggle.isOn() && m_target->toggle->locked()) {
        GameController::ShowNotification(m_target->unlock.Hint(), SHORTCUT_TOAST_POSITION);
        // Off again, or the locked toggle would stay on with nothing open and its next change be taken for a close.
        toggle.SetOnSilently(false);
        return;
    }

    if (!toggle.isOn() && MainModel::hasFirstZonePopupDisplayed) {
        CloseAllFirstZonePopups();
    } else {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLICK_TAB);
        // Silently, or each would come back in here and make itself the target. With no group on the bar, switching
        // them off leaves this toggle as it was, so it is never switched on again after them.
        for (const Ref<Toggle>& other : m_mainToggles) {
            if (other.get() != &toggle) other->SetOnSilently(false);
        }
        CloseAllFirstZonePopups();
        if (toggle.isOn()) OpenTarget();
    }
    UpdateAllToggleIcons();
}

void PopupManager::OpenTarget() {
    const PopupType type = m_target->popupType;
    m_blockInput->SetActive(m_target->activeBlockInput);
    GameController::OpenPopup(type);

    // The list of modes leaves the battle in view, and so in earshot.
    if (!MainModel::hasPopupDisplayed() && type != PopupType::ModeSelection) {
        GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_LOWER);
    }
    MainModel::hasFirstZonePopupDisplayed = true;
}

void PopupManager::CloseAllFirstZonePopups() {
    m_blockInput->Hide();
    for (const Ref<Popup>& popup : m_firstZonePopups) GameController::ClosePopup(popup->myType);
    MainModel::hasFirstZonePopupDisplayed = false;
    if (!MainModel::hasPopupDisplayed()) GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_DEFAULT);
}

void PopupManager::ShowToggleLockCondition(int toggleIndex) {
    const PairValueToggle& pair = pairValueToggles.at(toggleIndex);
    pair.toggle->DeactiveLockMask();
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    GameController::ShowNotification(pair.unlock.Hint(), TAP_TOAST_POSITION);
}

// The data is for the opened popup, which hears the same event.
void PopupManager::OnPopupClicked(PopupType type, const PopupData& /*data*/) {
    m_target = nullptr;
    for (const PairValueToggle& pair : pairValueToggles) {
        if (pair.popupType == type) m_target = &pair;
    }
    if (m_target) m_target->toggle->toggle().SetOn(true);
}

void PopupManager::OnCloseAllPopupClicked() {
    CloseAllFirstZonePopups();
    m_target = nullptr;
    for (const PairValueToggle& pair : pairValueToggles) pair.toggle->toggle().SetOn(false);
    UpdateAllToggleIcons();
}

void PopupManager::OnActivateToggle(bool toActive) {
    for (const Ref<Toggle>& toggle : m_mainToggles) toggle->SetEnabled(toActive);
}

void PopupManager::OnAndroidBack() {
    // A trait roll holds the screen until it ends, and the back key would otherwise leave it under the roll.
    if (MainModel::currentPlayMode != PlayMode::Normal || TraitModel::changingTrait) return;
    if (MainModel::hasSecondZonePopupDisplayed) {
        GameController::OpenSecondZonePopup(SecondZonePopupType::QuitGame);
    } else if (MainModel::hasFirstZonePopupDisplayed) {
        SwitchAllTogglesOff();
    } else {
        GameController::OpenSecondZonePopup(SecondZonePopupType::QuitGame);
    }
}

void PopupManager::SwitchAllTogglesOff() {
    for (const Ref<Toggle>& toggle : m_mainToggles) toggle->SetOn(false);
}

void PopupManager::UpdateAllMainToggleLocks() {
    for (const PairValueToggle& pair : pairValueToggles) {
        const bool locked = IsLocked(pair.unlock);
        pair.toggle->ActivateLock(locked);
        pair.toggle->toggle().SetInteractable(!locked);
    }
}

void PopupManager::UpdateAllToggleIcons() {
    for (size_t i = 0; i < m_mainToggles.size(); ++i) {
        m_mainToggleImages[i]->SetSprite(m_mainToggles[i]->isOn() ? m_iconX : m_mainToggleSprites[i]);
        m_mainToggleImages[i]->SetNativeSize();
    }
}

void PopupManager::OnShowSuggestLose() {
    if (!m_suggestLoseCoroutine) m_suggestLoseCoroutine = StartRoutine(IShowSuggestLose());
}

Routine PopupManager::IShowSuggestLose() {
    co_await Until([this] {
        // A shortcut to a type without a pair forgets the target while a popup stays open: read without it, that
        // frame would crash.
        const bool modesOpen = m_target && m_target->popupType == PopupType::ModeSelection;
        return !MainModel::hasSecondZonePopupDisplayed && !TutorialModel::hasTutorial &&
               (!MainModel::hasFirstZonePopupDisplayed || modesOpen);
    });
    GameController::OpenSecondZonePopup(SecondZonePopupType::SuggestLose, false);
}

void PopupManager::OnClosePopup(SecondZonePopupType type, bool) {
    if (type == SecondZonePopupType::SuggestLose) m_suggestLoseCoroutine.reset();
}
