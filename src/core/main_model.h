#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/data_key.h"
#include "core/forward.h"
#include "core/game_constant.h"
#include "core/saved.h"
#include "core/types.h"

// The final value of every stat. Every stat has its place from the start, not only once its total is built: a total
// read before the load builds them reads 0 rather than failing.
class StatTotals {
public:
    double& operator[](PlayerStats stat) { return m_values.at(static_cast<size_t>(stat)); }
    double operator[](PlayerStats stat) const { return m_values.at(static_cast<size_t>(stat)); }
    bool operator==(const StatTotals&) const = default;

private:
    std::array<double, PLAYER_STATS_COUNT> m_values{};
};

// The player's central state. It raises no events: changes that others must hear of go through GameController.
// Stats, stat sources, summon types and resources go by their enumerations, which keep their numbers, not as bare ints,
// as through the hub: a stat's number could otherwise be passed for a summon type's without a word from the compiler.
class MainModel {
public:
    using StatTable = OrderedMap<PlayerStats, double>;
    template <class T>
    using BySummonType = OrderedMap<SummonType, T>;

    // No `m_totalResources`, `m_currentSkill` or other cache fields beside the properties: each saved collection is a
    // Saved that keeps its own decoded copy, and the bonus tables are Saved ones of their own.
    // Currencies and resources.
    static inline Saved<double> totalCoin{DataKey::TOTAL_COIN};
    static inline Saved<double> totalGem{DataKey::TOTAL_GEM};
    static inline Saved<OrderedMap<ResourceType, double>> totalResources{DataKey::TOTAL_RESOURCES};

    static void UpdateTotalCoin(double value);
    static void UpdateTotalGem(double value);
    // Not clamped, and not for coins, gems or card tickets, which have operations of their own. The resource comes as
    // its `ResourceType` rather than a bare int, as the summon counters take theirs: the table is keyed by it, and an
    // int outside the named resources would be saved as an entry that no counter or price ever reads.
    static void UpdateResource(ResourceType resourceIndex, double value);
    static double GetResource(ResourceType resourceIndex);

    // The campaign. A stage value is difficulty * 100 + level * 10 + stage.
    static inline Saved<int> currentStage{DataKey::CURRENT_STAGE};
    static inline Saved<int> highestStage{DataKey::HIGHEST_STAGE};
    static inline Saved<int> currentWave{DataKey::CURRENT_WAVE};
    static inline Saved<bool> waitBossWave{DataKey::WAIT_BOSS_WAVE};

    static int GetStage(int stageValue = currentStage()) { return stageValue % 10; }
    static int GetLevel(int stageValue = currentStage()) { return stageValue / 10 - stageValue / 100 * 10; }
    static int GetDifficultyIndex(int stageValue = currentStage()) { return stageValue / 100; }
    // The same digits, of the threshold of an unlock condition.
    static int GetStageByCondition(int stageValue) { return GetStage(stageValue); }
    static int GetLevelByCondition(int stageValue) { return GetLevel(stageValue); }
    static int GetDifficultyIndexByCondition(int stageValue) { return GetDifficultyIndex(stageValue); }
    static void UpdateCurrentWave(int value) { currentWave.Set(value); }

    // Stats: total = base value at the upgrade level * the product of (1 + bonus / 100) over the sources + flat bonus.
    static inline Saved<OrderedMap<PlayerStats, int>> mainCharacterStatsLevel{DataKey::MAIN_CHAR_STATS};
    static inline Saved<StatTable> bonusMainStats{DataKey::BONUS_MAIN_CHAR_STATS};
    static inline StatTotals totalStats;

    static void UpdateBonusStats(StatsSource statsSource, PlayerStats statIndex, float value);
    static void SaveBonusStats(StatsSource statsSource);
    static void UpdateBonusMainStats(PlayerStats statsIndex, float value);
    static void UpdateStatsLevel(PlayerStats statIndex, int value);
    // The level as shown, one above the stored level; 0 for a stat without an entry.
    static int GetStatsLevel(PlayerStats statsIndex);
    static void UpdateTotalStats(PlayerStats statsIndex);
    // One source's percentages, with an entry for every stat. A direct change stays in memory until SaveBonusStats.
    // The tables have no setter for all of them at once: nothing in the game replaces them whole.
    static StatTable& allBonusStats(StatsSource source);

