#pragma once

#include <optional>

#include "quests/main/quest_model.h"

// The door between the main quest chain and the rest of the game: progress comes in, rewards go out.
class QuestBridge {
public:
    static void Init(const QuestConfig& config) { QuestModel::Init(config); }

    static int GetTotalQuestCompleted() { return QuestModel::totalQuestCompleted(); }
    // The value that a quest's requirement is compared with; -1 for a condition that nothing counts.
    static int GetQuestPropertyInfo(QuestPropertyType condition);
    // The main stat that an Enhance condition is about: the controller's `m_convertQuestType` table, as a switch kept
    // here, since the progress of an Enhance quest reads the same mapping.
    static std::optional<PlayerStats> GetEnhancedStat(QuestPropertyType condition);

    // Only counts: the quest card refreshes on the hub's kill event.
    static void UpdateQuestKillEnemy() { QuestModel::UpdateQuestKillEnemy(); }
    // The kinds come as their enumerations, as the model takes them, rather than as bare ints.
    static void UpdateQuestSummon(SummonType summonIndex, int value);
    static void UpdateQuestDungeon(PlayMode dungeonIndex, int value);
    static void UpdateQuestCollection(QuestPropertyType condition, int value);

    static void ApplyQuestReward(const QuestReward& reward, int amount);
};
