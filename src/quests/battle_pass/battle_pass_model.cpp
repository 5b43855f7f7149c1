#include "quests/battle_pass/battle_pass_model.h"

#include <algorithm>
#include <cmath>

#include "core/game_utils.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "heroes/roster/character_model.h"
#include "services/remote_config.h"

namespace {

const OnRestart reset{[] {
    BattlePassModel::currentBattlePassId.clear();
    BattlePassModel::obtainedCharacterId.clear();
    BattlePassModel::hasProgressBoughtPremium = false;
    BattlePassModel::config = nullptr;
}};

constexpr int MAX_LEVEL = BattlePassConstant::MAX_LEVEL_PREMIUM_PASS;

const std::vector<EventBattlePass>& Schedule() {
    return RemoteConfig::eventBattlePassConfig.data;
}

std::optional<DateTime> StartOf(const EventBattlePass& entry) {
    return DateTime::Parse(entry.date_start, "dd/MM/yyyy");
}

double LengthOf(const std::string& id) {
    const SeasonBattlePassConfig* season = BattlePassModel::config->GetSeasonBattlePass(id);
    // The remote schedule may name a season that the table lacks, whose length read from no entry would crash: it
    // lasts no time, so it never runs.
    return season ? season->timeRemaining : 0.0;
}

// Walks the runs of a season that have started, the last of them counting: its end.
std::optional<DateTime> LatestStartedEnd(const std::string& id, DateTime now) {
    std::optional<DateTime> end;
    for (const EventBattlePass& entry : Schedule()) {
        if (entry.event_name != id) continue;
        const std::optional<DateTime> start = StartOf(entry);
        if (!start) continue;
        if (now < *start) break;
        end = start->AddSeconds(LengthOf(id));
    }
    return end;
}

}  // namespace

bool BattlePassModel::IsStartEventBattlePass(const std::string& id, DateTime now) {
    const std::optional<DateTime> end = LatestStartedEnd(id, now);
    return end && *end > now;
}

bool BattlePassModel::IsEndDateEventBattlePass(const std::string& id, DateTime now) {
    const std::optional<DateTime> end = LatestStartedEnd(id, now);
    return end && *end <= now;
}

namespace {

// The first entry of the season whose date reads, whether or not it has started.
std::optional<DateTime> FirstStart(const std::string& id) {
    for (const EventBattlePass& entry : Schedule()) {
        if (entry.event_name != id) continue;
        if (const std::optional<DateTime> start = StartOf(entry)) return start;
    }
    return std::nullopt;
}

}  // namespace

DateTime BattlePassModel::GetStartEventBattlePass(const std::string& id) {
    return FirstStart(id).value_or(DateTime::Epoch());
}

DateTime BattlePassModel::GetEndEventBattlePass(const std::string& id) {
    const std::optional<DateTime> start = FirstStart(id);
    return start ? start->AddSeconds(LengthOf(id)) : DateTime::Epoch();
}

DateTime BattlePassModel::GetRunningEndEventBattlePass(const std::string& id, DateTime now) {
    return LatestStartedEnd(id, now).value_or(GetEndEventBattlePass(id));
}

std::vector<std::string> BattlePassModel::GetRunningBattlePassIds(DateTime now) {
    std::vector<std::string> ids;
    for (const SeasonBattlePassConfig& season : config->battlePassConfigs) {
        if (IsStartEventBattlePass(season.battlePassId, now)) ids.push_back(season.battlePassId);
    }
    return ids;
}

PassCountdowns BattlePassModel::GetCountdowns(DateTime end, DateTime now) {
    constexpr int64_t DAY = 86'400;
    const auto dayLeft = static_cast<int32_t>((GameUtils::EndOfDay(now) - now).totalSeconds());
    const int dayOfWeek = now.dayOfWeek();
    const int64_t weekLeft = dayLeft + (dayOfWeek == 0 ? 0 : (7 - dayOfWeek) * DAY);
    const int64_t days = (end.date() - now.date()).ticks / TimeSpan::TICKS_PER_DAY;
    const int64_t seasonLeft = dayLeft + std::max<int64_t>(0, days - 1) * DAY;
    const auto span = [](int64_t seconds) { return TimeSpan{seconds * TimeSpan::TICKS_PER_SECOND}; };
    return {span(dayLeft), span(weekLeft), span(seasonLeft)};
}