    // Collected items.
    static inline Saved<OrderedMap<std::string, int>> collectedEquippableAmount{DataKey::COLLECTED_EQUIPPABLE_AMOUNT};
    static inline Saved<OrderedMap<std::string, int>> collectedEquippableLevel{DataKey::COLLECTED_EQUIPPABLE_LEVEL};

    static bool IsEquippableItemCollected(const std::string& itemID);
    static void CollectEquippableItem(const std::string& itemID, int value);
    static void CollectEquippableItems(const std::vector<std::pair<std::string, int>>& items);
    static void UpdateEquippableLevel(const std::string& itemID, int targetLevel);
    static int GetEquippableItemLevel(const std::string& itemID);
    static int GetEquippableItemAmount(const std::string& itemID);

    // Worn gear; an empty id means none.
    static inline Saved<std::string> currentWeapon{DataKey::CURRENT_WEAPON};
    static inline Saved<std::string> currentArmor{DataKey::CURRENT_ARMOR};
    static inline Saved<std::string> currentTalisman{DataKey::CURRENT_TALISMAN};
    static inline Saved<std::string> currentEarring{DataKey::CURRENT_EARRING};
    static inline Saved<OrderedMap<GearType, std::string>> currentGears{DataKey::CURRENT_GEARS};

    static void EquipWeapon(const std::string& weaponID);
    static void UnequipWeapon(const std::string& weaponID);
    static void EquipArmor(const std::string& armorID);
    static void UnequipArmor(const std::string& armorID);
    static void EquipTalisman(const std::string& talismanID);
    static void UnequipTalisman(const std::string& talismanID);
    static void EquipEarring(const std::string& earringID);
    static void UnequipEarring(const std::string& earringID);
    static bool HasWeaponEqiupped() { return !currentWeapon().empty(); }
    static bool HasArmorEqiupped() { return !currentArmor().empty(); }

    // The best collected item that beats the one worn, or none.
    static const Gear* FindBestUnlockedGearAvailable(GearType gearType);
    static const Weapon* FindBestUnlockedWeaponAvailable();
    static const Armor* FindBestUnlockedArmorAvailable();
    static const Talisman* FindBestUnlockedTalismanAvailable();
    static const Earring* FindBestUnlockedEarringAvailable();

    static bool HasEnhanceableGear();
    static bool HasEnhanceableGearByType(GearType gearType);
    static bool HasTalismanEnhanceable();
    static bool HasEarringEnhanceable();
    static bool HasEnhanceableSkill();

    // Skill slots; "none" marks an empty one.
    static inline Saved<std::vector<std::string>> currentSkills{DataKey::CURRENT_SKILLS};
    static inline Saved<bool> autoCastSkill{DataKey::AUTO_CAST_SKILL};

    static void EquipSkill(const std::string& skillID, int slotIndex);
    static void UnequipSkill(const std::string& skillID, int slotIndex);
    static bool HasSkillEquipped();
    static bool IsSkillEquipped(const std::string& skillID);
    static bool IsSkillSlot(int slotIndex);
    static bool IsSkillSlotAvailable(int slotIndex);

    // Summon counters.
    static inline Saved<BySummonType<int>> summonLevel{DataKey::SUMMON_LEVEL};
    static inline Saved<BySummonType<int>> summonAmount{DataKey::SUMMON_AMOUNT};
    static inline Saved<BySummonType<int>> summonWithAdAmount{DataKey::SUMMON_WITH_AD_AMOUNT};
    static inline Saved<BySummonType<int>> summonWithAdCount{DataKey::SUMMON_WITH_AD_COUNT};
    static inline Saved<BySummonType<double>> summonWithAdStartTime{DataKey::SUMMON_WITH_AD_START_TIME};
    static inline Saved<BySummonType<double>> summonWithAdRemainTime{DataKey::SUMMON_WITH_AD_REMAIN_TIME};

