#include "quests/battle_pass/battle_pass_config.h"

#include <algorithm>
#include <set>

#include "core/game_utils.h"
#include "engine/assets/data_node.h"

namespace {

std::string LocalizedOr(const TextKey& key, const std::string& fallback) {
    const std::string text = GameUtils::GetLocalizedValueByKey(key);
    return text.empty() ? fallback : text;
}

template <class T, class Match>
const T* FirstOf(const std::vector<T>& list, Match match) {
    const auto found = std::ranges::find_if(list, match);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

void BattlePassKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

void QuestTypeBattlePass::Read(const DataNode& in) {
    in.Field("questId", questId);
    // No editor saves the table here to give an empty id a fresh one, and counters kept under no id would be lost.
    in["questId"].Require(!questId.empty(), "must not be empty");
    in.Field("languageId", languageId);
    in.Optional("questName", questName);
    in.Optional("isPremiumPass", isPremiumPass);
    in.Optional("description", description);
    in.Field("questType", questType);
    in.Field("questTimeBattlePass", questTimeBattlePass);
}

std::string QuestTypeBattlePass::LocalizedString() const {
    return LocalizedOr(languageId, description);
}

void RewardBattlePass::Read(const DataNode& in) {
    in.Field("rewardId", rewardId);
    in.Field("languageNameId", languageNameId);
    in.Optional("languageDescriptionId", languageDescriptionId);
    in.Optional("rewardName", rewardName);
    in.Optional("description", description);
    in.Field("rewardType", rewardType);
    if (rewardType == RewardBattlePassType::Hero) {
        in.Field("characterId", characterId);
        // Once its season ends the hero is sold in the special shop, whose pack would pay nothing for a hero of no id.
        in["characterId"].Require(!characterId.empty(), "a hero reward names its hero");
    }
    in.Optional("frameColor", frameColor);
    in.Optional("showRewardAmount", showRewardAmount);
    in.Field("rewardAmount", rewardAmount);
    // A negative amount would take from the player what the track shows as paid.
    in["rewardAmount"].Require(rewardAmount >= 0, "must not be below 0, or the reward would take from the player");
    in.Field("rewardIcon", rewardIcon);
}

std::string RewardBattlePass::LocalizedNameString() const {
    return LocalizedOr(languageNameId, rewardName);
}

std::string RewardBattlePass::LocalizedDescriptionString() const {
    return LocalizedOr(languageDescriptionId, description);
}

void DataBattlePassConfig::Read(const DataNode& in) {
    in.Field("questTypeBattlePasses", questTypeBattlePasses);
    in.Field("rewardBattlePasses", rewardBattlePasses);
}

void QuestDataBattlePass::Read(const DataNode& in) {
    in.Field("questId", questId);
    in.Field("requirementValue", requirementValue);
    in.Field("rewardAmount", rewardAmount);
}

void SeasonPassReward::Read(const DataNode& in) {
    in.Field("level", level);
    in.Field("normalRewardId", normalRewardId);
    in.Field("premiumRewardId", premiumRewardId);
}

void SeasonBattlePassConfig::Read(const DataNode& in) {
    in.Field("battlePassId", battlePassId);
    // A row of no season id is one bound to no season, so a season of that id would never see its rows refreshed.
    in["battlePassId"].Require(!battlePassId.empty(), "must not be empty");
    in.Field("titleName", titleName);
    in.Field("timeRemaining", timeRemaining);
    in.Optional("expIncreaseLevel", expIncreaseLevel);
    in["expIncreaseLevel"].Require(expIncreaseLevel > 0, "must be above 0, or no level is ever gained");
    in.Field("iconQuest", iconQuest);
    in.Field("backGround", backGround);
    in.Field("questBattlePass", questBattlePass);
    in.Field("seasonPasses", seasonPasses);
    // The screen builds a row for each entry, the claim badge looks at every level up to 30 and the hero is the
    // first entry's: a missing level would keep a badge that no row can clear, and an empty track has no hero to read.
    bool inOrder = std::ssize(seasonPasses) == BattlePassConstant::MAX_LEVEL_PREMIUM_PASS;
    for (int index = 0; inOrder && index < std::ssize(seasonPasses); ++index) {
        inOrder = seasonPasses[index].level == index + 1;
    }
    in["seasonPasses"].Require(inOrder, "must hold the levels 1 to 30 in order");
}

void BattlePassConfig::Read(const DataNode& in) {
    in.Field("keyLanguages", keyLanguages);
    in.Field("dataBattlePass", dataBattlePass);
    in.Field("battlePassConfigs", battlePassConfigs);

    // A report is counted under its kind's quest, read without testing that there is one: a kind without a quest
    // would crash the game at its first report.
    const DataNode& quests = in["dataBattlePass"]["questTypeBattlePasses"];
    for (const QuestBattlePassType kind : ValuesOf<QuestBattlePassType>()) {
        quests.Require(GetQuestBattlePassByType(kind) != nullptr,
                       "has no quest of the kind " + std::string(NameOf(kind)));
    }
    std::set<std::string> ids;
    for (const SeasonBattlePassConfig& season : battlePassConfigs) {
        const DataNode& node = in["battlePassConfigs"];
        // Every saved value is kept by season id, so two seasons of one id would share their levels and claims.
        node.Require(ids.insert(season.battlePassId).second, "repeats the season " + season.battlePassId);
        // A season's quest reads its period, its text and whether it is premium-only from its catalogue entry, without
        // testing that it is there: an unknown quest would crash the renewal, the badge and the screen.
        for (const QuestDataBattlePass& quest : season.questBattlePass) {
            node.Require(GetQuestBattlePass(quest.questId) != nullptr,
                         season.battlePassId + " names the unknown quest " + quest.questId);
        }
        // An ended season hands out what it owes one reward at a time, and one that the catalogue lacks would hold up
        // every reward after it for good.
        for (const SeasonPassReward& level : season.seasonPasses) {
            node.Require(GetRewardBattlePass(level.normalRewardId) && GetRewardBattlePass(level.premiumRewardId),
                         season.battlePassId + " names an unknown reward at level " + std::to_string(level.level));
        }
        // An ended season's hero goes on sale in the special shop by this reward's hero id: any other kind of reward
        // has none, and would put up a pack that pays nothing.
        const RewardBattlePass* hero = GetRewardBattlePass(season.seasonPasses.front().premiumRewardId);
        node.Require(hero->rewardType == RewardBattlePassType::Hero,
                     season.battlePassId + ": the premium reward of level 1 is the season's hero");
    }
    // The chests that an ended season still owes are handed out as this reward, and without it would stay owed.
    in["dataBattlePass"]["rewardBattlePasses"].Require(
        GetRewardBattlePassByType(RewardBattlePassType::LargeSummonBox) != nullptr,
        "needs a LargeSummonBox reward for the bonus chests");
}

const SeasonBattlePassConfig* BattlePassConfig::GetSeasonBattlePass(const std::string& battlePassId) const {
    return FirstOf(battlePassConfigs, [&](const auto& season) { return season.battlePassId == battlePassId; });
}

const SeasonPassReward* BattlePassConfig::GetSeasonPassReward(const std::string& battlePassId, int level) const {
    const SeasonBattlePassConfig* season = GetSeasonBattlePass(battlePassId);
    return season ? FirstOf(season->seasonPasses, [&](const auto& reward) { return reward.level == level; }) : nullptr;
}

const RewardBattlePass* BattlePassConfig::GetRewardBattlePass(const std::string& rewardId) const {
    return FirstOf(dataBattlePass.rewardBattlePasses, [&](const auto& reward) { return reward.rewardId == rewardId; });
}

const RewardBattlePass* BattlePassConfig::GetRewardBattlePassByType(RewardBattlePassType type) const {
    return FirstOf(dataBattlePass.rewardBattlePasses, [&](const auto& reward) { return reward.rewardType == type; });
}

const QuestTypeBattlePass* BattlePassConfig::GetQuestBattlePass(const std::string& questId) const {
    return FirstOf(dataBattlePass.questTypeBattlePasses, [&](const auto& quest) { return quest.questId == questId; });
}

const QuestTypeBattlePass* BattlePassConfig::GetQuestBattlePassByType(QuestBattlePassType type) const {
    return FirstOf(dataBattlePass.questTypeBattlePasses, [&](const auto& quest) { return quest.questType == type; });
}

std::string BattlePassConfig::GetTitleLanguage(KeyTitleBattlePass keyTitle, const std::string& defaultTitle) const {
    const BattlePassKeyLanguage* entry =
        FirstOf(keyLanguages, [&](const auto& language) { return language.keyTitle == keyTitle; });
    return entry ? LocalizedOr(entry->keyId, defaultTitle) : defaultTitle;
}
