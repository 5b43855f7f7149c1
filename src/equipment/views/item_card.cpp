/*
 * Writes one item's data into the widgets that Bind takes from the layout. The card keeps no
 * reference to the item, so a view calls again whenever the item's level or copies change.
 */
#include "equipment/views/item_card.h"

#include "core/config_loader.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/views/item_look.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(ItemCard);

void ItemCard::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_fill, m_amount, m_itemName, m_rarity, m_level, m_maxIsFull, m_marksReady);
}

// Leaves `emptyWhenLocked` at its default, so spare copies fill the bar even for an item not
// owned, unlike in the card's own ShowCopies. The frame is asked of ConfigLoader here, but of
// UIConfig in ShowHead.
void ItemCard::Show(const EquippableItem& item) {
    ItemLook::ShowCopies(item, *m_fill, *m_amount, m_maxIsFull, m_marksReady);
    m_icon->SetSprite(item.GetIcon());
    m_icon->SetNativeSize();
    m_frame->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    m_itemName->SetKey(item.itemName);
    ShowRarity(item);
    m_level->SetVariable("level", item.GetShownLevel());
}

void ItemCard::ShowHead(const EquippableItem& item) {
    m_frame->SetSprite(UIConfig::Get().GetRarityFrame(item.rarity));
    m_icon->SetSprite(item.GetIcon());
    m_icon->SetNativeSize();
    m_itemName->SetKey(item.itemName);
    ShowRarity(item);
}

void ItemCard::ShowRarity(const EquippableItem& item) {
    m_rarity->SetText(item.GetLocalizedRarityString());
    m_rarity->SetColor(UIConfig::Get().GetRarityTextColor(item.rarity));
}

void ItemCard::ShowCopies(const EquippableItem& item) {
    ItemLook::ShowCopies(item, *m_fill, *m_amount, m_maxIsFull, m_marksReady, true);
}
