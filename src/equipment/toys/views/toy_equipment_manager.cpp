#include "equipment/toys/views/toy_equipment_manager.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_card.h"
#include "equipment/toys/views/toy_fuse_panel.h"
#include "equipment/toys/views/toy_fuse_results.h"
#include "equipment/toys/views/toy_look.h"
#include "equipment/views/sub_panel.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(ToyEquipmentManager);

namespace {

constexpr float KNOB_TRAVEL = 40;
constexpr float KNOB_SECONDS = 0.3f;

std::string CostText(int cost) {
    return cost > 0 ? GameUtils::DoubleToString(cost) : "-";
}

}  // namespace

void ToyEquipmentManager::Bind(Binder& bind) {
    OverlaidPanel::Bind(bind);
    BIND(m_titleText, m_selectedDisplay, m_selectedNullObject, m_itemContainer, m_itemSample, m_toyAmountText);
    BIND(m_lockToggle, m_lockKnob, m_lockKnobIcon, m_lockSprites);
    BIND(m_buttonEnhance, m_buttonEnhanceMax, m_enhanceCostText, m_enhanceMaxCostText, m_buttonEquip, m_buttonRemove);
    BIND(m_equipWarning, m_fusePanel, m_fuseSingleEffect, m_fuseMultipleEffect);
    BIND(m_audioEnhance, m_audioFuseSuccess, m_audioLock, m_audioEquip);
    BIND_ACTIONS(LockOnClick, EnhanceOnClick, EnhanceMaxOnClick, EquipOnClick, ConfirmEquipOnClick, RemoveOnClick);
    BIND_ACTIONS(FuseOnClick, SummonOnClick);
}

void ToyEquipmentManager::OnEnable() {
    // Heard only while shown: a hidden panel has no cells, and it would play the enhance and fuse sounds and open
    // the fuse result over whatever screen fused or enhanced a toy. They are taken before the opening steps, as a
    // panel that heard them from its making would have them.
    ListenWhileEnabled(GameController::updateResourceEvent, &ToyEquipmentManager::OnUpdateResource);
    ListenWhileEnabled(ToyController::enhanceToyEvent, &ToyEquipmentManager::OnEnhanceToy);
    ListenWhileEnabled(ToyController::fuseToyEvent, &ToyEquipmentManager::OnFuseToy);
    ListenWhileEnabled(ToyController::activateToyLockEvent, &ToyEquipmentManager::OnActivateToyLock);
    ListenWhileEnabled(ToyController::equipToyEvent, &ToyEquipmentManager::OnEquipToy);
    ListenWhileEnabled(ToyController::unlockToyBuffEvent, &ToyEquipmentManager::OnUnlockToyBuff);
    ListenWhileEnabled(ToyController::removeToyEvent, &ToyEquipmentManager::OnRemoveToy);

    OverlaidPanel::OnEnable();
    TrackingManager::Impression("HERO_TOY");

    for (const ToyHandle& toy : ToyModel::toyDataContainer().toyDatas) {
        m_items.Add(m_itemSample, m_itemContainer->content(), toy, *this);
    }
    SelectItem(m_items.first());
    UpdateAmount();
}

void ToyEquipmentManager::OnDisable() {
    OverlaidPanel::OnDisable();
    m_items.Clear();
}

void ToyEquipmentManager::SelectItem(ToyEquipmentItem* item) {
    m_selected = item;
    if (item) m_selectedDisplay->UpdateBuffDisplay(*item->toyData());
    UpdateItemInfor();
    m_enhanceCheck = item ? item->toyData()->CheckEnhanceable() : ToyEnhanceCheck{};
    if (item) UpdateButtons();
    selectItemEvent.Raise(item);
}

void ToyEquipmentManager::UpdateItemInfor() {
    m_selectedDisplay->SetActive(m_selected != nullptr);
    m_selectedNullObject->SetActive(m_selected == nullptr);
    UpdateToyLock();
    m_titleText->SetText(
        ToyLook::Portrait(CharacterModel::characterConfig->GetCharacter(CharacterModel::currentCharacter())) + " " +
        GameUtils::GetLocalizedValueByKey("CONST_ACCESSORY"));
    if (m_selected) m_selectedDisplay->ShowToy(*m_selected->toyData());
}

void ToyEquipmentManager::SelectToy(const std::string& toyDataID) {
    // A toy left without a cell (its definition gone) keeps the selection as it is: selecting no cell would empty the
    // details of the toy still shown.
    if (ToyEquipmentItem* item = m_items.Find(toyDataID)) SelectItem(item);
}

void ToyEquipmentManager::UpdateToyLock() {
    m_lockToggle->SetActive(m_selected != nullptr);
    // With nothing selected there is no toy to take the lock from, and reading one would crash the game.
    if (!m_selected) return;
    const bool locked = m_selected->toyData()->locked;
    m_lockToggle->SetOnSilently(locked);
    m_selectedDisplay->ShowLock(locked);
    Tween::Kill(*m_lockKnob);
    Tween::AnchorPosX(m_lockKnob, locked ? KNOB_TRAVEL : -KNOB_TRAVEL, KNOB_SECONDS);
    m_lockKnobIcon->SetSprite(m_lockSprites.at(locked));
    m_lockKnobIcon->SetNativeSize();
}

