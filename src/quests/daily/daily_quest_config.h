#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "quests/main/quest_config.h"

class DataNode;

// clang-format off
NAMED_ENUM(KeyTitleDailyQuest, ConstClaimRewards = 0, ConstClaimed);

// The activities of the day. The values are flags, and their decimal text keys the saved counters.
NAMED_ENUM(DailyQuestPropertyType,
           All = -1, None = 0, DefeatEnemy = 1, WatchAds = 2, ClearStage = 4, Summon = 8, CompleteDailyQuest = 16,
           BossRush = 32, GoldRush = 64, BuyAlchemyItems = 128, ObserveAstrology = 256);

// A bonus quest pays after a rewarded video, or at once without ads.
NAMED_ENUM(DailyQuestRewardType, QuestNormal = 0, QuestBonus);
// clang-format on

// The text of one of the popup's fixed button titles.
struct DailyQuestKeyLanguage {
    KeyTitleDailyQuest keyTitle = KeyTitleDailyQuest::ConstClaimRewards;
    TextKey keyId;

    void Read(const DataNode& in);
};

// A kind of daily activity. Its text holds "{value}", where the progress goes.
struct DailyQuestType {
    std::string id;
    TextKey languageId;
    std::string name;
    std::string description;
    DailyQuestPropertyType condition = DailyQuestPropertyType::None;

    std::string LocalizedString() const;

    void Read(const DataNode& in);
};

// One quest of the day. Its questId names its type and is also what a claim books, so a type serves one quest.
// The editor's label and choice-list value (`nameEditor`, `valueDropDownItem`) are not kept.
struct DailyQuestData {
    std::string questId;
    DailyQuestRewardType rewardQuestType = DailyQuestRewardType::QuestNormal;
    int requirementValue = 0;
    UnlockConditionType unlockCondition = UnlockConditionType::Difficulty;
    int conditionValue = 0;
    std::string rewardId;
    int rewardAmount = 0;

    bool bonus() const { return rewardQuestType == DailyQuestRewardType::QuestBonus; }

    void Read(const DataNode& in);
};

// The daily quests, in the order that the popup lists them.
class DailyQuestConfig {
public:
    std::vector<DailyQuestKeyLanguage> keyLanguages;
    std::vector<DailyQuestType> questTypes;
    std::vector<QuestReward> questRewards;
    std::vector<DailyQuestData> questData;

    // The localized title, or the default text when there is none.
    std::string GetTitleLanguage(KeyTitleDailyQuest title, const std::string& defaultText) const;

    void Read(const DataNode& in);
};
