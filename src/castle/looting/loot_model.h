#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "castle/looting/loot_config.h"
#include "core/saved.h"

struct LootConstant {
    // The saved keys of looting.
    static constexpr const char* AREA_ACTIVE_DATA = "loot-area-active-data";
    static constexpr const char* LEVEL_AREAS = "loot-level-areas";
    static constexpr const char* AREA_XP_COLLECTED = "loot-area-xp-collected";
    static constexpr const char* CURRENT_LEVEL_LOOTING = "loot-current-level-looting";
    static constexpr const char* PROGRESS_LEVEL_LOOTING = "loot-progreass-level-looting";
    static constexpr const char* CURRENT_QUEST = "loot-current-quest";
    static constexpr const char* TIME_BOOST_END = "loot-time-boost-end";
    static constexpr const char* FIRST_NOTI_STATUS = "loot-first-noti-status";

    static constexpr int MAX_AREA_XP = 1440;
};

struct LootAreaRecord {
    std::string characterId;
    std::string timeStart;  // Start of the running cycle, in whole seconds since 1970.
    int storage = 0;
    int amountProductPerXSeconds = 0;
    int amountProductMaxStorage = 0;

    auto Members() {
        return std::tie(characterId, timeStart, storage, amountProductPerXSeconds, amountProductMaxStorage);
    }
};

// The area records are each closed by ";", the last one too; reading passes over the empty part after it.
struct LootRecordCodec {
    template <class T>
    static std::string ToString(const T& table) {
        std::string text = PlayerPrefsHelper::ToString(table);
        return text.empty() ? text : text + ";";
    }
    template <class T>
    static T FromString(std::string_view text) {
        return PlayerPrefsHelper::FromString<T>(text);
    }
};

// Who loots where, what each area has in store, and the looting level, quests and boost.
class LootModel {
public:
    static inline const LootConfig* config = nullptr;
    static inline const LootAreaConfig* areaConfigSelected = nullptr;
    static inline OrderedMap<LootAreaName, float> progressLootings;
    static inline int timeBoostRemaining = 0;

    // The three tables are keyed by the area's name.
    static inline Saved<OrderedMap<std::string, LootAreaRecord>, LootRecordCodec> areaActiveData{
        LootConstant::AREA_ACTIVE_DATA};
    static inline Saved<OrderedMap<std::string, int>> levelAreas{LootConstant::LEVEL_AREAS};
    static inline Saved<OrderedMap<std::string, int>> areaXpCollected{LootConstant::AREA_XP_COLLECTED};
    static inline Saved<int> levelLootingCurrent{LootConstant::CURRENT_LEVEL_LOOTING};  // Shown plus one.
    static inline Saved<int> progressLevelLooting{LootConstant::PROGRESS_LEVEL_LOOTING};
    static inline Saved<int> questCurrent{LootConstant::CURRENT_QUEST};
    static inline Saved<std::string> timeBoostEnd{LootConstant::TIME_BOOST_END};
    static inline Saved<bool> firstNotiStatus{LootConstant::FIRST_NOTI_STATUS};
    // Looting levels reached whose display has not been closed yet; what they still owe is paid even if it never is.
    static inline Saved<std::vector<int>> pendingLevelRewards{"loot-pending-level-rewards"};

    static bool unlocked();
    static LootAreaRecord GetAreaRecord(LootAreaName area);
    // The areas of the saved records, in the records' order (that of the table at the very first start).
    static std::vector<const LootAreaConfig*> AreasInRecordOrder();
    static int GetAreaLevel(LootAreaName area);
    static bool IsAreaUnlocked(const LootAreaConfig& area);
    static bool CanUpgradeArea(const LootAreaConfig& area);
    static std::string GetCharacterIdInArea(LootAreaName area);
    static bool CheckAreaHasCharacter(LootAreaName area);
    static bool CheckAreaIsActive(LootAreaName area);
    static bool HasAreaActive();
    static bool CheckCharacterIsActive(const std::string& heroId);
    static const LootAreaConfig* GetAreaConfigActiveWithCharacterId(const std::string& heroId);
    static int GetStorageCurrent(LootAreaName area);
    static bool IsAreaFullStorage(LootAreaName area);
    static bool HasAreaFullStorage();
    static int AmountProductPerXSecondsActive(LootAreaName area);
    static int AmountProductMaxStorageActive(LootAreaName area);
    static int GetXpCollectedInArea(LootAreaName area);
    static int AmountProductPerXSecondsAfterCalculation(const LootAreaConfig& areaConfig, const std::string& heroId);
    static int AmountProductMaxStorageAfterCalculation(const LootAreaConfig& areaConfig, const std::string& heroId);
    // How many times its cap an area stores with the packs owned: 12, 6, or 1 without a pack.
    static int GetStorageFactor();
    // What a claim of this many offerings pays, packs included.
    static int GetCreditedAmount(int amount);
    // Seconds since 1970 in the form of LootAreaRecord::timeStart.
    static std::string TimeText(double seconds);
    // Where a running cycle that has just completed leaves the area's start: a cycle on, at most up to now.
    static double NextCycleStart(double start, const LootAreaConfig& area, double now);
    static double GetBoostEnd();
    static bool GetFirstNotiStatus();
    static bool DoneQuest();
    static const LootQuestData* GetQuestData();
    static const LootQuestRewardData* GetQuestRewardData();
    static const LevelLootingData* GetLevelLootingData(int level);
    static const LevelLootingRewardData* GetLevelLootingRewardData(LevelLootingRewardType rewardType);
    static bool IsMaxLevelLooting();
    static bool firstBonusPurchased();
    static bool secondBonusPurchased();
    static const LevelUpLootingConfig& levelUpLootingConfig();
    static const LootQuestConfig& lootQuestConfig();

    static void Init(const LootConfig& lootConfig);
    static void LoadData();
    static void InitDataEmpty();
    // Credits the whole cycles that passed while the game was closed or paused.
    static void UpdateDataAfterOff();
    // Replaces the members given and keeps those passed as none; an empty hero id takes the hero off.
    static void UpdateAreaActiveData(LootAreaName area, std::optional<std::string> characterId,
                                     std::optional<std::string> timeStart, std::optional<int> storage,
                                     std::optional<int> amountProductPerXSeconds,
                                     std::optional<int> amountProductMaxStorage);
    // Stores the production and cap that the area's hero achieves now; asked only of an area that has one.
    static void UpdateAreaRates(const LootAreaConfig& area);
    static void UpdateAreaXpCollected(LootAreaName area, int xp);
    static void UpgradeArea(LootAreaName area);
    static void UpdateXPLevelLooting(int xp);
    static void UpdateAllAreaActiveData();
    static void UpdateTimeBoostEnd(double seconds);
    static void RenewQuest();
    static void UpdateFirstNotiStatus();
    static bool CheckQuestUpLevelLooting();
    static bool CheckQuestUpLevelArea(LootAreaName area, int level);
};
