#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "quests/daily/daily_quest_config.h"

struct DailyQuestConstant {
    // The names are the wrong way round: the progress lives under "completed", the claims under "collect". Saved
    // games rely on this pairing.
    static constexpr const char* DAILY_QUEST_COMPLETED_QUEST = "daily-quest-completed-quest";
    static constexpr const char* DAILY_QUEST_COLLECT_QUEST = "daily-quest-collect-quest";
};

// The day's progress, counted by activity and never per quest, and the quests claimed today.
class DailyQuestModel {
public:
    using Counters = OrderedMap<std::string, int>;

    static inline const DailyQuestConfig* config = nullptr;
    static void Init(const DailyQuestConfig& dailyQuestConfig) { config = &dailyQuestConfig; }

    // The counters by the decimal text of an activity's value.
    static const Counters& collectQuests() { return m_collectQuests(); }
    static void collectQuests(Counters counters) { m_collectQuests.Set(std::move(counters)); }
    // The questIds claimed today.
    static const std::vector<std::string>& completedQuests() { return m_completedQuests(); }
    static void completedQuests(std::vector<std::string> quests) { m_completedQuests.Set(std::move(quests)); }

    static int GetCollectQuest(const std::string& key);
    static int GetCollectQuest(DailyQuestPropertyType condition) { return GetCollectQuest(KeyOf(condition)); }
    static void UpdateCollectQuest(const std::string& key, int amount);
    static void UpdateCompleteQuest(const std::string& questId);
    static void RenewAllQuest();

    static const DailyQuestType* GetDailyQuestType(const std::string& id);
    static const QuestReward* GetRewardDailyQuest(const std::string& rewardId);
    static const DailyQuestData* GetQuestDataDailyQuest(const std::string& questId);

    static std::string KeyOf(DailyQuestPropertyType condition) { return std::to_string(static_cast<int>(condition)); }
    static bool IsClaimed(const std::string& questId);
    // Whether the quest is on today's list: its unlock holds.
    static bool TakesPart(const DailyQuestData& quest);
    // The counter of the quest's activity, as far as it has gone.
    static int Progress(const DailyQuestData& quest);
    static bool Reached(const DailyQuestData& quest) { return Progress(quest) >= quest.requirementValue; }

private:
    static inline Saved<Counters> m_collectQuests{DailyQuestConstant::DAILY_QUEST_COMPLETED_QUEST};
    static inline Saved<std::vector<std::string>> m_completedQuests{DailyQuestConstant::DAILY_QUEST_COLLECT_QUEST};
};
