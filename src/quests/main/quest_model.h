#pragma once

#include <string>

#include "core/saved.h"
#include "core/types.h"
#include "quests/main/quest_codec.h"
#include "quests/main/quest_config.h"

struct QuestConstant {
    static constexpr const char* DATA_KEY_TOTAL_QUEST_COMPLETED = "total-quest-completed";
    static constexpr const char* DATA_KEY_QUEST_KILL_ENEMY = "quest-kill-enemy";
    static constexpr const char* DATA_KEY_QUEST_GROUPS = "quest-groups";
    static constexpr const char* DATA_KEY_QUEST_SUMMONS = "quest-summons";
    static constexpr const char* DATA_KEY_QUEST_DUNGEONS = "quest-dungeons";
    static constexpr const char* DATA_KEY_QUEST_COLLECTIONS = "quest-collections";
    static constexpr const char* DATA_KEY_QUEST_MODIFY_VERSION = "quest-modify-version";
};

// The player's place in the main quest chain, and the counters that quests read. Progress is counted by kind, never
// per quest: only the kills start again with each one.
class QuestModel {
public:
    static inline const QuestConfig* config = nullptr;

    // The game's main measure of progress.
    static inline Saved<int> totalQuestCompleted{QuestConstant::DATA_KEY_TOTAL_QUEST_COMPLETED};
    static inline Saved<int> questEnemyKillCount{QuestConstant::DATA_KEY_QUEST_KILL_ENEMY};
    // Each map is its own cache (`m_questGroups`, `m_questSummons`, `m_questDungeons`, `m_questCollections`): read
    // on first use and written back whole after every change.
    static inline Saved<QuestGroupStates, QuestCodec> questGroups{QuestConstant::DATA_KEY_QUEST_GROUPS};
    static inline Saved<QuestCounters, QuestCodec> questSummons{QuestConstant::DATA_KEY_QUEST_SUMMONS};
    static inline Saved<QuestCounters, QuestCodec> questDungeons{QuestConstant::DATA_KEY_QUEST_DUNGEONS};
    static inline Saved<QuestCounters> questCollections{QuestConstant::DATA_KEY_QUEST_COLLECTIONS};
    static inline Saved<std::string> questVersion{QuestConstant::DATA_KEY_QUEST_MODIFY_VERSION};

    static void Init(const QuestConfig& questConfig);

    static void ClearQuestKillEnemy() { questEnemyKillCount.Set(0); }
    static void SetQuestCompleted(int total) { totalQuestCompleted.Set(total); }

    // The counters are keyed by the kind's number; the kinds come as their enumerations, not bare ints, so that a
    // summon type cannot be counted as a dungeon.
    static int GetQuestSummon(SummonType type) { return questSummons().Get(static_cast<int>(type)); }
    static int GetQuestDungeon(PlayMode mode) { return questDungeons().Get(static_cast<int>(mode)); }
    static int GetQuestCollection(QuestPropertyType kind) { return questCollections().Get(static_cast<int>(kind)); }
    static void UpdateQuestSummon(SummonType key, int quantity);
    static void UpdateQuestDungeon(PlayMode key, int quantity);
    static void UpdateQuestCollection(QuestPropertyType key, int quantity);
    static void UpdateQuestKillEnemy();
    static void UpdateQuestCompleted();

    static QuestGroupState GetQuestGroups(const std::string& groupId) { return questGroups().Get(groupId); }
    static void UpdateQuestGroup(const std::string& groupId, int index, int loop, bool done);
    // Null at the end of the chain.
    static const QuestGroupConfig* GetCurrentQuestGroup();

    static const QuestType* GetQuestTypes(const std::string& id);
    static const QuestType* GetQuestTypeByCondition(QuestPropertyType condition);
    static const QuestReward* GetQuestRewards(const std::string& id);
    static const QuestReward* GetQuestRewardByType(QuestRewardType type);

private:
    static void LoadData();

public:
    // Derives every group's state from the completed total, so that a new chain keeps the player's quest number.
    static void Modify();

private:
    static bool GroupStatesFitChain();
};
