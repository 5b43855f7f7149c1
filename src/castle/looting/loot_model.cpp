#include "castle/looting/loot_model.h"

#include <algorithm>
#include <optional>

#include "castle/looting/loot_controller.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/named_enum.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "store/iap_manager.h"

namespace {

const OnRestart reset{[] {
    LootModel::config = nullptr;
    LootModel::areaConfigSelected = nullptr;
    LootModel::progressLootings.clear();
    LootModel::timeBoostRemaining = 0;
}};

std::string KeyOf(LootAreaName area) {
    return std::string(NameOf(area));
}

// Walked over the saved records in their order, passing over a record of an area the table no longer has: the screens
// show no card for it, and a full store of it would keep the notice dot lit with nothing the player could claim.
template <class Test>
const LootAreaConfig* FindArea(Test test) {
    for (const LootAreaConfig* area : LootModel::AreasInRecordOrder()) {
        if (test(area->lootAreaName)) return area;
    }
    return nullptr;
}

}  // namespace

void LootModel::Init(const LootConfig& lootConfig) {
    config = &lootConfig;
    LoadData();
    UpdateDataAfterOff();
}

void LootModel::LoadData() {
    InitDataEmpty();
    // A damaged or outgrown level is held to the table: the rates and rewards would read their row past its end.
    const int lastLevel = static_cast<int>(levelUpLootingConfig().levelDatas.size()) - 1;
    const int level = std::clamp(levelLootingCurrent(), 0, lastLevel);
    if (level != levelLootingCurrent()) levelLootingCurrent.Set(level);
}

// Every area of the table gets a record, also one added after the first start: without one its look-ups would fail.
void LootModel::InitDataEmpty() {
    for (const LootAreaConfig& area : config->lootAreaConfigs) {
        areaActiveData.InMemory().try_emplace(KeyOf(area.lootAreaName));
        areaXpCollected.InMemory().try_emplace(KeyOf(area.lootAreaName));
    }
    areaActiveData.Save();
    areaXpCollected.Save();
}

bool LootModel::unlocked() {
    return config->unlock.IsMet();
}

const LevelUpLootingConfig& LootModel::levelUpLootingConfig() {
    return config->levelUpLootingConfig;
}

const LootQuestConfig& LootModel::lootQuestConfig() {
    return config->lootQuestConfig;
}

bool LootModel::firstBonusPurchased() {
    return IAPManager::GetOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_1) > 0;
}

bool LootModel::secondBonusPurchased() {
    return IAPManager::GetOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_2) > 0;
}

LootAreaRecord LootModel::GetAreaRecord(LootAreaName area) {
    return areaActiveData().Get(KeyOf(area));
}

std::vector<const LootAreaConfig*> LootModel::AreasInRecordOrder() {
    std::vector<const LootAreaConfig*> areas;
    for (const auto& [key, record] : areaActiveData()) {
        const std::optional<LootAreaName> area = ParseEnum<LootAreaName>(key);
        // A key that names no area (a damaged save) or an area the table no longer holds has no cycle, rates or
        // offering to read: reading one would crash.
        const LootAreaConfig* table = area ? config->GetLootAreaConfig(*area) : nullptr;
        if (table) areas.push_back(table);
    }
    return areas;
}

int LootModel::GetAreaLevel(LootAreaName area) {
    const LootAreaConfig* table = config->GetLootAreaConfig(area);
    // An area the table does not hold (a shorter table asked for the first area) is at level 0 rather than read through
    // nothing. Held to the level table: past its rows an area would produce nothing and hold nothing.
    return table ? std::clamp(levelAreas().Get(KeyOf(area)), 0, table->GetMaxUpgradeLevel()) : 0;
}

bool LootModel::IsAreaUnlocked(const LootAreaConfig& area) {
    return levelLootingCurrent() + 1 >= area.levelLootingUnlock;
}

bool LootModel::CanUpgradeArea(const LootAreaConfig& area) {
    const int level = GetAreaLevel(area.lootAreaName);
    return IsAreaUnlocked(area) && level < area.GetMaxUpgradeLevel() &&
           MainModel::GetResource(area.resourceTypeForUpgrade) >= area.GetCostUpgrade(level + 1);
}

std::string LootModel::GetCharacterIdInArea(LootAreaName area) {
    return GetAreaRecord(area).characterId;
}

bool LootModel::CheckAreaHasCharacter(LootAreaName area) {
    return !GetCharacterIdInArea(area).empty();
}

bool LootModel::CheckAreaIsActive(LootAreaName area) {
    return CheckAreaHasCharacter(area) && !IsAreaFullStorage(area);
}

bool LootModel::HasAreaActive() {
    return FindArea(CheckAreaIsActive);
}

bool LootModel::CheckCharacterIsActive(const std::string& heroId) {
    return GetAreaConfigActiveWithCharacterId(heroId);
}

const LootAreaConfig* LootModel::GetAreaConfigActiveWithCharacterId(const std::string& heroId) {
    // An empty id names no hero: it would otherwise match every area that has none.
    return FindArea([&](LootAreaName area) { return !heroId.empty() && GetCharacterIdInArea(area) == heroId; });
}

int LootModel::GetStorageCurrent(LootAreaName area) {
    return GetAreaRecord(area).storage;
}

bool LootModel::IsAreaFullStorage(LootAreaName area) {
    return GetStorageCurrent(area) >= AmountProductMaxStorageActive(area);
}

