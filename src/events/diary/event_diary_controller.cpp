#include "events/diary/event_diary_controller.h"

#include "core/game_controller.h"
#include "events/diary/event_diary_model.h"
#include "rewards/reward_grant.h"
#include "services/tracking_manager.h"

void EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType kind, int amount) {
    EventDiaryModel::UpdateProcessQuest(kind, amount);
    updateProcessQuestEvent.Raise(static_cast<int>(kind));
}

void EventDiaryController::UpdateQuestCompleted(int day, const std::string& id) {
    EventDiaryModel::UpdateQuestComppleted(day, id);
    updateDiaryQuestCompletedEvent.Raise();
}

void EventDiaryController::UpdateDaysPassed() {
    EventDiaryModel::UpdateDaysPassed();
}

void EventDiaryController::ShowReward(TypePopupReward type, int amountOfItems, int value) {
    // Paid with the claim, and its gem income booked with it, rather than row by row as the reveal shows it: a quit
    // during the reveal would otherwise keep the claim and lose what it pays. The shared grant also books a first
    // copy's owned effect, which a bare collect leaves out: the weapon's and the companion's would be missing for good,
    // as their owned totals are saved and never worked out again, and the armor's until the next start.
    if (type == TypePopupReward::RewardOrangeBoxBonus) {
        RewardOptions options;
        options.showItems = false;
        std::vector<Reward> items;
        for (const char* id : {ORANGE_BOX_WEAPON, ORANGE_BOX_ARMOR, ORANGE_BOX_COMPANION}) {
            items.push_back(Reward{.kind = RewardKind::Item, .id = id, .amount = value});
        }
        RewardGrant::Pay(items, options);
    } else if (static_cast<int>(type) < static_cast<int>(TypePopupReward::RewardLargeBoxBonus)) {
        const double gems = static_cast<double>(value) * amountOfItems;
        GameController::UpdateTotalGem(gems);
        TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_GEM, gems,
                                                    CostCenterItemSource::event_diary);
    }
    showRewardEvent.Raise(type, amountOfItems, value);
}
