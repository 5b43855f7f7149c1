#pragma once

#include <vector>

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"

NAMED_ENUM(LootAreaName, Area1 = 1, Area2, Area3, Area4, Area5, Area6, Area7, Area8);
NAMED_ENUM(LootQuestType, None = 0, LvUpLooting, LvUpArea);
NAMED_ENUM(LootQuestRewardType, None = 0, Gem, CopperOffering, SilverOffering, GoldOffering);
NAMED_ENUM(LevelLootingRewardType, None = 0, Gem, Card, SummonBox, LargeSummonBox, MegaSummonBox, CopperOffering,
           SilverOffering, GoldOffering, NewArea);

// Production and cap of an area at one level, and the price of rising to it.
struct LootAreaStats {
    int level = 0;
    int costUpgrade = 0;
    int amountProductPerXSeconds = 0;
    int maxStorage = 0;

    void Read(const DataNode& in);
};

struct LootAreaStatsContainer {
    std::vector<LootAreaStats> areaStats;
};

// The authoring label and the level table's source text (with the `UpdateData` that parses it) are not kept: the game
// reads only the parsed rows. The reward kinds' and the quests' names and descriptions are authoring texts too, and
// left out likewise.
struct LootAreaConfig {
    SpriteName icon;
    TextKey localeNameKey;
    LootAreaName lootAreaName = LootAreaName::Area1;
    ResourceType areaType{};  // Heroes with these fragments produce half as much again.
    int levelLootingUnlock = 1;
    int requirementLevelHero = 0;
    ResourceType resourceCreated{};
    int timePerSeconds = 1;
    int xPEveryTimePerSeconds = 0;
    int percentDecrease = 0;
    ResourceType resourceTypeForUpgrade{};
    LootAreaStatsContainer lootAreaStatsContainer;

    int GetCostUpgrade(int level) const;
    int GetMaxUpgradeLevel() const;
    // Both at the area's current level.
    int GetAmountProductPerXSeconds() const;
    int GetAmountProductMaxStorage() const;
    void Read(const DataNode& in);
};

struct LevelLootingRewardData {
    LevelLootingRewardType rewardType{};
    SpriteName icon;

    void Read(const DataNode& in);
};

struct LevelLootingData {
    int level = 0;
    int requirementXP = 0;
    LevelLootingRewardType rewardType{};
    int rewardAmount = 0;
    SpriteName iconArea;
    LootAreaName areaType = LootAreaName::Area1;

    void Read(const DataNode& in);
};

struct LevelUpLootingConfig {
    std::vector<LevelLootingRewardData> rewardTypes;
    std::vector<LevelLootingData> levelDatas;  // Entry i is shown level i + 1.

    void Read(const DataNode& in);
};

struct LootQuestRewardData {
    LootQuestRewardType rewardType{};
    SpriteName icon;

    void Read(const DataNode& in);
};

struct LootQuestData {
    LootQuestType questType{};
    LootAreaName requirementArea = LootAreaName::Area1;
    int requirementLevel = 0;
    LootQuestRewardType rewardType{};
    int rewardAmount = 0;

    void Read(const DataNode& in);
};

struct LootQuestConfig {
    std::vector<LootQuestRewardData> rewardTypes;
    std::vector<LootQuestData> questDatas;

    void Read(const DataNode& in);
};

// The areas that heroes can be sent to loot, the looting levels and the chain of looting quests. All of it is the
// one "loot-config" table, so the areas, levels and quests have no assets of their own ("loot-area-config",
// "level-up-looting-config", "loot-quest-config").
struct LootConfig {
    UnlockRule unlock;  // The table's conditionType and conditionValue, read as one rule.
    LevelUpLootingConfig levelUpLootingConfig;
    LootQuestConfig lootQuestConfig;
    std::vector<LootAreaConfig> lootAreaConfigs;

    const LootAreaConfig* GetLootAreaConfig(LootAreaName area) const;
    void Read(const DataNode& in);
};
