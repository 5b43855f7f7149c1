#include "castle/looting/loot_config.h"

#include "castle/looting/loot_model.h"
#include "engine/base/lookup.h"
#include "equipment/catalogue.h"
#include "relics/table_checks.h"

namespace {

LootAreaStats RowOf(const LootAreaConfig& area, int level) {
    const LootAreaStats* row = FindBy(area.lootAreaStatsContainer.areaStats, &LootAreaStats::level, level);
    return row ? *row : LootAreaStats{};
}

}  // namespace

void LootAreaStats::Read(const DataNode& in) {
    in.Field("level", level);
    in.Field("costUpgrade", costUpgrade);
    in.Field("amountProductPerXSeconds", amountProductPerXSeconds);
    in.Field("maxStorage", maxStorage);
    // A price below nothing would pay the player for the upgrade.
    in.Require(costUpgrade >= 0, "the cost must not be negative");
    // Each cycle clamps the stored offerings between 0 and the storage: a storage below 0 would leave that clamp no
    // range, and its result undefined.
    in.Require(maxStorage >= 0, "the storage must not be negative");
}

int LootAreaConfig::GetCostUpgrade(int level) const {
    return RowOf(*this, level).costUpgrade;
}

int LootAreaConfig::GetMaxUpgradeLevel() const {
    return lootAreaStatsContainer.areaStats.back().level;
}

int LootAreaConfig::GetAmountProductPerXSeconds() const {
    return RowOf(*this, LootModel::GetAreaLevel(lootAreaName)).amountProductPerXSeconds;
}

int LootAreaConfig::GetAmountProductMaxStorage() const {
    return RowOf(*this, LootModel::GetAreaLevel(lootAreaName)).maxStorage;
}

void LootAreaConfig::Read(const DataNode& in) {
    in.Optional("icon", icon);
    in.Optional("localeNameKey", localeNameKey);
    in.Field("lootAreaName", lootAreaName);
    in.Field("areaType", areaType);
    in.Optional("levelLootingUnlock", levelLootingUnlock);
    in.Optional("requirementLevelHero", requirementLevelHero);
    in.Field("resourceCreated", resourceCreated);
    in.Field("timePerSeconds", timePerSeconds);
    in.Field("xPEveryTimePerSeconds", xPEveryTimePerSeconds);
    in.Optional("percentDecrease", percentDecrease);
    in.Field("resourceTypeForUpgrade", resourceTypeForUpgrade);
    Catalogue::ReadRows(in["lootAreaStatsContainer"], "areaStats", lootAreaStatsContainer.areaStats);
    // A cycle of no time would count the time away in endless cycles, and the live cycle would complete every frame.
    in["timePerSeconds"].Require(timePerSeconds > 0, "must be above 0");
    // A share below nothing would take back, cycle by cycle, the XP that the area gathered.
    in["xPEveryTimePerSeconds"].Require(xPEveryTimePerSeconds >= 0, "must not be negative");
    // A level without its row would produce nothing and hold nothing, and the last row is read as the top level.
    TableChecks::RequireLevelsFromOne(in["lootAreaStatsContainer"]["areaStats"], lootAreaStatsContainer.areaStats);
}

void LevelLootingRewardData::Read(const DataNode& in) {
    in.Field("rewardType", rewardType);
    in.Field("icon", icon);
}

void LevelLootingData::Read(const DataNode& in) {
    in.Field("level", level);
    in.Field("requirementXP", requirementXP);
    in.Optional("rewardType", rewardType);
    in.Optional("rewardAmount", rewardAmount);
    in.Optional("iconArea", iconArea);
    in.Optional("areaType", areaType);
    // Reaching a level takes its XP from the progress; a negative requirement would add XP instead.
    in.Require(level == 1 || requirementXP >= 0, "every level after the first needs XP that is not negative");
    // A reward below nothing would take gems, tickets or offerings away.
    in.Require(rewardAmount >= 0, "the reward must not be negative");
}

void LevelUpLootingConfig::Read(const DataNode& in) {
    in.Optional("rewardTypes", rewardTypes);
    in.Field("levelDatas", levelDatas);
    // The XP walk reads the rows by place and the rewards by level: rows out of step would pay another level's
    // reward, or read one that is not there.
    TableChecks::RequireLevelsFromOne(in["levelDatas"], levelDatas);
}

void LootQuestRewardData::Read(const DataNode& in) {
    in.Field("rewardType", rewardType);
    in.Field("icon", icon);
}

void LootQuestData::Read(const DataNode& in) {
    in.Field("questType", questType);
    if (questType == LootQuestType::LvUpArea) in.Field("requirementArea", requirementArea);
    in.Field("requirementLevel", requirementLevel);
    in.Field("rewardType", rewardType);
    in.Optional("rewardAmount", rewardAmount);
    // A reward below nothing would take gems or offerings away.
    in.Require(rewardAmount >= 0, "the reward must not be negative");
}

void LootQuestConfig::Read(const DataNode& in) {
    in.Optional("rewardTypes", rewardTypes);
    in.Field("questDatas", questDatas);
}

const LootAreaConfig* LootConfig::GetLootAreaConfig(LootAreaName area) const {
    return FindBy(lootAreaConfigs, &LootAreaConfig::lootAreaName, area);
}

void LootConfig::Read(const DataNode& in) {
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    in.Field("levelUpLootingConfig", levelUpLootingConfig);
    in.Field("lootQuestConfig", lootQuestConfig);
    in.Field("lootAreaConfigs", lootAreaConfigs);
    // An area listed twice would share one saved record while every look-up reads its first entry: the second would
    // be ignored without a word.
    TableChecks::RequireUnique(in["lootAreaConfigs"], lootAreaConfigs, &LootAreaConfig::lootAreaName);

    // The quests come one at a time: one whose level the looting or its area never reaches could never be done, and
    // every quest behind it would never be shown.
    for (const DataNode& source : in["lootQuestConfig"]["questDatas"].items()) {
        const auto quest = source.As<LootQuestData>();
        int highest = static_cast<int>(levelUpLootingConfig.levelDatas.size());
        if (quest.questType == LootQuestType::LvUpArea) {
            const LootAreaConfig* area = GetLootAreaConfig(quest.requirementArea);
            highest = area ? area->GetMaxUpgradeLevel() : -1;
        }
        source["requirementLevel"].Require(quest.requirementLevel <= highest, "cannot be reached");
    }
}
