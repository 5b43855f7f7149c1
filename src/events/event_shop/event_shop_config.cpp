#include "events/event_shop/event_shop_config.h"

#include "engine/assets/data_node.h"
#include "events/event_shop/event_shop_model.h"
#include "ui/ui_config.h"

SpriteName EventShopItem::GetFrame() const {
    return UIConfig::Get().GetRarityFrame(itemRarity);
}

SpriteName EventShopItem::GetIcon(EquippableItemType itemType, int tab, int slot) {
    return EventShopModel::GetIcon(itemType, tab, slot);
}

void EventShopItem::Read(const DataNode& in) {
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    in.Field("itemType", itemType);
    in.Field("itemRarity", itemRarity);
    in.Field("costType", costType);
    in.Field("costValue", costValue);
    // A negative price would pay the player for the purchase; a price of 0 is let be.
    in["costValue"].Require(costValue >= 0, "must not be negative");
    in.Field("amount", amount);
    // A negative amount would take copies of the item away from the player who bought it; 0 is let be.
    in["amount"].Require(amount >= 0, "must not be negative");
}

void EventShopTabContainer::Read(const DataNode& in) {
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    in.Field("resourceTab", resourceTab);
    in.Field("resourceSpriteAsset", resourceSpriteAsset);
    in.Field("eventShopItems", eventShopItems);
}

void EventShopConfig::Read(const DataNode& in) {
    in.Field("eventShopTabContainers", eventShopTabContainers);
    unlock.ReadFields(in, "conditionType", "conditionValue", false);
    in.Field("keyNotEnoughTicket", keyNotEnoughTicket);
}
