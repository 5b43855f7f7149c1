#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// What a diary quest counts. The set kinds (ClearStage to EnhanceDoubleShot, ObtainedAnyRelic5,
// CompletedAtleast7Researches, EnhanceHeroLevel, ReachLooting, ObtainedAnyTreasure) store the amount reported; the
// others add it to what the day already has.
NAMED_ENUM(EventDiaryQuestPropertyType, All = -1, None = 0, WeeklyLogins, ClearStage, EnhanceATK, EnhanceHP,
           EnhanceHPRecovery, EnhanceASPD, EnhanceCriticalHitChance, EnhanceCriticalHitDamage, EnhanceDoubleShot,
           SummonGear, SummonSkills, SummonCompanions, WatchAds, ClearBossRush, ClearGoldRush, ClearVilageRaid,
           ClearBullDemonKing, OpenFlyingChest, ObtainWelcomeBackRewards, RecieveBlessing, UsePickaxe, UseDrill,
           UseBomb, FlipCard, ObtainedAnyRelic5, EnhanceRelic20, CompletedAtleast7Researches, EnhanceHeroLevel,
           Enhancering, DismantleRing, TryHeroLegion, ReachLooting, ObtainedAnyTreasure, EnhanceTreasure);

bool IsSetKind(EventDiaryQuestPropertyType kind);

// How one kind is worded in the diary's rows.
struct EventDiaryQuestType {
    void Read(const DataNode& in);

    std::string name;
    std::string description;
    EventDiaryQuestPropertyType questType = EventDiaryQuestPropertyType::None;
    TextKey localeQuestDesKey;
};

// One quest of a day: what it counts, how much it asks and the gems that a claim of it pays.
struct DayDiaryQuestData {
    void Read(const DataNode& in);
    // A stage quest that asks for stage 0 would have its row divide its progress by 0 as it fills; the loader
    // refuses one.
    bool IsUsable() const;

    std::string id;
    EventDiaryQuestPropertyType questType = EventDiaryQuestPropertyType::None;
    int requirementValue = 0;
    int rewardAmount = 0;
};

struct DayDiaryConfig {
    void Read(const DataNode& in);

    std::vector<DayDiaryQuestData> dayQuestData;
    std::string dayIndex;
};

// The diary's table: the wording of each kind, and the quests of each of the seven days in day order.
struct EventDiaryConfig {
    void Read(const DataNode& in);

    std::vector<EventDiaryQuestType> questTypes;
    std::vector<DayDiaryConfig> sevenDayQuest;
};