PassCountdowns BattlePassModel::GetCountdowns(const std::string& id, DateTime end, DateTime now) {
    PassCountdowns left = GetCountdowns(end, now);
    const TimeSpan length = TimeSpan::FromSeconds(std::floor(LengthOf(id)));
    // A clock set back before the start would otherwise count more days than the season lasts.
    if (left.season > length) left.season = length;
    return left;
}

int BattlePassModel::GetCurrentLevelBattlePass(const std::string& id) {
    return currentLevels().Get(id, 1);
}

int BattlePassModel::GetProgressLevel(const std::string& id) {
    return progressLevels().Get(id, 0);
}

int BattlePassModel::GetBonusChestBattlePasses(const std::string& id) {
    return bonusChests().Get(id, 0);
}

namespace {

int64_t LevelsPastTheTop(const std::string& id) {
    return std::max<int64_t>(0, int64_t{BattlePassModel::GetCurrentLevelBattlePass(id)} - MAX_LEVEL);
}

}  // namespace

int BattlePassModel::GetBonusChestsOwed(const std::string& id) {
    return static_cast<int>(std::clamp<int64_t>(GetBonusChestBattlePasses(id), 0, LevelsPastTheTop(id)));
}

int BattlePassModel::GetBonusChestsLeft(const std::string& id) {
    const int64_t opened = LevelsPastTheTop(id) - GetBonusChestsOwed(id);
    return static_cast<int>(std::clamp<int64_t>(BattlePassConstant::MAX_CHEST_BONUS_REWARD - opened, 0,
                                                BattlePassConstant::MAX_CHEST_BONUS_REWARD));
}

int BattlePassModel::GetBonusChestsPayable(const std::string& id) {
    return std::min(GetBonusChestsOwed(id), GetBonusChestsLeft(id));
}

void BattlePassModel::UpdateProgressLevel(const std::string& id, int experience) {
    const SeasonBattlePassConfig* season = config->GetSeasonBattlePass(id);
    // A season the table lacks has no experience per level, and reading it from no entry would crash; experience below
    // one is nothing gained, and would take back experience that the level has already been paid for.
    if (!season || experience <= 0) return;
    const int64_t total = int64_t{GetProgressLevel(id)} + experience;
    const int perLevel = season->expIncreaseLevel;
    progressLevels.InMemory()[id] = static_cast<int>(total % perLevel);
    if (total / perLevel > 0) UpdateCurrentLevelBattlePass(id, static_cast<int>(total / perLevel));
    progressLevels.Save();
}

void BattlePassModel::UpdateCurrentLevelBattlePass(const std::string& id, int levels) {
    const int old = GetCurrentLevelBattlePass(id);
    // Held at the largest int: a saved level at that bound would wrap round to a negative one.
    const int level = SaturatingAdd(old, levels);
    currentLevels.Edit([&](auto& map) { map[id] = level; });
    int chests = 0;
    if (old >= MAX_LEVEL) {
        chests = level - old;
    } else if (level > MAX_LEVEL) {
        chests = level - MAX_LEVEL;
    }
    UpdateBonusChestBattlePasses(id, chests);
}

void BattlePassModel::UpdateBonusChestBattlePasses(const std::string& id, int change) {
    // From the count as it is read, so that a damaged one is mended by the first change rather than paid again.
    const int chests = SaturatingAdd(GetBonusChestsOwed(id), change);
    bonusChests.Edit([&](auto& map) { map[id] = chests; });
}

bool BattlePassModel::GetBoughtPremiumBattlePass(const std::string& id, PremiumFlags& flags) {
    flags = boughtPremiumBattlePasses().Get(id, {false, false});
    return std::get<0>(flags) || std::get<1>(flags);
}

