#include "relics/magic_items/views/popup_magic_item.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "relics/magic_items/views/mi_order.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(PopupMagicItem);

void PopupMagicItem::Bind(Binder& bind) {
    Popup::Bind(bind);
    BIND(m_itemSample, m_itemContainer, m_other, m_magicItemDetail, m_rollbackPanel, m_fusePanel, m_atkText);
    BIND_ACTIONS(FuseOnClick, SummonOnClick, ShowRollbackPanel, HideOtherPanel);
}

void PopupMagicItem::Open() {
    m_panel->Show();
    MagicItemController::UpdateFuseableItem();
    ClearAllItems();
    InitAllItems();
    UpdateAtkText();
    // An open request while open would otherwise hear every event twice and lay two tiles for each new item.
    for (Subscription& subscription : m_whileOpen) subscription.End();
    // The main stats' upgrades need no answer here: the attack follows the bonus stats.
    m_whileOpen = {
        Listen(MagicItemController::selectItemEvent, &PopupMagicItem::OnSelectItem),
        Listen(MagicItemController::collectItemEvent, &PopupMagicItem::OnCollectItem),
        Listen(MagicItemController::removeItemEvent, &PopupMagicItem::OnRemoveItem),
        Listen(MagicItemController::updateItemBoardEvent, &PopupMagicItem::OnUpdateItemBoard),
        Listen(GameController::updateBonusStatsEvent, &PopupMagicItem::OnUpdateBonusStats),
    };
}

void PopupMagicItem::OnUpdateBonusStats(PlayerStats stat, float /*value*/) {
    if (stat == PlayerStats::ATK) UpdateAtkText();
}

void PopupMagicItem::Close() {
    for (const Ref<MIDisplay>& tile : m_items) MagicItemController::SetOldItem(tile->data());
    MagicItemController::UpdateNotice();
    m_panel->Hide();
    for (Subscription& subscription : m_whileOpen) subscription.End();
    m_whileOpen.clear();
}

void PopupMagicItem::InitAllItems() {
    MagicItemList items = MagicItemModel::magicItemDataContainer().mIDatas;
    MIOrder::StableSort(items, MIOrder::MagicItemDataComparer);
    for (const MagicItemRef& item : items) OnCollectItem(item);
}

void PopupMagicItem::ClearAllItems() {
    for (const Ref<MIDisplay>& tile : m_items) tile->node().Destroy();
    m_items.clear();
}

void PopupMagicItem::OnCollectItem(const MagicItemRef& item) {
    MIDisplay& tile = m_itemSample.Instantiate<MIDisplay>(*m_itemContainer);
    tile.Init(item);
    m_items.push_back(tile);
}

void PopupMagicItem::OnSelectItem(const MagicItemRef& item) {
    m_selected = item;
    m_other->Show();
    m_magicItemDetail->Show();
    m_magicItemDetail->SendMessage("Show", item);
}

void PopupMagicItem::OnRemoveItem(const MagicItemRef& item) {
    const auto at = std::ranges::find_if(m_items, [&](const Ref<MIDisplay>& tile) { return tile->data() == item; });
    // An item that has no tile in the grid leaves the grid as it is, rather than erase past its end.
    if (at == m_items.end()) return;
    (*at)->node().Destroy();
    m_items.erase(at);
}

void PopupMagicItem::OnUpdateItemBoard() {
    // With no item selected the tiles' order (`MagicItemDisplayComparer`) is their items' order, so the grid sorts by
    // the items; the order around a selected item is the fuse panel's, its only user.
    MIOrder::StableSort(m_items, [](const Ref<MIDisplay>& a, const Ref<MIDisplay>& b) {
        return MIOrder::MagicItemDataComparer(a->data(), b->data());
    });
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->node().SetSiblingIndex(static_cast<int>(i));
}

void PopupMagicItem::UpdateAtkText() {
    const double atk =
        MainModel::totalStats[PlayerStats::ATK] * (MainModel::totalStats[PlayerStats::AdvanceAttack] / 100 + 1);
    m_atkText->SetText(GameUtils::DoubleToString(atk));
}

void PopupMagicItem::FuseOnClick() {
    m_other->Show();
    m_fusePanel->Show();
    m_fusePanel->SendMessage("Show");
}

void PopupMagicItem::ShowRollbackPanel() {
    m_other->Show();
    m_rollbackPanel->Show();
    m_rollbackPanel->SendMessage("Show", m_selected);
}

void PopupMagicItem::HideOtherPanel() {
    m_other->Hide();
}

void PopupMagicItem::SummonOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::FakePopupClick(PopupType::Summon, 4);
    m_rollbackPanel->Hide();
    m_fusePanel->Hide();
    m_magicItemDetail->Hide();
    m_other->Hide();
}
