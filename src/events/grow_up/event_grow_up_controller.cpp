#include "events/grow_up/event_grow_up_controller.h"

#include "events/grow_up/event_grow_up_model.h"
#include "rewards/reward_grant.h"

void EventGrowUpController::UpdateProgressQuest(EventGrowUpQuestPropertyType kind, int amount) {
    EventGrowUpModel::UpdateProgressQuest(kind, amount);
}

bool EventGrowUpController::ClaimCurrentQuest(const RewardOptions& options) {
    // Only a current quest that is reached pays: a second tap before its row has changed would pay the next one.
    if (!EventGrowUpModel::CheckNoti()) return false;
    const EventGrowUpQuestData& quest = *EventGrowUpModel::CurrentQuest();
    // The reward and the step forward reach the save in the same frame: a quit between them would keep the one without
    // the other, the quest paid twice or passed unpaid.
    if (quest.rewardType != EventGorwUpRewardPropertyType::None) {
        RewardGrant::Pay(Reward::Of(EventGrowUpModel::ResourceOf(quest.rewardType), quest.rewardAmount), options);
    }
    UpdateQuestCompleted();
    return true;
}

void EventGrowUpController::UpdateQuestCompleted() {
    EventGrowUpModel::UpdateQuestCompleted();
    updateQuestCompletedEvent.Raise();
}
