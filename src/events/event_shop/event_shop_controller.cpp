/*
 * Changes the model before raising each event, so cells that reload on it read the new stock.
 */
#include "events/event_shop/event_shop_controller.h"

#include "events/event_shop/event_shop_model.h"

void EventShopController::RenewDaily() {
    EventShopModel::RenewDaily();
    renewShopEvent.Raise();
}

// The caller must already have checked the slot and taken the price.
void EventShopController::BuyItem(int tab, int slot) {
    EventShopModel::UpdateShopBoughtSlot(tab, slot);
    buyItemEvent.Raise(tab, slot);
}
