#include "equipment/line_up/views/line_up_manager.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/ui/widgets.h"
#include "equipment/enhance_batch.h"
#include "equipment/equippable_item.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_detail.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/views/equippable_cell.h"
#include "equipment/views/item_look.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

void LineUpManager::Bind(Binder& bind) {
    BIND(m_slots, m_detailPanel, m_itemSample, m_itemContainer, m_collection);
    BIND(m_placing, m_placedFrame, m_placedIcon);
    BIND(m_buttonEnhanceAll, m_buttonSprites, m_ownedEffectText, m_buttonSummon, m_enhanceAllNoti);
    BIND(m_audioEnhance, m_audioSummonClick, m_audioEquip);
    BIND_ACTIONS(EnhanceAllOnClick, SummonOnClick);
}

void LineUpManager::SendImpression() const {
    TrackingManager::Impression(m_variant.impression);
}

void LineUpManager::DrawSlots() {
    for (const auto& slot : m_slots) slot->Refresh();
}

void LineUpManager::RedrawCells() {
    for (const auto& cell : m_items) DrawCell(*cell);
}

void LineUpManager::BuildGridOnce() {
    if (m_items.empty()) CreateCells();
}

void LineUpManager::DrawTotals() {
    UpdateOwnedEffectText();
    UpdateEnhanceables();
}

void LineUpManager::ListenToChanges() {
    // The screen, not each slot and cell, hears of levels, merges and equips, and only while shown: every opening
    // draws the slots and cells again from the saved state, so none of them follows what changes while it is closed.
    // Levels come by the level event that every kind raises after its own (the skill's and the companion's), so one
    // handler serves both line-ups.
    ListenWhileShown(GameController::updateEquippableLevelEvent,
                     [this](const std::string& itemID, int) { OnLevel(itemID); });
    ListenWhileShown(GameController::mergeEquippableItemEvent, [this](const std::string& itemID) { OnMerge(itemID); });
    // The fight goes on behind the screen, and a stage or a quest turned in may open a slot: else it would stay
    // locked, to the eye and to a tap, until the next equip or opening.
    ListenWhileShown(GameController::stageCompleteEvent, &LineUpManager::UpdateSlots);
    ListenWhileShown(GameController::questCompletedEvent, &LineUpManager::UpdateSlots);
}

void LineUpManager::StopListeningWhileShown() {
    StopListening(GameController::updateEquippableLevelEvent);
    StopListening(GameController::mergeEquippableItemEvent);
    StopListening(GameController::stageCompleteEvent);
    StopListening(GameController::questCompletedEvent);
}

void LineUpManager::CreateCells() {
    for (const EquippableItem* item : lineUp().items()) {
        // A copy of the cell's layout is made shown: there is no hidden template to show.
        EquippableCell& cell = m_itemSample.Instantiate<EquippableCell>(*m_itemContainer);
        m_items.emplace_back(cell);
        cell.Init(*item);
        cell.SetEquipped(lineUp().IsEquipped(*item));
        // The shared cell has no tap handler of its own (`OnClick`): the line-up answers its button.
        Listen(cell.clickEvent(), [this, item] {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            ShowDetail(*item, lineUp().SlotOf(*item));
        });
    }
    // Once every cell is made, the first one in grid order that found its item collected as it drew goes to the
    // tutorial.
    const auto firstCollected = std::ranges::find_if(m_items, [](const auto& cell) { return cell->IsCollected(); });
    if (firstCollected != m_items.end())
        lineUp().UpdateReferenceTutorial(static_cast<int>(m_variant.tutorialStep), {(*firstCollected)->node()});
}

void LineUpManager::ShowDetail(const EquippableItem& item, int slotIndex) {
    // Opening hides the host's other panels first, as every panel over the hero popup does; over the companion screen
    // the detail is the container's only child and is hidden whenever a cell or slot can be tapped, so it changes
    // nothing.
    PanelHost::Of(*this).ActivateOtherPanel(true);
    m_detailPanel->Show();
    m_detailPanel->Init(item, slotIndex);
}

void LineUpManager::HideDetail() {
    PanelHost::Of(*this).CloseAllOtherPanel();
}

void LineUpManager::StartEquipmentProcess(const EquippableItem& item) {
    m_selected = &item;
    if (lineUp().IsTutorialCompleted()) {
        // The first slot, in slot order, that is unlocked and empty.
        const auto free =
            std::ranges::find_if(m_slots, [](const auto& slot) { return slot->unlocked() && !slot->item(); });
        if (free != m_slots.end()) {
            SoundManager::PlaySound(m_audioEquip);
            HideDetail();
            lineUp().Equip(item, (*free)->slotIndex(), true);
            return;
        }
    }
    m_collection->Hide();
    m_placing->Show();
    ItemLook::ShowIcon(item, *m_placedFrame, *m_placedIcon);
    m_placedIcon->SetNativeSize();
    if (m_variant.placingHidesButtons) {
        m_buttonEnhanceAll->Hide();
        m_buttonSummon->Hide();
    }
    for (const auto& slot : m_slots) slot->ReadyToEquip(true);
    HideDetail();
}

void LineUpManager::EndEquipmentProcess() {
    ShowCollection();
    for (const auto& slot : m_slots) slot->ReadyToEquip(false);
}

