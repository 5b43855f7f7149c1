#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/object.h"
#include "quests/daily/daily_quest_model.h"
#include "rewards/reward.h"

class Node;

// The door through which the rest of the game counts the day's activities, and through which quests are claimed.
class DailyQuestController {
public:
    // Every row refreshes.
    static inline Event<> onUpdateDailyQuestEvent;
    // A quest was claimed.
    static inline Event<> onUpdateCompleteDailyQuestEvent;
    // The activity that was counted.
    static inline Event<int> onUpdateCollectQuestEvent;
    // The day was renewed.
    static inline Event<> onRenewAllDailyQuestEvent;

    // Counts on whether or not the quests of that activity are claimed or open; going past a requirement is allowed.
    static void UpdateCollectDailyQuest(int questType, int amount);
    static void UpdateCollectDailyQuest(DailyQuestPropertyType questType, int amount) {
        UpdateCollectDailyQuest(static_cast<int>(questType), amount);
    }
    static void CompletedQuest(const std::string& questId);
    static void UpdateDailyQuest() { onUpdateDailyQuestEvent.Raise(); }
    // The daily roll-over: no progress and no claims.
    static void RenewAllDailyQuest();

    // What a quest pays, as one reward line; none for a reward kind that pays nothing.
    static std::optional<Reward> RewardOf(const DailyQuestData& quest);
    // Whether a claim would pay now: the quest is still open, reached and pays something.
    static bool CanClaimQuest(const std::string& questId);
    // Books the claim and pays the reward in one step, so that a game that ends now keeps both or neither. Does
    // nothing, and answers false, for a quest that is claimed, not reached or pays nothing.
    static bool ClaimQuest(const std::string& questId, const Ref<Node>& origin);
};
