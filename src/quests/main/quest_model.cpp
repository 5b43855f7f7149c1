#include "quests/main/quest_model.h"

#include "engine/app/application.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"

#include "services/tracking_manager.h"

namespace {

const OnRestart reset{[] { QuestModel::config = nullptr; }};

template <class Counters, class Key>
void Count(Counters& saved, Key key, int quantity) {
    saved.Edit([&](QuestCounters& counters) {
        int& count = counters[static_cast<int>(key)];
        // Held at the largest int: a saved count at that bound would wrap round to a negative one.
        count = SaturatingAdd(count, quantity);
    });
}

}  // namespace

void QuestModel::Init(const QuestConfig& questConfig) {
    config = &questConfig;
    LoadData();
}

void QuestModel::LoadData() {
    // A damaged count of quests done below nothing starts from none: the quest card would read "Quest -6", and the
    // tutorial steps that wait on a count would wait through numbers that play never reaches.
    if (totalQuestCompleted() < 0) totalQuestCompleted.Set(0);
    if (questVersion() != Application::version || !GroupStatesFitChain()) Modify();
}

// Also rebuilt within a version when this is false: lost states would start a player with quests behind them again
// at the first quest, and a state outside its group as the table now has it would name no quest at all.
bool QuestModel::GroupStatesFitChain() {
    if (questGroups().empty()) return totalQuestCompleted() <= 0;
    return std::ranges::all_of(questGroups(), [](const auto& entry) {
        const auto& [id, state] = entry;
        const QuestGroupConfig* group = FindBy(config->questGroups, &QuestGroupConfig::id, id);
        return group && FindAt(group->questData, state.index) && state.loop >= 0 && state.loop <= group->loop;
    });
}

void QuestModel::Modify() {
    QuestGroupStates states;
    if (int64_t left = totalQuestCompleted(); left > 0) {
        // No group is passed over: the table refuses a group of fewer than one pass.
        for (const QuestGroupConfig& group : config->questGroups) {
            const int64_t length = int64_t{group.loop} * group.size();
            if (left < length) {
                states[group.id] = {static_cast<int>(left % group.size()), static_cast<int>(left / group.size()),
                                    false};
                break;
            }
            states[group.id] = {0, group.loop, true};
            left -= length;
        }
    }
    questGroups.Set(std::move(states));
    questVersion.Set(Application::version);
}

void QuestModel::UpdateQuestCompleted() {
    // Held at the largest int: a saved total at that bound would wrap round to a negative one, and so would the
    // number of the quest begun after it in the report.
    const int total = SaturatingAdd(totalQuestCompleted(), 1);
    totalQuestCompleted.Set(total);
    TrackingManager::CompleteQuest(total);
    TrackingManager::LevelEndCompleteCostCenterV2("quest", total);
    TrackingManager::LevelStartCostCenterV2("quest", SaturatingAdd(total, 1));
}

void QuestModel::UpdateQuestKillEnemy() {
    // Held at the largest int: a saved count at that bound would wrap round to a negative one.
    questEnemyKillCount.Set(SaturatingAdd(questEnemyKillCount(), 1));
}

void QuestModel::UpdateQuestSummon(SummonType key, int quantity) {
    Count(questSummons, key, quantity);
}

void QuestModel::UpdateQuestDungeon(PlayMode key, int quantity) {
    Count(questDungeons, key, quantity);
}

void QuestModel::UpdateQuestCollection(QuestPropertyType key, int quantity) {
    Count(questCollections, key, quantity);
}

void QuestModel::UpdateQuestGroup(const std::string& groupId, int index, int loop, bool done) {
    questGroups.Edit([&](QuestGroupStates& states) { states[groupId] = {index, loop, done}; });
}

const QuestGroupConfig* QuestModel::GetCurrentQuestGroup() {
    return FindBy(
        config->questGroups, [](const QuestGroupConfig& group) { return GetQuestGroups(group.id).done; }, false);
}

const QuestType* QuestModel::GetQuestTypes(const std::string& id) {
    return FindBy(config->questTypes, &QuestType::id, id);
}

const QuestType* QuestModel::GetQuestTypeByCondition(QuestPropertyType condition) {
    return FindBy(config->questTypes, &QuestType::condition, condition);
}

const QuestReward* QuestModel::GetQuestRewards(const std::string& id) {
    return FindBy(config->questRewards, &QuestReward::id, id);
}

const QuestReward* QuestModel::GetQuestRewardByType(QuestRewardType type) {
    return FindBy(config->questRewards, &QuestReward::rewardType, type);
}