bool BattlePassModel::GetBoughtPremiumBattlePass(const std::string& id) {
    PremiumFlags flags;
    return GetBoughtPremiumBattlePass(id, flags);
}

void BattlePassModel::UpdateBoughtPremiumBattlePass(const std::string& id, PremiumFlags flags) {
    PremiumFlags saved;
    GetBoughtPremiumBattlePass(id, saved);
    const auto [premium, premiumPlus] = saved;
    boughtPremiumBattlePasses.Edit(
        [&](auto& map) { map[id] = {premium || std::get<0>(flags), premiumPlus || std::get<1>(flags)}; });
}

PassRewardState BattlePassModel::GetStatusRewardBattlePass(const std::string& id, int level) {
    if (const auto* list = rewardBattlePasses().Find(id)) {
        for (const PassRewardState& state : *list) {
            if (std::get<0>(state) == level) return state;
        }
    }
    return {level, false, false};
}

void BattlePassModel::UpdateStatusRewardBattlePass(const std::string& id, PassRewardState state) {
    rewardBattlePasses.Edit([&](auto& map) {
        auto& list = map[id];
        const auto same =
            std::ranges::find_if(list, [&](const auto& item) { return std::get<0>(item) == std::get<0>(state); });
        if (same == list.end()) {
            list.push_back(state);
        } else {
            *same = state;
        }
    });
}

bool BattlePassModel::IsCheckRewardByBattlePass(const std::string& id) {
    const int level = GetCurrentLevelBattlePass(id);
    if (level < 1) return false;
    const bool premium = GetBoughtPremiumBattlePass(id);
    for (int k = 1; k <= std::min(level, MAX_LEVEL); ++k) {
        const auto [at, premiumClaimed, freeClaimed] = GetStatusRewardBattlePass(id, k);
        if (!freeClaimed || (premium && !premiumClaimed)) return true;
    }
    return false;
}

std::vector<PassRewardOwed> BattlePassModel::CheckPassRewardBattlePass(const std::string& id, DateTime now) {
    std::vector<PassRewardOwed> owed;
    const SeasonBattlePassConfig* season = config->GetSeasonBattlePass(id);
    // A season that the table lacks has no track to owe from, and walking it would read no entry and crash.
    if (!season || IsStartEventBattlePass(id, now) || !IsEndDateEventBattlePass(id, now)) return owed;
    const int level = GetCurrentLevelBattlePass(id);
    const bool premium = GetBoughtPremiumBattlePass(id);
    if (level < 1 || (level == 1 && !premium)) return owed;

    const int last = std::clamp(level, 1, MAX_LEVEL);
    for (int k = 1; k <= last; ++k) {
        // The table holds every level from 1 to 30, in order.
        const SeasonPassReward* reward = config->GetSeasonPassReward(id, k);
        const auto [at, premiumClaimed, freeClaimed] = GetStatusRewardBattlePass(id, k);
        if (premium && !premiumClaimed) owed.push_back({reward->premiumRewardId, true, k});
        if (!freeClaimed) owed.push_back({reward->normalRewardId, false, k});
    }
    // The chests are owed whether or not a level reward is: once every level reward is claimed, those earned past
    // the top would otherwise be lost with the season. Never more than the fifty a season pays, those opened in play
    // among them, as its chest row counts them: a season climbed far past the top would otherwise pay at its end
    // chests by the hundred, where its row stops at fifty.
    const RewardBattlePass* chest = config->GetRewardBattlePassByType(RewardBattlePassType::LargeSummonBox);
    const int chests = GetBonusChestsPayable(id);
    // The table holds the large summon box that pays the chests.
    for (int index = 0; index < chests; ++index) owed.push_back({chest->rewardId, false, -1});
    return owed;
}

void BattlePassModel::UpdateCollectionQuestBattlePass(const std::string& questId, int amount, DateTime now) {
    auto& map = collectionQuestBattlePasses.InMemory();
    for (const SeasonBattlePassConfig& season : config->battlePassConfigs) {
        if (!IsStartEventBattlePass(season.battlePassId, now)) continue;
        int& counter = map[season.battlePassId][questId];
        // Held at the largest stored number: a counter that wrapped round would read as negative progress.
        counter = static_cast<int>(std::min<int64_t>(int64_t{counter} + amount, INT32_MAX));
    }
    collectionQuestBattlePasses.Save();
}

