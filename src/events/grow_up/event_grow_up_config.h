#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// What a quest of the chain counts: cards flipped on the board (added up), the level of the chain's hero, research
// levels completed.
NAMED_ENUM(EventGrowUpQuestPropertyType, All = -1, None = 0, FlipCard, ReachTargetHeroLevel, ResearchComplete);
NAMED_ENUM(EventGorwUpRewardPropertyType, None = 0, EXPShard, OreCube, Card, Bomb, Drill);

struct EventGrowUpQuestType {
    void Read(const DataNode& in);

    EventGrowUpQuestPropertyType questType = EventGrowUpQuestPropertyType::None;
    std::string description;
    // Takes the variable "value", the progress as "(3/10)".
    TextKey localeQuestDesKey;
};

struct EventGrowUpRewardType {
    void Read(const DataNode& in);

    std::string name;
    EventGorwUpRewardPropertyType rewardType = EventGorwUpRewardPropertyType::None;
    std::string description;
    SpriteName icon;
};

struct EventGrowUpQuestData {
    void Read(const DataNode& in);

    EventGrowUpQuestPropertyType questType = EventGrowUpQuestPropertyType::None;
    int requirementValue = 0;
    EventGorwUpRewardPropertyType rewardType = EventGorwUpRewardPropertyType::None;
    int rewardAmount = 0;
};

// The grow-up chain: its quests in order, how each kind of quest and reward is shown, and the hero it levels.
struct EventGrowUpConfig {
    void Read(const DataNode& in);

    std::vector<EventGrowUpQuestType> questTypes;
    std::vector<EventGrowUpRewardType> rewardTypes;
    std::vector<EventGrowUpQuestData> questDatas;
    std::string characterIdTarget;
};
