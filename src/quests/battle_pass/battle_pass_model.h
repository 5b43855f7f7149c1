#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "quests/battle_pass/battle_pass_config.h"

// What a season still owes once it has ended: the reward, whether it is the premium one, and its level (-1 for a
// bonus chest).
struct PassRewardOwed {
    std::string rewardId;
    bool isPremium = false;
    int level = 0;
    bool operator==(const PassRewardOwed&) const = default;
};

// The three countdowns of the season clock.
struct PassCountdowns {
    TimeSpan daily;
    TimeSpan weekly;
    TimeSpan season;
};

// (level, premium claimed, free claimed)
using PassRewardState = std::tuple<int, bool, bool>;
// (premium pass, premium pass plus)
using PremiumFlags = std::tuple<bool, bool>;

// The battle pass seasons: when they run, and every season's level, claims and quests, saved by season id.
class BattlePassModel {
public:
    static constexpr const char* USER_DATA_CURRENT_LEVEL_BATTLE_PASS = "current-level-battle-pass";
    static constexpr const char* USER_DATA_PROGRESS_LEVEL_BATTLE_PASS = "progress-level-battle-pass";
    static constexpr const char* USER_DATA_BONUS_CHEST_BATTLE_PASS = "user-data-bonus-chest-battle-pass";
    static constexpr const char* USER_DATA_REWARD_BATTLE_PASS = "reward-battle-pass";
    static constexpr const char* USER_DATA_BOUGHT_PREMIUM_BATTLE_PASS = "bought-premium-battle-pass";
    static constexpr const char* USER_DATA_COMPLETE_QUEST_BATTLE_PASS = "complete-quest-battle-pass";
    static constexpr const char* USER_DATA_COLLECTION_QUEST_BATTLE_PASS = "collection-quest-battle-pass";

    static inline const BattlePassConfig* config = nullptr;

    // Each map is its own cache (`m_currentLevels` and the others): read on first use, written back whole.
    static inline Saved<OrderedMap<std::string, int>> currentLevels{USER_DATA_CURRENT_LEVEL_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, int>> progressLevels{USER_DATA_PROGRESS_LEVEL_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, int>> bonusChests{USER_DATA_BONUS_CHEST_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, std::vector<PassRewardState>>> rewardBattlePasses{
        USER_DATA_REWARD_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, PremiumFlags>> boughtPremiumBattlePasses{
        USER_DATA_BOUGHT_PREMIUM_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, std::vector<std::string>>> completeQuestBattlePass{
        USER_DATA_COMPLETE_QUEST_BATTLE_PASS};
    static inline Saved<OrderedMap<std::string, OrderedMap<std::string, int>>> collectionQuestBattlePasses{
        USER_DATA_COLLECTION_QUEST_BATTLE_PASS};

    // The season whose screen is open.
    static inline std::string currentBattlePassId;
    // A hero that the hero screen leaves for the special shop, when its season does not run.
    static inline std::string obtainedCharacterId;
    // While the premium offer handles a purchase.
    static inline bool hasProgressBoughtPremium = false;

    static void Init(const BattlePassConfig& passConfig) { config = &passConfig; }

    // Schedule. Whatever asks about it is handed the moment it answers for (`now`) rather than reading the clock
    // itself, so that one walk over the seasons, or over their quests, reads one moment throughout.
    static bool IsStartEventBattlePass(const std::string& id, DateTime now);
    static bool IsEndDateEventBattlePass(const std::string& id, DateTime now);
    static DateTime GetStartEventBattlePass(const std::string& id);
    static DateTime GetEndEventBattlePass(const std::string& id);
    // The end of the run in force, or of the first run when none has started.
    static DateTime GetRunningEndEventBattlePass(const std::string& id, DateTime now);
    static std::vector<std::string> GetRunningBattlePassIds(DateTime now);
    // Time left in the UTC day, in the UTC week (which ends with Sunday) and in a season ending at end, in whole
    // seconds; the season's count reaches zero at the start of its end's day.
    static PassCountdowns GetCountdowns(DateTime end, DateTime now);
    // The same for that season, whose count never shows more than the season's length, even with a clock set back
    // before its start.
    static PassCountdowns GetCountdowns(const std::string& id, DateTime end, DateTime now);

    // Levels and experience.
    static int GetCurrentLevelBattlePass(const std::string& id);
    static int GetProgressLevel(const std::string& id);
    static int GetBonusChestBattlePasses(const std::string& id);
    // The chests owed, never more than the levels past the top: a damaged count owes no more than was earned.
    static int GetBonusChestsOwed(const std::string& id);
    // The chests that the season may still pay: fifty a season, in play and at its end together, less those
    // opened, and no more than are owed.
    static int GetBonusChestsPayable(const std::string& id);
    // The fifty less those opened, whether or not any is owed now.
    static int GetBonusChestsLeft(const std::string& id);

    // Premium track.
    // Whether the track is open: either flag set. The flags come out in `flags`, (false, false) when absent.
    static bool GetBoughtPremiumBattlePass(const std::string& id, PremiumFlags& flags);
    static bool GetBoughtPremiumBattlePass(const std::string& id);

    // Level rewards.
    // The claims of the first stored item of that level, (false, false) when none. They come with the level, as the
    // whole stored triple, since the rows send the triple back whole with one flag changed.
    static PassRewardState GetStatusRewardBattlePass(const std::string& id, int level);

    static void UpdateBoughtPremiumBattlePass(const std::string& id, PremiumFlags flags);
    static void UpdateCurrentLevelBattlePass(const std::string& id, int levels);
    static void UpdateProgressLevel(const std::string& id, int experience);
    static void UpdateStatusRewardBattlePass(const std::string& id, PassRewardState state);
    static void UpdateBonusChestBattlePasses(const std::string& id, int change);

    static bool IsCheckRewardByBattlePass(const std::string& id);
    static std::vector<PassRewardOwed> CheckPassRewardBattlePass(const std::string& id, DateTime now);

    // Season heroes: the level-1 premium reward. The reward itself is returned, which holds both its id and the icon
    // that the premium offer shows; none for a season that the table lacks.
    static const RewardBattlePass* GetCharacterWithBattlePass(const std::string& id);
    // Heroes of ended seasons that the player never obtained.
    static std::vector<std::string> GetAllCharacterBattlePassEndDate(DateTime now);

    // Quests.
    static bool HasCompletedQuest(const std::string& id, const std::string& questId);
    static std::vector<std::string> GetAllCompletedQuestByBattlePass(const std::string& id);
    static int GetCollectionQuestBattlePass(const std::string& id, const std::string& questId);
    static bool IsCheckQuestByBattlePass(const std::string& id);
    static void UpdateCollectionQuestBattlePass(const std::string& questId, int amount, DateTime now);
    static void UpdateCompleteQuest(const std::string& id, const std::string& questId);
    static void RenewQuestBattlePass(QuestTimeBattlePass period, DateTime now);
};
