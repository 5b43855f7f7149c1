/*
 * Passes ticket and ad-count changes to CastleModel and relays the board's signals as events,
 * holding no state beyond those events. A ticket change is stored first and announced afterwards,
 * so listeners read the new count.
 */
#include "castle/cards/castle_controller.h"

#include "castle/cards/castle_model.h"
#include "core/game_controller.h"

void CastleController::UpdateCardTicket(FlipCardMode flipCardMode, int addValue) {
    CastleModel::UpdateCardTicket(flipCardMode, addValue);

    // A change of nothing, so that the counters bound to the pickaxe resource refresh.
    if (flipCardMode == FlipCardMode::Pickaxe) {
        GameController::UpdateResource(ResourceType::CardPickaxeTicket, 0, true);
    }
    // The event carries the mode alone, so a listener reads the count from CastleModel. With 5
    // tickets, an addValue of -8 is stored as 0, not -3.
    updateCardTicketEvent.Raise(flipCardMode);
}

void CastleController::ResetCardWatchAdToday() {
    CastleModel::ResetCardWatchAdToday();
    updateCardWatchAdTodayEvent.Raise();
}

void CastleController::UpdateCardWatchAdToday() {
    CastleModel::UpdateCardWatchAdToday();
}

void CastleController::HandleFlipCard(int indexRow, int indexCol, Vec2 position) {
    handleFlipCardEvent.Raise(indexRow, indexCol, position);
}

void CastleController::HandleCardDestroy() {
    handleCardDestroyEvent.Raise();
}

void CastleController::UpdateItemWithBox(Vec2 position, const std::string& icon) {
    updateItemWithBoxEvent.Raise(position, icon);
}

void CastleController::UpdateEffectResource(Vec2 position, const ResourceAmounts& resourceDatas) {
    updateEffectResourceEvent.Raise(position, resourceDatas);
}

void CastleController::QuickFlippingCard(int amount) {
    quickFlippingCardEvent.Raise(amount);
}
