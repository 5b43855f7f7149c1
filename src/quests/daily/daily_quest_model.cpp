#include "quests/daily/daily_quest_model.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "quests/main/quest_model.h"

namespace {

const OnRestart reset{[] { DailyQuestModel::config = nullptr; }};

}  // namespace

int DailyQuestModel::GetCollectQuest(const std::string& key) {
    const Counters& counters = m_collectQuests();
    const auto found = counters.find(key);
    return found == counters.end() ? 0 : found->second;
}

void DailyQuestModel::UpdateCollectQuest(const std::string& key, int amount) {
    m_collectQuests.Edit([&](Counters& counters) {
        int& count = counters[key];
        // Held at the largest count: a saved counter near the limit would otherwise wrap round to a negative day.
        count = SaturatingAdd(count, amount);
    });
}

void DailyQuestModel::UpdateCompleteQuest(const std::string& questId) {
    if (IsClaimed(questId)) return;
    m_completedQuests.Edit([&](std::vector<std::string>& quests) { quests.push_back(questId); });
}

void DailyQuestModel::RenewAllQuest() {
    m_collectQuests.Set({});
    m_completedQuests.Set({});
}

const DailyQuestType* DailyQuestModel::GetDailyQuestType(const std::string& id) {
    return FindBy(config->questTypes, &DailyQuestType::id, id);
}

const QuestReward* DailyQuestModel::GetRewardDailyQuest(const std::string& rewardId) {
    return FindBy(config->questRewards, &QuestReward::id, rewardId);
}

const DailyQuestData* DailyQuestModel::GetQuestDataDailyQuest(const std::string& questId) {
    return FindBy(config->questData, &DailyQuestData::questId, questId);
}

bool DailyQuestModel::IsClaimed(const std::string& questId) {
    return std::ranges::find(m_completedQuests(), questId) != m_completedQuests().end();
}

// The current stage, not the highest reached, as the quests have always been gated.
bool DailyQuestModel::TakesPart(const DailyQuestData& quest) {
    switch (quest.unlockCondition) {
        case UnlockConditionType::Difficulty: return MainModel::currentStage() >= quest.conditionValue;
        case UnlockConditionType::QuestCompleted: return QuestModel::totalQuestCompleted() >= quest.conditionValue;
        default: return true;
    }
}

int DailyQuestModel::Progress(const DailyQuestData& quest) {
    // The table gives every quest its type, or does not load.
    return GetCollectQuest(GetDailyQuestType(quest.questId)->condition);
}
