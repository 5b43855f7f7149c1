#include "quests/main/quest_config.h"

#include "core/game_utils.h"
#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

std::string QuestType::LocalizedString() const {
    return GameUtils::GetLocalizedValueOr(languageId, description);
}

void QuestType::Read(const DataNode& in) {
    in.Field("id", id);
    in.Field("condition", condition);
    in.Optional("languageId", languageId);
    in.Optional("description", description);
    // A condition of None has no progress to count (it reads -1), as a quest whose kind is missing has.
}

void QuestReward::Read(const DataNode& in) {
    in.Field("id", id);
    in.Field("rewardType", rewardType);
    in.Optional("icon", icon);
}

void QuestData::Read(const DataNode& in) {
    in.Field("questId", questId);
    in.Field("requirementValue", requirementValue);
    in.Optional("scaleValue", scaleValue);
    in.Field("rewardId", rewardId);
    in.Field("rewardAmount", rewardAmount);
    // A reward below nothing would take coins, gems or tickets away.
    in.Require(rewardAmount >= 0, "the reward must not be negative");
}

void QuestGroupConfig::Read(const DataNode& in) {
    ReadStoredId(in, "id", id);
    in.Optional("loop", loop);
    in.Field("questData", questData);
    // A group of no quest has no current quest to show, and a group of no pass is played for one quest while the
    // rebuild after an update passes over it, which would move a player to another quest than the one reached.
    in.Require(loop >= 1 && !questData.empty(), "needs at least one pass and one quest");
}

std::string QuestConfig::GetTitleQuestLanguage() const {
    return GameUtils::GetLocalizedValueOr(questLanguageId, "Quest {quest}");
}

void QuestConfig::Read(const DataNode& in) {
    m_collectQuestType = 0;
    for (auto condition : in["collectQuestType"].As<std::vector<QuestPropertyType>>()) {
        m_collectQuestType |= static_cast<int>(condition);
    }
    in.Optional("questLanguageId", questLanguageId);
    in.Field("questTypes", questTypes);
    in.Field("questRewards", questRewards);
    in.Field("questGroups", questGroups);

    // Refused at loading: two groups of one id would share one saved state, a quest of a missing kind would have no
    // text and no progress, and one of a missing reward would crash the card as soon as it became current.
    in["questGroups"].Require(AllDistinct(questGroups, &QuestGroupConfig::id), "names a group twice");
    for (const DataNode& group : in["questGroups"].items()) {
        for (const DataNode& row : group["questData"].items()) {
            const auto quest = row.As<QuestData>();
            row["questId"].Require(FindBy(questTypes, &QuestType::id, quest.questId), "is not in questTypes");
            row["rewardId"].Require(FindBy(questRewards, &QuestReward::id, quest.rewardId), "is not in questRewards");
        }
    }
}