    static void UpdateSummonLevel(SummonType summonType, int targetLevel);
    static int GetSummonLevel(SummonType summonType);
    static void CollectSummonItem(SummonType summonType, int value);
    // -1 for a type without an entry.
    static int GetSummonItemAmount(SummonType summonType);
    static void UpdateSummonWithAdAmount(SummonType summonType, int value);
    static int GetSummonWithAdAmount(SummonType summonType);
    // Counts one more ad summon today, whatever the value.
    static void UpdateSummonWithAdCount(SummonType summonType, int value);
    static void UpdateSummonWithAdRemainTime(SummonType summonType, double value);
    static void SetSummonWithAdRemainTime(SummonType summonType, double value);
    static void SetSummonWithAdStartTime(SummonType summonType, double value);

    // The ad-free period and rewarded videos.
    static inline Saved<double> removeAdRemainTime{DataKey::REMOVE_ADS_REMAIN_TIME};
    static inline Saved<double> removeAdStartTime{DataKey::REMOVE_ADS_START_TIME};
    static inline Saved<bool> removeAdForever{DataKey::REMOVE_ADS_FOREVER};
    static inline Saved<int> rewardedAdWatched{DataKey::REWARDED_AD_WATCHED};
    static inline Saved<int> dailyCardAdWatched{DataKey::PRODUCT_DAILY_CARD_AD_WATCHED};
    static inline Saved<int> weeklyDrillAdWatched{DataKey::PRODUCT_WEEKLY_DRILL_AD_WATCHED};
    static inline Saved<int> dailyBombAdWatched{DataKey::PRODUCT_DAILY_BOMB_AD_WATCHED};
    static inline Saved<int> weeklyTraitPointAdWatched{DataKey::PRODUCT_WEEKLY_TRAIT_POINT_AD_WATCHED};
    static inline Saved<int> character18AdWatched{DataKey::PRODUCT_CHARACTER_18_AD_WATCHED};

    static bool removeAd() { return removeAdRemainTime() > 0.5 || removeAdForever(); }
    static void UpdateRemoveAdTime(double time) { removeAdRemainTime.Add(time); }
    static void SetRemoveAdTime(double value) { removeAdRemainTime.Set(value); }
    static void ResetRemoveAd();
    static void RemoveAdForever() { removeAdForever.Set(true); }

    // Battle boosts.
    static inline Saved<int> x2BattleSpeedTime{DataKey::X2_BATTLE_SPEED_TIME};
    static inline Saved<bool> x2BattleSpeedActivating{DataKey::X2_BATTLE_SPEED_ACTIVATING};
    static inline Saved<bool> freex2BattleSpeed{DataKey::FREE_X2_BATTLE_SPEED};
    static inline Saved<int> flyingChestSkillCooldownRemainTime{DataKey::FLYING_CHEST_REMAIN_TIME};

    static void UpdateX2BattleSpeedTime(int value) { x2BattleSpeedTime.Add(value); }
    static void ActivateX2BattleSpeed(bool toActive) { x2BattleSpeedActivating.Set(toActive); }
    static void UpdateFlyingChestSkillCooldownRemainTime(int value) { flyingChestSkillCooldownRemainTime.Add(value); }
    static void AutoCastSkill(bool toActive) { autoCastSkill.Set(toActive); }

    // Claims.
    static inline Saved<bool> dailyGemClaimed{DataKey::DAILY_GEM_CLAIMED};
    static inline Saved<int> dailyTalismanClaimed{DataKey::DAILY_TALISMAN_CLAIMED};
    static inline Saved<bool> firstSummonTalisman{DataKey::FIRST_SUMMON_TALISMAN};
    static inline Saved<std::vector<std::string>> couponsCodeReceived{DataKey::COUPONS_CODE_RECEIVED};