void ToyEquipmentManager::UpdateButtons() {
    const bool worn = ToyModel::IsToyEquippedOnCurrentCharacter(m_selected->dataID());
    m_buttonRemove->SetActive(worn);
    m_buttonEquip->SetActive(!worn);
    m_buttonEnhance->SetGrey(!m_enhanceCheck.canEnhance);
    m_buttonEnhanceMax->SetGrey(!m_enhanceCheck.canEnhance);
    m_enhanceCostText->SetText(CostText(m_enhanceCheck.nextCost));
    m_enhanceMaxCostText->SetText(CostText(m_enhanceCheck.affordableCost));
}

void ToyEquipmentManager::UpdateAmount() {
    m_toyAmountText->SetText(
        fmt::format("{0}/{1}", ToyModel::toyDataContainer().toyDatas.size(), ToyModel::toyConfig->maxToyAmount));
}

void ToyEquipmentManager::OnAndroidBack() {
    if (node().active()) ClosePanel();
}

void ToyEquipmentManager::LockOnClick() {
    if (m_selected) ToyController::ActivateToyLock(m_selected->toyData(), m_lockToggle->isOn());
    SoundManager::PlaySound(m_audioLock);
}

void ToyEquipmentManager::Enhance(int levels, int cost) {
    const bool can = m_enhanceCheck.canEnhance;
    SoundManager::PlaySound(can ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_CLICK_DISABLE);
    if (can) ToyController::EnhanceToy(m_selected->toyData(), levels, cost);
}

void ToyEquipmentManager::EquipOnClick() {
    SoundManager::PlaySound(m_selected ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_CLICK_DISABLE);
    if (!m_selected) return;

    const std::string& toyDataID = m_selected->dataID();
    if (ToyModel::IsToyEquippedOnCurrentCharacter(toyDataID) || !ToyModel::IsToyEquipped(toyDataID)) {
        return Equip(toyDataID, CharacterModel::currentCharacter());
    }
    // Shown, then its window's tweens stopped, its scale set to 0 and sprung back to 1.
    m_equipWarning->Open();
    m_equipWarning->SpringFromOpenScale(0);
}

void ToyEquipmentManager::ConfirmEquipOnClick(bool isOK) {
    // The warning's buttons still take taps while it shrinks; a second tap would sound and equip once more.
    if (!m_equipWarning->isOpen()) return;
    SoundManager::PlaySound(isOK ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_UI_CLOSE);
    // The toy and the hero are taken at the tap: the panel may close while the warning shrinks, and reading its
    // selection once it has shrunk would then read through a cell that is gone.
    m_equipWarning->Close(0.3f,
                          [this, isOK, toyDataID = m_selected->dataID(), hero = CharacterModel::currentCharacter()] {
                              if (isOK) Equip(toyDataID, hero);
                          });
}

void ToyEquipmentManager::Equip(const std::string& toyDataID, const std::string& characterID) {
    SoundManager::PlaySound(m_audioEquip);
    ToyController::EquipToy(toyDataID, characterID, true);
}

void ToyEquipmentManager::RemoveOnClick() {
    if (!m_selected || !ToyModel::IsToyEquipped(m_selected->dataID())) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ToyController::EquipToy(m_selected->dataID(), CharacterModel::currentCharacter(), false);
}

void ToyEquipmentManager::FuseOnClick() {
    if (!m_selected) return;
    m_fusePanel->SetSelectedToyData(m_selected->toyData());
    m_fusePanel->Open();
}

void ToyEquipmentManager::SummonOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::FakePopupClick(PopupType::Summon);
    ClosePanel();
}

void ToyEquipmentManager::OnUpdateResource(ResourceType type, double) {
    if (type == ResourceType::Clockwork) SelectItem(m_selected.get());
}

void ToyEquipmentManager::OnEnhanceToy(const ToyHandle& /*toy*/) {
    SelectItem(m_selected.get());
    SoundManager::PlaySound(m_audioEnhance);
}

void ToyEquipmentManager::OnFuseToy(const std::vector<ToyHandle>& fusedToys, const std::vector<ToyHandle>&) {
    SoundManager::PlaySound(m_audioFuseSuccess);
    SelectToy(fusedToys.front()->toyDataID);
    if (fusedToys.size() == 1) {
        m_fuseSingleEffect->Open();
        m_fuseSingleEffect->Init(*fusedToys.front());
    } else {
        m_fuseMultipleEffect->Open();
        m_fuseMultipleEffect->Init(fusedToys);
    }
}

void ToyEquipmentManager::OnRemoveToy(const ToyHandle& toy) {
    // A selected toy that is gone leaves nothing selected: otherwise its details would stay on show.
    if (m_selected && m_selected->toyData() == toy) SelectItem(nullptr);
    m_items.Remove(toy->toyDataID);
    UpdateAmount();
}
