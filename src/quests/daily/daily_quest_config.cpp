#include "quests/daily/daily_quest_config.h"

#include "core/game_utils.h"
#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

void DailyQuestKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

std::string DailyQuestType::LocalizedString() const {
    return GameUtils::GetLocalizedValueOr(languageId, description);
}

void DailyQuestType::Read(const DataNode& in) {
    ReadStoredId(in, "id", id);
    in.Field("condition", condition);
    in.Optional("languageId", languageId);
    in.Optional("name", name);
    in.Optional("description", description);
}

void DailyQuestData::Read(const DataNode& in) {
    in.Field("questId", questId);
    in.Optional("rewardQuestType", rewardQuestType);
    in.Field("requirementValue", requirementValue);
    in.Optional("unlockCondition", unlockCondition);
    in.Optional("conditionValue", conditionValue);
    in.Field("rewardId", rewardId);
    in.Field("rewardAmount", rewardAmount);
    // The row clamps its shown count between 0 and the requirement: a negative requirement would leave that clamp no
    // range, and its result undefined. A negative reward would take from the player what the quest shows as paid.
    in.Require(requirementValue >= 0 && rewardAmount >= 0, "needs a requirement and a reward that are not negative");
}

std::string DailyQuestConfig::GetTitleLanguage(KeyTitleDailyQuest title, const std::string& defaultText) const {
    const DailyQuestKeyLanguage* entry = FindBy(keyLanguages, &DailyQuestKeyLanguage::keyTitle, title);
    return entry ? GameUtils::GetLocalizedValueOr(entry->keyId, defaultText) : defaultText;
}

void DailyQuestConfig::Read(const DataNode& in) {
    in.Optional("keyLanguages", keyLanguages);
    in.Field("questTypes", questTypes);
    in.Field("questRewards", questRewards);
    in.Field("questData", questData);

    // A claim books the type's id, so a second quest of one type could never be claimed.
    in["questData"].Require(AllDistinct(questData, &DailyQuestData::questId), "gives a type two quests");
    for (const DataNode& row : in["questData"].items()) {
        const auto quest = row.As<DailyQuestData>();
        // The row reads its type's condition and text without testing that it is there: a quest of no type would
        // crash the daily quest popup.
        row["questId"].Require(FindBy(questTypes, &DailyQuestType::id, quest.questId), "is not in questTypes");
        const QuestReward* reward = FindBy(questRewards, &QuestReward::id, quest.rewardId);
        // The row draws its reward's icon without testing that it is there: a quest of no reward would crash the popup.
        row["rewardId"].Require(reward, "is not in questRewards");
        // A claim is booked only with its reward paid, so a reward that pays nothing could never be claimed.
        row["rewardId"].Require(reward && reward->rewardType != QuestRewardType::None,
                                "names a reward that pays nothing");
    }
}