    static void ClaimDailyGem() { dailyGemClaimed.Set(true); }
    static void ClaimDailyTalisman() { dailyTalismanClaimed.Add(1); }
    static bool GetFirstSummonTalismanStatus() { return firstSummonTalisman(); }
    static void UpdateFistSummonTalismanStatus() { firstSummonTalisman.Set(true); }
    static void RewardedAdWatched() { rewardedAdWatched.Add(1); }
    static void UpdateCouponCodeReceived(const std::string& code);
    static bool IsCouponsCodeReceived(const std::string& code);

    // Time stamps.
    // The pair that `GetLastTimePlay` answers (new day, seconds), its two halves named for the callers that read one.
    struct TimeAway {
        bool newDay;
        double seconds;
    };

    static inline Saved<std::string> lastTimePlayStr{DataKey::DAILY_LOGIN_TIME};
    static inline Saved<int64_t> tickLastBoughtIAP{DataKey::LAST_BOUGHT_IAP_PRODUCT};
    static inline Saved<int64_t> tickLastPlaying{DataKey::LAST_PLAYING};
    static inline Saved<std::string> timeLastOpenSuggetLogin{DataKey::TIME_LAST_OPEN_SUGGEST_LOGIN};

    static void UpdateLastTimeBoughtIAP(int64_t ticks) { tickLastBoughtIAP.Set(ticks); }
    static int GetLastDayBoughtIAP();
    static void UpdateLastTimePlay(int64_t ticks) { tickLastPlaying.Set(ticks); }
    static TimeAway GetLastTimePlay();
    static void UpdateLastOpenSuggestLogin();

    // Idle income.
    static double GetIdleGoldByTime(PerTime perTime, int value);

    // Start-up and the roll-over of days, weeks and months.
    static void LoadConfig();
    static bool IsLoginDateToday();
    // Today is earlier than the last day renewed: the clock has been set back.
    static bool IsClockBehindLastLogin();
    // Today is later than the last day renewed: the day's renewals have yet to run.
    static bool IsClockPastLastLogin();
    static void CheckLogin();
    static void UpdateDailyLogin();
    static void RenewDailyAdIAPSuggestion();
    static void CheatNextDay();
    static void LoadUserInfo();
    static void InitEmptyData();
    static void ValidateDataBonusStats();

    // Sets one of the isFirst... flags below and records it on this device under its DataKey.
    static void MarkFirstTime(bool& flag, const char* key);

    // Values of this run only.
    static inline float battleSpeed = GameConstant::DEFAULT_BATTLE_SPEED;
    static inline float battleVolume = GameConstant::BATTLE_VOLUME_DEFAULT;
    static inline PlayMode currentPlayMode = PlayMode::Normal;
    static inline bool loginNewDay = false;
    static inline bool loginNewWeek = false;
    static inline bool loginNewMonth = false;
    static inline bool hasFirstZonePopupDisplayed = false;
    static inline bool hasSecondZonePopupDisplayed = false;
    static inline bool hasCustomZonePopupDisplayed = false;
    static inline bool hasIAPSuggestionDisplayed = false;
    static inline int currentBossRushDifficulty = -1;
    static inline int currentGoldRushDifficulty = -1;
    static inline int currentVillageRaidDifficulty = -1;
    static inline int currentLegionDifficulty = -1;
    static inline int currentSecretUndeadRoomDifficulty = -1;
    static inline int timesDiedInModeNormal = 0;
    static inline bool isFirstEnemyKilled = false;
    static inline bool isFirstQuestCompleted = false;
    static inline bool isFirstSkillEquipped = false;
    static inline bool isFirstCompanionEquipped = false;
    static inline std::pair<int, double> flyingChestData;
    // The screen's aspect ratio relative to 9:16.
    static inline float aspect = 0;
    static inline bool canActiveCheat = false;
    // The save gate: while it is off, writes stay in memory and the next gated write carries them to the device.
    static inline bool canSaveCoinAndStatsLevel = false;

    static bool hasPopupDisplayed() { return hasFirstZonePopupDisplayed || hasSecondZonePopupDisplayed; }
};
