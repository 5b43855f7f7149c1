#pragma once

#include <vector>

#include "relics/magic_items/magic_item_data.h"
#include "ui/popups/popup.h"

class Label;
class MIDisplay;

// The magic item screen of the bottom bar: every item owned as a grid, the six worn ones, the hero's attack, and the
// detail, fuse and rollback panels over one backdrop.
class PopupMagicItem : public Popup {
public:
    void Bind(Binder& bind) override;

    // No screen asks for a tile by its item or item id, so there is no `FindItem`.
    void ShowRollbackPanel();
    void HideOtherPanel();

protected:
    void Open() override;
    void Close() override;

private:
    // The sorted copy of the inventory (`m_dataList`) lives only while the grid is built, sorted by
    // `MIOrder::MagicItemDataComparer` (so no `m_itemComparer` is kept either).
    void InitAllItems();
    void ClearAllItems();
    void OnCollectItem(const MagicItemRef& item);
    void OnSelectItem(const MagicItemRef& item);
    void OnRemoveItem(const MagicItemRef& item);
    void OnUpdateItemBoard();
    void OnUpdateBonusStats(PlayerStats stat, float value);
    void UpdateAtkText();
    void FuseOnClick();
    void SummonOnClick();

    Template m_itemSample;
    Ref<Node> m_itemContainer;
    Ref<Node> m_other;
    Ref<Node> m_magicItemDetail;
    Ref<Node> m_rollbackPanel;
    Ref<Node> m_fusePanel;
    Ref<Label> m_atkText;

    std::vector<Ref<MIDisplay>> m_items;
    MagicItemRef m_selected;
    std::vector<Subscription> m_whileOpen;
};
