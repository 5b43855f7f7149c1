#include "equipment/line_up/views/line_up_detail.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/views/item_card.h"
#include "equipment/views/item_look.h"
#include "services/sound_manager.h"

namespace {

constexpr float OPEN_SECONDS = 0.35f;
constexpr float OPEN_SCALE = 0.8f;

}  // namespace

void LineUpDetail::Bind(Binder& bind) {
    OverlaidPanel::Bind(bind);
    BIND(m_itemCard, m_detailOwnedEffectText, m_detailLevelText);
    BIND(m_detailButtonEquip, m_detailButtonRemove, m_detailButtonEnhance, m_buttonSprites, m_manager, m_audioEquip);
    BIND_ACTIONS(EnhanceOnClick);
}

void LineUpDetail::Init(const EquippableItem& item, int slotIndex) {
    m_selected = &item;
    m_selectedSlot = slotIndex;
    UpdateUI();
    node().SetScale(OPEN_SCALE);
    Tween::Scale(node(), 1, OPEN_SECONDS).Ease(Ease::OutBack);

    // The level event that every kind raises after its own serves the skill's and the companion's panel alike. It is
    // heard until the panel is hidden, and let go there once the panel has left the back stack.
    Listen(GameController::updateEquippableLevelEvent, [this](const std::string& itemID, int) {
        if (itemID == m_selected->itemID) UpdateUI();
    });
}

void LineUpDetail::OnDisable() {
    OverlaidPanel::OnDisable();
    StopListening(GameController::updateEquippableLevelEvent);
}

void LineUpDetail::UpdateUI() {
    const EquippableItem& item = *m_selected;
    // The card is the gear panel's; this head draws it in its own order, with its own level between the two halves.
    m_itemCard->ShowHead(item);
    m_detailLevelText->SetVariable("level", ShownLevel(item));
    m_itemCard->ShowCopies(item);
    ShowFacts(item);
    m_detailOwnedEffectText->SetText(ItemLook::ColouredEffect(PlayerStats::ATK, item.GetOwnedEffect()));

    const bool equipped = m_manager->lineUp().IsEquipped(item);
    m_detailButtonEquip->SetActive(!equipped);
    m_detailButtonEquip->SetSprite(m_buttonSprites.at(MainModel::IsEquippableItemCollected(item.itemID)));
    m_detailButtonRemove->SetActive(equipped);
    m_detailButtonEnhance->SetSprite(m_buttonSprites.at(item.CheckEnhanceable().canEnhance));
    ShowTail(item);
}

void LineUpDetail::Equip() {
    if (!MainModel::IsEquippableItemCollected(m_selected->itemID))
        return m_manager->PlayFeedback(GameConstant::AUDIO_CLICK_DISABLE);
    SoundManager::PlaySound(m_audioEquip);
    m_manager->StartEquipmentProcess(*m_selected);
}

void LineUpDetail::Remove() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_manager->lineUp().Equip(*m_selected, m_selectedSlot, false);
    ClosePanel();
}

void LineUpDetail::EnhanceOnClick() {
    // A panel shown before it was filled has no item: asking it whether it can be enhanced would stop the game.
    if (!m_selected) return;
    if (!MainModel::IsEquippableItemCollected(m_selected->itemID) || !m_selected->CheckEnhanceable().canEnhance) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    m_manager->Enhance({m_selected});
    // At the top level a fuse may have followed the level event, and nothing tells the panel of the copies it took:
    // drawn only at the level, it would go on showing copies that are gone.
    UpdateUI();
}

void LineUpDetail::OnAndroidBack() {
    m_manager->PlayFeedback(GameConstant::AUDIO_UI_CLOSE);
    ClosePanel();
}