void LineUpManager::ShowCollection() {
    // Cells under a hidden window are not shown by this: they draw again as the window next opens.
    const bool cellsShownAnew = !m_collection->active() && m_collection->parent()->activeInScene();
    m_collection->Show();
    if (cellsShownAnew && m_variant.cellsRedrawAsShown) RedrawCells();
    m_placing->Hide();
    if (m_variant.placingHidesButtons) {
        m_buttonEnhanceAll->Show();
        m_buttonSummon->Show();
    }
}

bool LineUpManager::EquipHighestRarity(int slotIndex) {
    const EquippableItem* item = lineUp().FindHighestRarity();
    if (!item) return false;
    SoundManager::PlaySound(m_audioEquip);
    lineUp().Equip(*item, slotIndex, true);
    return true;
}

void LineUpManager::OnEquip(int slotIndex) {
    // As the slots, the cells and then the screen hear an equip: the slot equipped redraws and every other leaves
    // placing, each cell marks whether its item is worn, and only then does the grid come back. A slot tapped while
    // placing leaves placing itself, once the equip has been told.
    for (const auto& slot : m_slots) {
        if (slot->slotIndex() == slotIndex)
            slot->Refresh();
        else
            slot->LeavePlacement();
    }
    for (const auto& cell : m_items) cell->SetEquipped(lineUp().IsEquipped(*cell->item()));
    ShowCollection();
}

void LineUpManager::EnhanceAllOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Every cell, in grid order.
    std::vector<const EquippableItem*> items;
    for (const auto& cell : m_items) items.push_back(cell->item());
    Enhance(items);
}

void LineUpManager::Enhance(const std::vector<const EquippableItem*>& items) {
    // One enhance clip serves the screen and its detail panel alike: the panel has none of its own.
    EnhanceBatch::Run(items, m_audioEnhance);

    // No event tells of the copies that a fuse took from its source, nor of the item that a fuse brought in: the cells
    // would show copies gone, and the total would miss the newcomer's owned effect until the screen next opened.
    UpdateCollection();
}

void LineUpManager::SummonOnClick() {
    SoundManager::PlaySound(m_audioSummonClick);
    GameController::FakePopupClick(PopupType::Summon);
}

void LineUpManager::PlayFeedback(const SoundName& sound) const {
    if (!m_variant.quiet) SoundManager::PlaySound(sound);
}

EquippableCell* LineUpManager::FindCell(const std::string& itemID) const {
    const auto cell = std::ranges::find_if(m_items, [&](const auto& each) { return each->item()->itemID == itemID; });
    return cell == m_items.end() ? nullptr : cell->get();
}

void LineUpManager::OnMerge(const std::string& itemID) {
    // Whether the item is now collected, its padlock, then its copies. Every kind's merge comes by this event: another
    // kind's item has no cell here to draw, and drawing none would crash.
    if (EquippableCell* cell = FindCell(itemID)) cell->RefreshMerged();
}

void LineUpManager::OnLevel(const std::string& itemID) {
    // A level changes the copies and the level of a collected item, not whether it is collected: the cell redraws its
    // copies and level only. The companion screen's total follows each level. The skill tab's follows the item badge
    // event instead, and sees nothing new here: every level comes from Enhance, which redraws the total as it ends.
    EquippableCell* cell = FindCell(itemID);
    // Every kind's level comes by this event: another kind's item has no cell here to draw, and drawing none would
    // crash.
    if (!cell) return;
    cell->RefreshCopies();
    UpdateOwnedEffectText();
}

void LineUpManager::UpdateSlots() {
    // The pick outlives its placing, so the card on show tells whether the screen still waits for a slot.
    const bool placing = m_placing->active();
    for (const auto& slot : m_slots) {
        slot->Refresh();
        slot->ReadyToEquip(placing);
    }
}

void LineUpManager::DrawCell(EquippableCell& cell) const {
    // The icon and the frame stay as the cell's Init set them: an item's pictures never change.
    cell.Refresh();
    cell.SetEquipped(lineUp().IsEquipped(*cell.item()));
}

void LineUpManager::UpdateCollection() {
    RedrawCells();
    DrawTotals();
}

void LineUpManager::UpdateOwnedEffectText() {
    // The cells whose item is collected, in grid order, then what the stars add.
    float sum = 0;
    for (const auto& cell : m_items) {
        if (cell->IsCollected()) sum += cell->item()->GetOwnedEffect();
    }
    sum += lineUp().StarBonus();
    m_ownedEffectText->SetText(ItemLook::Effect(PlayerStats::ATK, sum));
}

void LineUpManager::UpdateEnhanceables() {
    // Whether some cell could gain a level when it was last drawn, then whether some cell's item can fuse now.
    const bool hasEnhanceable = std::ranges::any_of(m_items, [](const auto& cell) { return cell->canEnhance(); });
    const bool hasFuseable =
        std::ranges::any_of(m_items, [](const auto& cell) { return cell->item()->Fuseable().fuseable; });
    const bool any = hasEnhanceable || hasFuseable;
    m_enhanceAllNoti->SetActive(any);
    m_buttonEnhanceAll->SetSprite(m_buttonSprites.at(any));
}
