/*
 * Hands the chain's changes to the model and announces completed quests.
 */
#include "events/grow_up/event_grow_up_controller.h"

#include "events/grow_up/event_grow_up_model.h"

void EventGrowUpController::UpdateProgressQuest(EventGrowUpQuestPropertyType kind, int amount) {
    EventGrowUpModel::UpdateProgressQuest(kind, amount);
}

void EventGrowUpController::UpdateQuestCompleted() {
    EventGrowUpModel::UpdateQuestCompleted();
    // Raised last: its listeners read the index and status just set.
    updateQuestCompletedEvent.Raise();
}