void BattlePassModel::UpdateCompleteQuest(const std::string& id, const std::string& questId) {
    completeQuestBattlePass.Edit([&](auto& map) {
        auto& list = map[id];
        if (std::ranges::find(list, questId) == list.end()) list.push_back(questId);
    });
}

void BattlePassModel::RenewQuestBattlePass(QuestTimeBattlePass period, DateTime now) {
    auto& claimed = completeQuestBattlePass.InMemory();
    auto& counters = collectionQuestBattlePasses.InMemory();
    for (const SeasonBattlePassConfig& season : config->battlePassConfigs) {
        if (!IsStartEventBattlePass(season.battlePassId, now)) continue;
        for (const QuestDataBattlePass& quest : season.questBattlePass) {
            // The table holds a kind for every quest its seasons name.
            if (config->GetQuestBattlePass(quest.questId)->questTimeBattlePass != period) continue;
            if (auto* list = claimed.Find(season.battlePassId); list && !list->empty())
                std::erase(*list, quest.questId);
            if (auto* map = counters.Find(season.battlePassId); map && !map->empty()) (*map)[quest.questId] = 0;
        }
    }
    completeQuestBattlePass.Save();
    collectionQuestBattlePasses.Save();
}

bool BattlePassModel::HasCompletedQuest(const std::string& id, const std::string& questId) {
    const auto* list = completeQuestBattlePass().Find(id);
    return list && std::ranges::find(*list, questId) != list->end();
}

std::vector<std::string> BattlePassModel::GetAllCompletedQuestByBattlePass(const std::string& id) {
    return completeQuestBattlePass().Get(id);
}

int BattlePassModel::GetCollectionQuestBattlePass(const std::string& id, const std::string& questId) {
    const auto* map = collectionQuestBattlePasses().Find(id);
    return map ? map->Get(questId, 0) : 0;
}

bool BattlePassModel::IsCheckQuestByBattlePass(const std::string& id) {
    const SeasonBattlePassConfig* season = config->GetSeasonBattlePass(id);
    // An id that names no season of the table (none chosen yet) has no quest to finish, and reading its quests from no
    // entry would crash.
    if (!season) return false;
    const bool premium = GetBoughtPremiumBattlePass(id);
    for (const QuestDataBattlePass& quest : season->questBattlePass) {
        // The table holds a kind for every quest its seasons name.
        const QuestTypeBattlePass* kind = config->GetQuestBattlePass(quest.questId);
        if (HasCompletedQuest(id, quest.questId) || (kind->isPremiumPass && !premium)) continue;
        if (GetCollectionQuestBattlePass(id, quest.questId) >= quest.requirementValue) return true;
    }
    return false;
}

const RewardBattlePass* BattlePassModel::GetCharacterWithBattlePass(const std::string& id) {
    const SeasonPassReward* first = config->GetSeasonPassReward(id, 1);
    // An id that names no season of the table (none chosen yet) has no hero, and reading its track from no entry
    // would crash.
    if (!first) return nullptr;
    // The season's hero is the premium reward of its level 1.
    return config->GetRewardBattlePass(first->premiumRewardId);
}

std::vector<std::string> BattlePassModel::GetAllCharacterBattlePassEndDate(DateTime now) {
    std::vector<std::string> heroes;
    for (const SeasonBattlePassConfig& season : config->battlePassConfigs) {
        if (IsStartEventBattlePass(season.battlePassId, now) || GetEndEventBattlePass(season.battlePassId) >= now) {
            continue;
        }
        const RewardBattlePass* hero = GetCharacterWithBattlePass(season.battlePassId);
        // The table holds each season's hero reward to a named hero.
        if (CharacterModel::IsCharacterCollected(hero->characterId)) continue;
        if (std::ranges::find(heroes, hero->characterId) == heroes.end()) heroes.push_back(hero->characterId);
    }
    return heroes;
}