bool LootModel::HasAreaFullStorage() {
    // A weaker hero can lower the cap beneath what is stored: that area has stopped too, and a test for a store equal
    // to its cap would leave it without the notice dot that calls the player to claim it.
    return FindArea([](LootAreaName area) { return GetStorageCurrent(area) != 0 && IsAreaFullStorage(area); });
}

int LootModel::AmountProductPerXSecondsActive(LootAreaName area) {
    return GetAreaRecord(area).amountProductPerXSeconds;
}

int LootModel::AmountProductMaxStorageActive(LootAreaName area) {
    return GetAreaRecord(area).amountProductMaxStorage;
}

int LootModel::GetXpCollectedInArea(LootAreaName area) {
    return areaXpCollected().Get(KeyOf(area));
}

void LootModel::UpdateAreaActiveData(LootAreaName area, std::optional<std::string> characterId,
                                     std::optional<std::string> timeStart, std::optional<int> storage,
                                     std::optional<int> amountProductPerXSeconds,
                                     std::optional<int> amountProductMaxStorage) {
    areaActiveData.Edit([&](auto& records) {
        LootAreaRecord& record = records[KeyOf(area)];
        record = {characterId.value_or(record.characterId), timeStart.value_or(record.timeStart),
                  storage.value_or(record.storage), amountProductPerXSeconds.value_or(record.amountProductPerXSeconds),
                  amountProductMaxStorage.value_or(record.amountProductMaxStorage)};
    });
}

void LootModel::UpdateAreaXpCollected(LootAreaName area, int xp) {
    const int gathered = std::clamp(GetXpCollectedInArea(area) + xp, 0, LootConstant::MAX_AREA_XP);
    areaXpCollected.Edit([&](auto& areas) { areas[KeyOf(area)] = gathered; });
}

void LootModel::UpgradeArea(LootAreaName area) {
    const int level = GetAreaLevel(area) + 1;
    levelAreas.InMemory()[KeyOf(area)] = level;
    CheckQuestUpLevelArea(area, level);
    levelAreas.Save();
}

bool LootModel::IsMaxLevelLooting() {
    return levelLootingCurrent() >= std::ssize(levelUpLootingConfig().levelDatas) - 1;
}

const LevelLootingData* LootModel::GetLevelLootingData(int level) {
    return FindBy(levelUpLootingConfig().levelDatas, &LevelLootingData::level, level);
}

const LevelLootingRewardData* LootModel::GetLevelLootingRewardData(LevelLootingRewardType rewardType) {
    return FindBy(levelUpLootingConfig().rewardTypes, &LevelLootingRewardData::rewardType, rewardType);
}

void LootModel::UpdateXPLevelLooting(int xp) {
    progressLevelLooting.Add(xp);
    const int levelBefore = levelLootingCurrent();
    const std::vector<LevelLootingData>& levels = levelUpLootingConfig().levelDatas;
    while (levelLootingCurrent() < std::ssize(levels) - 1 &&
           progressLevelLooting() >= levels[levelLootingCurrent() + 1].requirementXP) {
        progressLevelLooting.Add(-levels[levelLootingCurrent() + 1].requirementXP);
        levelLootingCurrent.Add(1);
        LootController::LevelUpLooting(levelLootingCurrent());
    }
    if (levelLootingCurrent() > levelBefore) LootController::UpdateAreaDataWithLevelUp();
    CheckQuestUpLevelLooting();
}

bool LootModel::DoneQuest() {
    return !GetQuestData();
}

// A damaged index below 0 reads as done, like one past the last quest: read as an index, it would reach before the list
// and crash.
const LootQuestData* LootModel::GetQuestData() {
    const std::vector<LootQuestData>& quests = lootQuestConfig().questDatas;
    return static_cast<size_t>(questCurrent()) < quests.size() ? &quests[questCurrent()] : nullptr;
}

// Asked only while a quest is shown: past the last quest the quest view hides.
const LootQuestRewardData* LootModel::GetQuestRewardData() {
    return FindBy(lootQuestConfig().rewardTypes, &LootQuestRewardData::rewardType, GetQuestData()->rewardType);
}

bool LootModel::CheckQuestUpLevelLooting() {
    const LootQuestData* quest = GetQuestData();
    if (!quest || quest->questType != LootQuestType::LvUpLooting) return false;
    if (levelLootingCurrent() + 1 < quest->requirementLevel) return false;
    LootController::UpdateUIQuestCompleted();
    return true;
}

bool LootModel::CheckQuestUpLevelArea(LootAreaName area, int level) {
    const LootQuestData* quest = GetQuestData();
    if (!quest || quest->questType != LootQuestType::LvUpArea) return false;
    if (area != quest->requirementArea || level < quest->requirementLevel) return false;
    LootController::UpdateUIQuestCompleted();
    return true;
}

void LootModel::RenewQuest() {
    questCurrent.Add(1);
}

// A missing or damaged end reads as long past, so that an unreadable key costs no more than the boost.
double LootModel::GetBoostEnd() {
    return ParseValueText<double>(timeBoostEnd()).value_or(0);
}

// From the latest moment rather than the raw clock: a boost bought with the clock set back would otherwise start in
// the past, and its saved end could move back with the clock.
void LootModel::UpdateTimeBoostEnd(double seconds) {
    timeBoostEnd.Set(ToValueText(std::max(GetBoostEnd(), Clock::Latest().epochSeconds()) + seconds));
}

bool LootModel::GetFirstNotiStatus() {
    return firstNotiStatus();
}

void LootModel::UpdateFirstNotiStatus() {
    firstNotiStatus.Set(true);
}
