#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

NAMED_ENUM(EventGuideRewardPropertyType, None = 0, Gem, Card, Tear, Elixir, SummonBox, LargeSummonBox, MegaSummonBox,
           VillageRaidKey, DwarvenKingKey, LegionKey, UndeadKey, HeartGem, Clockwork, IdleGold);
NAMED_ENUM(FrameColorReward, Gray = 0, Green, Blue, Purple, Red, Yellow, Mint);

struct EventGuideRewardType {
    void Read(const DataNode& in);

    std::string name;
    EventGuideRewardPropertyType rewardType = EventGuideRewardPropertyType::None;
    std::string description;
    SpriteName icon;
};

// One goal of the guide: a campaign stage to reach, and what it pays.
struct EventGuideQuestData {
    void Read(const DataNode& in);

    std::string nameInspector;
    // A stage value: difficulty × 100 + level × 10 + stage.
    int requirementValue = 0;
    EventGuideRewardPropertyType rewardType = EventGuideRewardPropertyType::None;
    int rewardAmount = 0;
    // The goal also announces a feature that opens at that stage.
    bool hasUnlockFeature = false;
    SpriteName icon;
    TextKey localeFeatureNameKey;
    bool isRewardPremium = false;
};

struct EventGuidePremiumRewardData {
    void Read(const DataNode& in);

    EventGuideRewardPropertyType rewardType = EventGuideRewardPropertyType::None;
    int rewardAmount = 0;
    FrameColorReward frameColorReward = FrameColorReward::Gray;
};

// The beginner guide: its goals in order, how each reward is shown, the pass's own rewards and the length of the
// closing countdown. Data, with no "Tinkerfall/Event/Event Guide Config" menu entry to create it with.
struct EventGuideConfig {
    void Read(const DataNode& in);

    std::vector<EventGuideRewardType> rewardTypes;
    std::vector<EventGuideQuestData> questDatas;
    std::vector<EventGuidePremiumRewardData> premiumRewardDatas;
    // Seconds.
    float timeRemaining = 0;
};
