#include <gtest/gtest.h>
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/module_bridge.h"
#include "engine/app/headless.h"
#include "engine/assets/data_node.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "platform/local/local_remote_values.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_config.h"
#include "quests/main/quest_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/shop/limited_character_offer.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

constexpr double DAY = 86'400;

// Two quests, a level track whose rewards are named by level, a chest, and the season's hero.
std::string SeasonJson(const std::string& id) {
    std::string levels;
    for (int level = 1; level <= 30; ++level) {
        if (level > 1) levels += ",";
        levels += R"({"level": )" + std::to_string(level) + R"(, "normalRewardId": "gem", "premiumRewardId": ")" +
                  (level == 1 ? "hero" : "tear") + R"("})";
    }
    return R"({"battlePassId": ")" + id + R"(", "titleName": "T", "timeRemaining": 2592000, "expIncreaseLevel": 20,
        "iconQuest": "battle-pass/season-1-icon", "backGround": "battle-pass/season-1-background",
        "questBattlePass": [{"questId": "q-gear", "requirementValue": 10, "rewardAmount": 20},
                            {"questId": "q-login", "requirementValue": 3, "rewardAmount": 60},
                            {"questId": "q-flip", "requirementValue": 5, "rewardAmount": 100}],
        "seasonPasses": [)" +
           levels + "]}";
}

std::string ConfigJson(const std::string& catalogueExtra = "") {
    std::string kinds;
    const char* names[] = {"ClearGoldRush",      "SummonGear",         "SummonCompanion", "WeeklyLogin",
                           "ObtainReward",       "SummonSkill",        "ClearBossRush",   "ClearVillageRaid",
                           "ClearBullDemonKing", "CompleteDailyQuest", "FlipCard"};
    for (const char* name : names) {
        const std::string kind = name;
        std::string id = "q-" + kind;
        if (kind == "SummonGear") id = "q-gear";
        if (kind == "WeeklyLogin") id = "q-login";
        if (kind == "FlipCard") id = "q-flip";
        if (!kinds.empty()) kinds += ",";
        kinds += R"({"questId": ")" + id + R"(", "languageId": "X", "questType": ")" + kind +
                 R"(", "questTimeBattlePass": ")" + (kind == "WeeklyLogin" ? "Weekly" : "Daily") + R"(")" +
                 (kind == "FlipCard" ? R"(, "isPremiumPass": true)" : "") + "}";
    }
    return R"({"keyLanguages": [], "dataBattlePass": {"questTypeBattlePasses": [)" + kinds + catalogueExtra +
           R"(], "rewardBattlePasses": [
        {"rewardId": "gem", "languageNameId": "RESOURCE_GEM", "rewardType": "Gem", "rewardAmount": 100, "rewardIcon": "resources/gem"},
        {"rewardId": "tear", "languageNameId": "RESOURCE_TEAR", "rewardType": "Tear", "rewardAmount": 5, "rewardIcon": "resources/tear"},
        {"rewardId": "hero", "languageNameId": "X", "rewardType": "Hero", "characterId": "character-9", "rewardAmount": 1, "rewardIcon": "portraits/rue-round"},
        {"rewardId": "chest", "languageNameId": "X", "rewardType": "LargeSummonBox", "rewardAmount": 1, "rewardIcon": "rewards/large-summon-box"}]},
        "battlePassConfigs": [)" +
           SeasonJson("a") + "," + SeasonJson("b") + "," + SeasonJson("c") + "]}";
}

void Schedule(std::vector<EventBattlePass> entries) {
    RemoteConfig::eventBattlePassConfig.data = std::move(entries);
}

class BattlePassTest : public BootedGameFixture {
protected:
    void Configure() override {
        BattlePassBridge::Init(Table<BattlePassConfig>(ConfigJson()));
        // a runs from 1 April, b from 10 April; c ran in March.
        Schedule({{"01/03/2026", "c"}, {"01/04/2026", "a"}, {"10/04/2026", "b"}});
    }
};

TEST_F(BattlePassTest, ASeasonRunsFromItsStartedEntriesAndARerunCountsDownItsOwnEnd) {
    // 30 days each; a re-run on 1 June, and an impossible date that is passed over.
    Schedule({{"01/03/2026", "a"}, {"31/02/2026", "a"}, {"01/06/2026", "a"}});
    struct Case {
        DateTime now;
        bool running;
        bool ended;
        DateTime countdownEnd;
    };
    const Case cases[] = {
        {{2026, 2, 20}, false, false, {2026, 3, 31}}, {{2026, 3, 15}, true, false, {2026, 3, 31}},
        {{2026, 4, 15}, false, true, {2026, 3, 31}},  {{2026, 6, 5}, true, false, {2026, 7, 1}},
        {{2026, 7, 1}, false, true, {2026, 7, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.now.Format("dd/MM/yyyy"));
        EXPECT_EQ(BattlePassModel::IsStartEventBattlePass("a", test.now), test.running);
        EXPECT_EQ(BattlePassModel::IsEndDateEventBattlePass("a", test.now), test.ended);
        EXPECT_EQ(BattlePassModel::GetRunningEndEventBattlePass("a", test.now), test.countdownEnd);
        EXPECT_EQ(BattlePassModel::GetStartEventBattlePass("a"), DateTime(2026, 3, 1));
    }
    // An unscheduled season neither runs nor has ended, and its dates are the epoch.
    EXPECT_FALSE(BattlePassModel::IsStartEventBattlePass("b", {2026, 6, 5}));
    EXPECT_FALSE(BattlePassModel::IsEndDateEventBattlePass("b", {2026, 6, 5}));
    EXPECT_EQ(BattlePassModel::GetEndEventBattlePass("b"), DateTime::Epoch());
    // A season that starts on the epoch's own day still ends its length later.
    Schedule({{"01/01/1970", "b"}});
    EXPECT_EQ(BattlePassModel::GetEndEventBattlePass("b"), DateTime::Epoch().AddSeconds(2592000));
}

TEST_F(BattlePassTest, ExperienceClimbsLevelsAndEveryLevelPastThirtyOwesAChest) {
    BattlePassModel::progressLevels.Set({{"a", 15}});
    BattlePassModel::UpdateProgressLevel("a", 50);
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 4);
    EXPECT_EQ(BattlePassModel::GetProgressLevel("a"), 5);

    BattlePassModel::currentLevels.Set({{"a", 29}});
    BattlePassModel::UpdateCurrentLevelBattlePass("a", 3);
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 32);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("a"), 2);
    BattlePassModel::UpdateCurrentLevelBattlePass("a", 1);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("a"), 3);
    EXPECT_EQ(SavedText("current-level-battle-pass"), "a:33");
    EXPECT_EQ(SavedText("user-data-bonus-chest-battle-pass"), "a:3");
    // Other seasons keep their own.
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("b"), 1);

    // A damaged level at the limit stays there, and owes no more chests than it climbed.
    BattlePassModel::currentLevels.Set({{"b", INT32_MAX - 5}});
    BattlePassModel::UpdateCurrentLevelBattlePass("b", 20);
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("b"), INT32_MAX);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("b"), 5);
}

TEST_F(BattlePassTest, BothPremiumPacksOpenTheTrackAndAddThirtyLevelsToTheSeasonOnShow) {
    Clock::Fix({2026, 4, 15, 12});
    BattlePassModel::currentBattlePassId = "b";
    IAPManager::GrantPack("com.tinkerfall.premium.pass");
    IAPManager::GrantPack("com.tinkerfall.premium.pass.plus");
    PremiumFlags flags;
    EXPECT_TRUE(BattlePassModel::GetBoughtPremiumBattlePass("b", flags));
    EXPECT_EQ(flags, PremiumFlags(true, true));
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("b"), 31);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("b"), 1);
    EXPECT_EQ(SavedText("bought-premium-battle-pass"), "b:1,1");
    EXPECT_FALSE(BattlePassModel::GetBoughtPremiumBattlePass("a"));
    EXPECT_FALSE(BattlePassModel::GetBoughtPremiumBattlePass("a", flags));
    EXPECT_EQ(flags, PremiumFlags(false, false));

    // With no screen on show, the first running season takes it.
    BattlePassModel::currentBattlePassId.clear();
    IAPManager::GrantPack("com.tinkerfall.premium.pass");
    EXPECT_TRUE(BattlePassModel::GetBoughtPremiumBattlePass("a", flags));
    EXPECT_EQ(flags, PremiumFlags(true, false));
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 11);
}

TEST_F(BattlePassTest, AnEndedSeasonOwesItsUnclaimedRewardsInOrderThenItsChestsCappedAtFifty) {
    const DateTime now{2026, 4, 15};  // c has ended
    BattlePassModel::currentLevels.Set({{"c", 12}});
    BattlePassModel::boughtPremiumBattlePasses.Set({{"c", {true, false}}});
    for (int level = 1; level <= 12; ++level) {
        BattlePassModel::UpdateStatusRewardBattlePass("c", {level, level <= 10, true});
    }
    // Chests come only from levels past the thirtieth: a count at level 12 is damage, and owes nothing.
    BattlePassModel::bonusChests.Set({{"c", 2}});
    EXPECT_EQ(BattlePassModel::CheckPassRewardBattlePass("c", now),
              (std::vector<PassRewardOwed>{{"tear", true, 11}, {"tear", true, 12}}));
    EXPECT_TRUE(SavedText("reward-battle-pass").starts_with("c:1#1#1,2#1#1,"));

    // A running season owes nothing yet.
    BattlePassModel::currentLevels.Set({{"a", 5}});
    EXPECT_TRUE(BattlePassModel::CheckPassRewardBattlePass("a", now).empty());

    // Chests are owed with every level reward claimed: never more than the levels past the top, and never more
    // than fifty a season, those opened in play among them.
    for (int level = 1; level <= 30; ++level) BattlePassModel::UpdateStatusRewardBattlePass("c", {level, true, true});
    struct Case {
        int level, count;
        size_t owed;
    };
    for (const Case& test : {Case{32, 2, 2}, Case{32, 2147483647, 2}, Case{32, -7, 0}, Case{120, 70, 30},
                             Case{120, 90, 50}, Case{130, 50, 0}, Case{130, 60, 10}, Case{80, 2147483647, 50}}) {
        BattlePassModel::currentLevels.Set({{"c", test.level}});
        BattlePassModel::bonusChests.Set({{"c", test.count}});
        EXPECT_FALSE(BattlePassModel::IsCheckRewardByBattlePass("c"));
        EXPECT_EQ(BattlePassModel::CheckPassRewardBattlePass("c", now).size(), test.owed)
            << test.level << " " << test.count;
    }
    // A chest handed out counts down from what could be owed, so a damaged count is not paid again.
    BattlePassModel::UpdateBonusChestBattlePasses("c", -1);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("c"), 49);
    BattlePassModel::currentLevels.Set({{"c", 12}});

    // Level 1 without premium owes nothing, even with its free reward unclaimed.
    BattlePassModel::currentLevels.Set({});
    BattlePassModel::boughtPremiumBattlePasses.Set({});
    BattlePassModel::rewardBattlePasses.Set({});
    BattlePassModel::bonusChests.Set({});
    EXPECT_TRUE(BattlePassModel::IsCheckRewardByBattlePass("c"));
    EXPECT_TRUE(BattlePassModel::CheckPassRewardBattlePass("c", now).empty());
    // A level below the first, which only a damaged save holds, owes nothing even with the premium track.
    BattlePassModel::currentLevels.Set({{"c", 0}});
    BattlePassModel::boughtPremiumBattlePasses.Set({{"c", {true, false}}});
    EXPECT_FALSE(BattlePassModel::IsCheckRewardByBattlePass("c"));
    EXPECT_TRUE(BattlePassModel::CheckPassRewardBattlePass("c", now).empty());
}

TEST_F(BattlePassTest, ProgressCountsInRunningSeasonsOnlyAndAClaimGivesItsExperience) {
    Clock::Fix({2026, 4, 15, 12});
    BattlePassBridge::ApplyCollectionQuest(QuestBattlePassType::SummonGear, 10);
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-gear"), 10);
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("b", "q-gear"), 10);
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("c", "q-gear"), 0);
    // The boot's roll-over counted today's login first.
    EXPECT_EQ(SavedText("collection-quest-battle-pass"), "a:q-login#1,q-gear#10;b:q-login#1,q-gear#10");
    EXPECT_TRUE(BattlePassModel::IsCheckQuestByBattlePass("a"));

    BattlePassController::UpdateCompleteQuest("a", "q-gear", 20);
    EXPECT_TRUE(BattlePassModel::HasCompletedQuest("a", "q-gear"));
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 2);
    EXPECT_FALSE(BattlePassModel::IsCheckQuestByBattlePass("a"));
    EXPECT_EQ(SavedText("complete-quest-battle-pass"), "a:q-gear");

    // A premium-only quest shows as claimable only with a premium flag.
    BattlePassBridge::ApplyCollectionQuest(QuestBattlePassType::FlipCard, 5);
    EXPECT_FALSE(BattlePassModel::IsCheckQuestByBattlePass("a"));
    BattlePassController::UpdateBoughtPremiumPack("a", {true, false}, 10);
    EXPECT_TRUE(BattlePassModel::IsCheckQuestByBattlePass("a"));
}

TEST_F(BattlePassTest, SummonsAndModeWinsReachThePassThroughTheQuestReports) {
    Clock::Fix({2026, 4, 15, 12});
    ModuleBridge::UpdateQuestSummon(SummonType::Gear, 11);
    ModuleBridge::UpdateQuestSummon(SummonType::Talisman, 5);
    QuestBridge::UpdateQuestDungeon(PlayMode::BossRush, 3);  // a win counts once, whatever its worth
    QuestBridge::UpdateQuestDungeon(PlayMode::Legion, 1);
    ModuleBridge::UpdateQuestCollection(QuestPropertyType::FlipCard, 4);  // the board reports the pass itself
    EXPECT_EQ(SavedText("collection-quest-battle-pass"),
              "a:q-login#1,q-gear#11,q-ClearBossRush#1;b:q-login#1,q-gear#11,q-ClearBossRush#1");
}

TEST_F(BattlePassTest, DailyQuestsRenewAtMidnightAndTheWeeklyLoginCountsTheDaysOfTheWeek) {
    // Wednesday 15 April: the roll-over of the boot counted today's login.
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-login"), 1);
    BattlePassBridge::ApplyCollectionQuest(QuestBattlePassType::SummonGear, 10);
    BattlePassController::UpdateCompleteQuest("a", "q-gear", 20);
    BattlePassController::UpdateCompleteQuest("a", "q-login", 0);

    Restart(DAY);  // Thursday
    EXPECT_FALSE(BattlePassModel::HasCompletedQuest("a", "q-gear"));
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-gear"), 0);
    EXPECT_TRUE(BattlePassModel::HasCompletedQuest("a", "q-login"));
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-login"), 2);
    Restart(DAY / 4);  // the same day counts once
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-login"), 2);
    // The level stays; only the quests renew.
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 2);

    Restart(3 * DAY);  // Sunday 19 April starts a new week
    EXPECT_FALSE(BattlePassModel::HasCompletedQuest("a", "q-login"));
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("a", "q-login"), 1);
}

TEST_F(BattlePassTest, HeroesOfEndedSeasonsNotOwnedGoToTheSpecialShop) {
    const DateTime now{2026, 4, 15};
    // c has ended and has Rue; a and b run; so does nothing else name a hero twice.
    EXPECT_EQ(BattlePassModel::GetAllCharacterBattlePassEndDate(now), std::vector<std::string>{"character-9"});
    CharacterModel::characterLevels.Edit([](auto& levels) { levels["character-9"] = 1; });
    EXPECT_TRUE(BattlePassModel::GetAllCharacterBattlePassEndDate(now).empty());
}

// What the local remote service answers at each start, which the loading screen waits for.
class ShippedBattlePassTest : public BootedGameFixture {
protected:
    void Configure() override {
        const TextMap shipped = LocalRemoteValues::ReadShipped();
        RemoteConfig::eventBattlePassConfig =
            ParseRemoteRecord<EventBattlePassConfig>(shipped.at("SHOW_BATTLE_PASS")).value();
    }
};

// The shipped schedule lays the two seasons in turn around today.
TEST_F(ShippedBattlePassTest, OneSeasonRunsWhileTheOtherHasEndedAndTheFirstLoginCounts) {
    for (const double away : {0.0, 9 * DAY, 30 * DAY}) {
        Restart(away);
        const DateTime now = Clock::Now();
        SCOPED_TRACE(now.Format("dd/MM/yyyy"));
        const std::vector<std::string> running = BattlePassModel::GetRunningBattlePassIds(now);
        ASSERT_EQ(running.size(), 1U);
        const std::string other = running.front() == "battle-pass-1" ? "battle-pass-2" : "battle-pass-1";
        EXPECT_TRUE(BattlePassModel::IsEndDateEventBattlePass(other, now));
        EXPECT_GE(BattlePassModel::GetCollectionQuestBattlePass(running.front(), "bp-weekly-login"), 1);
        EXPECT_GT(BattlePassModel::GetRunningEndEventBattlePass(running.front(), now), now);
    }
}

TEST_F(BattlePassTest, TheSeasonHeroPackPaysTheHeroOnOfferOnce) {
    Clock::Fix({2026, 4, 15, 12});
    LimitedCharacterOffer::selected = "character-2";  // not on offer: the first hero on offer is paid
    EXPECT_EQ(LimitedCharacterOffer::HeroToGrant(), "character-9");
    IAPManager::GrantPack("com.tinkerfall.character.limited.2");
    EXPECT_EQ(CharacterModel::CharacterLevel("character-9"), 1);
    EXPECT_EQ(CharacterModel::CharacterLevel("character-2"), 0);
    EXPECT_TRUE(LimitedCharacterOffer::HeroToGrant().empty());
}

TEST(BattlePassConfigTest, RefusesAKindWithoutAQuest) {
    std::string json = ConfigJson();
    const std::string flip = R"("questType": "FlipCard")";
    json.replace(json.find(flip), flip.size(), R"("questType": "SummonGear")");
    BattlePassConfig config;
    EXPECT_THROW(config.Read(DataNode::Parse(json)), DataError);
}

// A reward may be known by an empty id, which the levels then name like any other.
TEST(BattlePassConfigTest, TakesARewardOfAnEmptyId) {
    std::string json = ConfigJson();
    for (const std::string id : {R"("rewardId": "gem")", R"("normalRewardId": "gem")"}) {
        const std::string empty = id.substr(0, id.find(':')) + R"(: "")";
        for (size_t at = json.find(id); at != std::string::npos; at = json.find(id)) json.replace(at, id.size(), empty);
    }
    BattlePassConfig config;
    ASSERT_NO_THROW(config.Read(DataNode::Parse(json)));
    const RewardBattlePass* reward = config.GetRewardBattlePass(config.GetSeasonPassReward("a", 2)->normalRewardId);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardType, RewardBattlePassType::Gem);
    EXPECT_EQ(reward->rewardAmount, 100);
}

TEST(BattlePassConfigTest, TakesAQuestThatAsksForNothingAndPaysNothing) {
    std::string json = ConfigJson();
    const std::string gear = R"("requirementValue": 10, "rewardAmount": 20)";
    for (size_t at = json.find(gear); at != std::string::npos; at = json.find(gear)) {
        json.replace(at, gear.size(), R"("requirementValue": 0, "rewardAmount": 0)");
    }
    BattlePassConfig config;
    EXPECT_NO_THROW(config.Read(DataNode::Parse(json)));
}

TEST(RollingScheduleTest, LaysRunsAroundTodayTakingTheNamesInTurn) {
    const DataNode rolling =
        DataNode::Parse(R"({"names": ["x", "y"], "anchor": "05/01/2026", "days": 14, "before": 1, "after": 1})");
    // 15 April 2026 falls in the run of 13 April, the eighth from 5 January.
    EXPECT_EQ(LocalRemoteValues::RollingSchedule(rolling, {2026, 4, 15, 9}),
              R"({"data":[{"date_start":"30/03/2026","event_name":"x"},)"
              R"({"date_start":"13/04/2026","event_name":"y"},)"
              R"({"date_start":"27/04/2026","event_name":"x"}]})");
    // Before the anchor the runs count back.
    EXPECT_EQ(LocalRemoteValues::RollingSchedule(rolling, {2026, 1, 1}),
              R"({"data":[{"date_start":"08/12/2025","event_name":"x"},)"
              R"({"date_start":"22/12/2025","event_name":"y"},)"
              R"({"date_start":"05/01/2026","event_name":"x"}]})");
}

}  // namespace

namespace {

TEST(BattlePassClockTest, CountsDownTheDayTheWeekAndTheSeasonInWholeSeconds) {
    constexpr int64_t HOUR = 3600;
    constexpr int64_t DAY_SECONDS = 86'400;
    struct Case {
        const char* what;
        DateTime now;
        DateTime end;
        int64_t daily, weekly, season;
    };
    const Case cases[] = {
        // Sunday 19 April 2026 ends the week with the day.
        {"sunday", {2026, 4, 19, 18}, {2026, 5, 1}, 6 * HOUR - 1, 6 * HOUR - 1, 6 * HOUR - 1 + 11 * DAY_SECONDS},
        {"monday", {2026, 4, 20, 0}, {2026, 5, 1}, DAY_SECONDS - 1, 7 * DAY_SECONDS - 1, 11 * DAY_SECONDS - 1},
        // Across New Year the days go on counting.
        {"new year",
         {2026, 12, 25, 12},
         {2027, 1, 10},
         12 * HOUR - 1,
         12 * HOUR - 1 + 2 * DAY_SECONDS,
         12 * HOUR - 1 + 15 * DAY_SECONDS},
        // The day before the end, and the end's day itself, count only the day.
        {"eve", {2026, 4, 30, 23}, {2026, 5, 1}, HOUR - 1, HOUR - 1 + 3 * DAY_SECONDS, HOUR - 1},
        {"after", {2026, 5, 4, 23}, {2026, 5, 1}, HOUR - 1, HOUR - 1 + 6 * DAY_SECONDS, HOUR - 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const PassCountdowns left = BattlePassModel::GetCountdowns(test.end, test.now);
        EXPECT_EQ(left.daily.totalSeconds(), static_cast<double>(test.daily));
        EXPECT_EQ(left.weekly.totalSeconds(), static_cast<double>(test.weekly));
        EXPECT_EQ(left.season.totalSeconds(), static_cast<double>(test.season));
    }
}

// A clock set back years before a season's start counts down no more than the season's length.
TEST_F(BattlePassTest, AClockSetBackCountsNoMoreThanTheSeason) {
    const DateTime now{2016, 4, 15, 12};
    const DateTime end = BattlePassModel::GetRunningEndEventBattlePass("a", now);
    EXPECT_EQ(BattlePassModel::GetCountdowns("a", end, now).season.totalSeconds(), 30 * DAY);
    EXPECT_GT(BattlePassModel::GetCountdowns(end, now).season.totalSeconds(), 3000 * DAY);
    const DateTime running{2026, 4, 15, 12};
    EXPECT_EQ(BattlePassModel::GetCountdowns("a", end, running).season,
              BattlePassModel::GetCountdowns(end, running).season);
}

// The season's button and the popup that hands out what an ended season still owes, with the box reveal.
class BattlePassHandOutTest : public HudFixture {
protected:
    void Configure() override {
        BattlePassBridge::Init(Table<BattlePassConfig>(ConfigJson()));
        Schedule({{"01/03/2026", "c"}, {"01/04/2026", "a"}});
    }

    void OpenHud() {
        Open(R"(<include layout="battle-pass/button" season="c" picture="battle-pass/season-1-icon"/>
                <include layout="battle-pass/season-reward"/>
                <include layout="summon/reward-box"/>)");
        Headless::Run(0.5);
    }

    // Takes the shown reward away once its animation lets it.
    void Dismiss() {
        Headless::Run(0.5);
        Tap("pass-season-reward/panel");
        Headless::Run(0.5);
    }
};

TEST_F(BattlePassHandOutTest, AnEndedSeasonHandsOutWhatItOwesOnceEachAcrossAKillAndPassesAnOwnedHero) {
    // Season c ended in March at level 31 with premium, the free reward of level 1 and both rewards of levels 4 to
    // 30 claimed, and the chest of level 31 owed; its hero is already owned.
    MainModel::canSaveCoinAndStatsLevel = true;
    CharacterModel::CollectCharacter("character-9");
    BattlePassModel::currentLevels.Set({{"c", 31}});
    for (int level = 4; level <= 30; ++level) BattlePassModel::UpdateStatusRewardBattlePass("c", {level, true, true});
    BattlePassModel::boughtPremiumBattlePasses.Set({{"c", {true, false}}});
    BattlePassModel::UpdateStatusRewardBattlePass("c", {1, false, true});
    BattlePassModel::bonusChests.Set({{"c", 1}});
    const double gems = MainModel::totalGem();
    const double tears = MainModel::GetResource(ResourceType::Tear);
    OpenHud();

    // The owned hero is passed over: the premium tear of level 2 shows first, already paid.
    EXPECT_FALSE(Shown("open-c"));
    ASSERT_TRUE(Shown("pass-season-reward/panel"));
    EXPECT_EQ(Text("pass-season-reward/panel/reward/amount"), "x5");
    const Node& icon = At("pass-season-reward/panel/reward/frame/icon");
    EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize());
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), tears + 5);
    EXPECT_EQ(BattlePassModel::GetStatusRewardBattlePass("c", 1), (PassRewardState{1, true, true}));
    Dismiss();
    EXPECT_EQ(MainModel::totalGem(), gems + 100);

    // A kill while the free gems of level 2 show: they stay paid, and the rest follows at the next start.
    Kill();
    MainModel::canSaveCoinAndStatsLevel = true;
    OpenHud();
    EXPECT_EQ(MainModel::totalGem(), gems + 100);
    EXPECT_EQ(Text("pass-season-reward/panel/reward/amount"), "x5");
    Dismiss();
    Dismiss();
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), tears + 10);

    // The chest opens its reveal; the hand-out waits for it and then ends.
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("c"), 0);
    ASSERT_TRUE(Shown("reward-box/bg"));
    Headless::Run(8);
    Tap("reward-box/bg");
    Headless::Run(1);
    EXPECT_FALSE(Shown("pass-season-reward/panel"));
    EXPECT_TRUE(BattlePassModel::CheckPassRewardBattlePass("c", Clock::Now()).empty());
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
}

TEST_F(BattlePassHandOutTest, AnEntryWhoseSeasonOrRewardTheTableLacksIsLeftForTheNextStart) {
    Open(R"(<include layout="battle-pass/season-reward"/>)");
    Headless::Run(0.5);
    const double gems = MainModel::totalGem();
    for (const auto& [season, reward] : {std::pair{"zz", "gem"}, std::pair{"c", "nope"}}) {
        int next = 0;
        BattlePassController::ShowPassRewardFinishBattlePass(season, {reward, false, 2}, [&] { ++next; });
        Headless::Run(1);
        EXPECT_FALSE(Shown("pass-season-reward/panel")) << season << " " << reward;
        EXPECT_FALSE(Shown("pass-season-reward/title-layer/title")) << season << " " << reward;
        EXPECT_EQ(next, 0) << season << " " << reward;
        EXPECT_EQ(BattlePassModel::GetStatusRewardBattlePass(season, 2), (PassRewardState{2, false, false}));
    }
    EXPECT_EQ(MainModel::totalGem(), gems);
}

// Season a ends at the start of 1 May, while the game runs, and b starts then.
class BattlePassSeasonEndTest : public BattlePassHandOutTest {
protected:
    void Configure() override {
        BattlePassHandOutTest::Configure();
        Schedule({{"01/04/2026", "a"}, {"01/05/2026", "b"}});
    }
};

TEST_F(BattlePassSeasonEndTest, ASeasonThatEndsWhileTheGameRunsKeepsItsButtonAndTrackUntilTheNextStart) {
    QuestModel::totalQuestCompleted.Set(70);
    BattlePassModel::currentLevels.Set({{"a", 3}});
    BattlePassModel::UpdateStatusRewardBattlePass("a", {1, false, true});
    const char* hud = R"(<include layout="battle-pass/button" season="a" picture="battle-pass/season-1-icon"/>
            <include layout="battle-pass/button" season="b" picture="battle-pass/season-2-icon"/>
            <include layout="battle-pass/screen"/>
            <include layout="battle-pass/season-reward"/>)";
    Open(hud);
    Headless::Run(1.5);
    ASSERT_TRUE(Shown("open-a"));
    EXPECT_FALSE(Shown("open-b"));
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1.5);
    const double gems = MainModel::totalGem();

    // A second before the end, then a tap on the track just after it: the claim still pays, once.
    Clock::Fix(DateTime{2026, 5, 1}.AddSeconds(-1));
    Headless::Run(1);
    Clock::Fix(DateTime{2026, 5, 1}.AddSeconds(0.5));
    for (const auto& row : At("rows/content").children()) {
        const Node* level = row->FindDescendant("level");
        if (level && level->Get<Label>()->plainText() == "2") row->FindDescendant("free")->Get<Button>()->Click();
    }
    EXPECT_EQ(MainModel::totalGem(), gems + 100);
    // A quest turned in then still counts.
    BattlePassController::UpdateCompleteQuest("a", "q-gear", 20);
    EXPECT_TRUE(BattlePassModel::GetProgressLevel("a") > 0 || BattlePassModel::GetCurrentLevelBattlePass("a") > 3);

    // The screen and the button stay, with no hand-out, until the next start; b waits for it too.
    Headless::Run(2);
    EXPECT_TRUE(Shown("open-a"));
    EXPECT_TRUE(MainModel::hasCustomZonePopupDisplayed);
    EXPECT_FALSE(Shown("open-b"));
    EXPECT_FALSE(Shown("pass-season-reward/panel"));

    // The next start hands out what is left, and not the reward claimed after the end.
    Kill();
    const std::vector<PassRewardOwed> owed = BattlePassModel::CheckPassRewardBattlePass("a", Clock::Now());
    ASSERT_FALSE(owed.empty());
    for (const PassRewardOwed& entry : owed) EXPECT_FALSE(entry.level == 2 && !entry.isPremium);
    Open(hud);
    Headless::Run(1.5);
    EXPECT_FALSE(Shown("open-a"));
    EXPECT_TRUE(Shown("open-b"));
    EXPECT_TRUE(Shown("pass-season-reward/panel"));
}

using BattlePassScreenTest = BattlePassHandOutTest;

TEST_F(BattlePassScreenTest, TheBonusRowOpensOneChestATapAndAQuestPaysItsExperienceOnce) {
    // Season a at level 33 with every level reward claimed: the track scrolls to the bonus row, two chests owed.
    BattlePassModel::currentLevels.Set({{"a", 33}});
    BattlePassModel::bonusChests.Set({{"a", 2}});
    for (int level = 1; level <= 30; ++level) BattlePassModel::UpdateStatusRewardBattlePass("a", {level, true, true});
    BattlePassModel::collectionQuestBattlePasses.Set({{"a", {{"q-gear", 12}}}});
    Open(R"(<include layout="battle-pass/screen"/><include layout="summon/reward-box"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1.5);
    EXPECT_EQ(Text("bonus-row/chests/text"), "49/50");
    EXPECT_EQ(Text("bonus-row/bar/amount"), "40/20");
    // Those two counts are all the row writes.
    std::vector<std::string> texts;
    for (Label* label : At("bonus-row").GetAllInChildren<Label>()) {
        if (label->node().activeInScene()) texts.push_back(label->plainText());
    }
    std::ranges::sort(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"40/20", "49/50"}));

    Tap("bonus-row");
    Headless::Run(0.2);
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("a"), 1);
    EXPECT_TRUE(Shown("reward-box/bg"));
    EXPECT_EQ(Text("bonus-row/chests/text"), "48/50");

    // The gear quest has reached its ten: claimed once, for one level, however often it is tapped.
    Headless::Run(10);
    ASSERT_TRUE(Shown("reward-box/text-close"));
    Tap("reward-box/text-close");
    Headless::Run(1);
    Tap("tab-quests");
    Headless::Run(1);
    Tap("quest-row/claim");
    Tap("quest-row/claim");
    Headless::Run(0.5);
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 34);
    EXPECT_TRUE(BattlePassModel::HasCompletedQuest("a", "q-gear"));
    EXPECT_EQ(BattlePassModel::GetBonusChestBattlePasses("a"), 2);
}

// A reward breathes only while it waits for its claim, and a shown-again cell does not start it by itself.
TEST_F(BattlePassScreenTest, AClaimedRewardStaysStillWhenItsCellIsShownAgain) {
    BattlePassModel::currentLevels.Set({{"a", 5}});
    for (int level = 1; level <= 5; ++level) BattlePassModel::UpdateStatusRewardBattlePass("a", {level, true, true});
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1.5);
    Node* cell = nullptr;
    for (const auto& row : At("rows/content").children()) {
        const Node* level = row->FindDescendant("level");
        if (level && level->Get<Label>()->plainText() == "2") cell = row->FindDescendant("free");
    }
    ASSERT_NE(cell, nullptr);
    ClipPlayer* breathing = cell->FindDescendant("animation")->Get<ClipPlayer>();
    ASSERT_NE(breathing, nullptr);
    EXPECT_FALSE(breathing->playing());
    cell->SetActive(false);
    cell->SetActive(true);
    Headless::Run(0.1);
    EXPECT_FALSE(breathing->playing());
}

// Every opening switches the level track's tab on as a tap would: left on the quests, the screen comes back on the
// level track at once.
TEST_F(BattlePassScreenTest, ReopenedAfterTheQuestsTheScreenShowsTheLevelTrackAtOnce) {
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    Tap("tab-quests");
    Headless::Run(1);
    ASSERT_TRUE(Shown("tab-quest"));
    BattlePassController::ShowBattlePassEvent("a", false);
    Headless::Run(0.5);
    BattlePassController::ShowBattlePassEvent("a", true);
    EXPECT_TRUE(Shown("tab-pass-reward"));
    EXPECT_FALSE(Shown("tab-quest"));
}

// A claim that climbs one level fills the rest of the bar in (1 - old + new) s; the level frame then lights up for
// 0.2 s before the new level shows and the bar settles on the experience left over.
TEST_F(BattlePassScreenTest, OneLevelClimbedShowsTheNewLevelAtTheFlashsPeak) {
    BattlePassModel::progressLevels.Set({{"a", 10}});
    BattlePassModel::collectionQuestBattlePasses.Set({{"a", {{"q-gear", 10}}}});
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    Tap("tab-quests");
    Headless::Run(1);
    EXPECT_EQ(Text("header/badge/level"), "1");
    Tap("quest-row/claim");
    // 0.75 s before the bar moves, then 1 s from half full to full.
    Headless::Run(0.75 + 1 + 0.12);
    EXPECT_EQ(Text("header/badge/level"), "1");
    Headless::Run(0.15);
    EXPECT_EQ(Text("header/badge/level"), "2");
    EXPECT_EQ(Text("header/bar/amount"), "10/20");
}

// The last level before the top: the bar fills the rest of its level and the share held of the next, here none,
// in (1 - old + new) s, although at the top the bar then settles full.
TEST_F(BattlePassScreenTest, TheClimbToTheTopLevelLastsAsTheExperienceHeld) {
    BattlePassModel::currentLevels.Set({{"a", 29}});
    BattlePassModel::progressLevels.Set({{"a", 10}});
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    BattlePassModel::currentLevels.Set({{"a", 30}});
    BattlePassModel::progressLevels.Set({{"a", 0}});
    BattlePassController::updateCompleteQuestEvent.Raise("a", "q-gear");
    // 0.75 s before the bar moves, 0.5 s from half full to full, then 0.2 s of the flash before the new level.
    Headless::Run(0.75 + 0.5 + 0.15);
    EXPECT_EQ(Text("header/badge/level"), "29");
    Headless::Run(0.1);
    EXPECT_EQ(Text("header/badge/level"), "30");
    EXPECT_EQ(Text("header/bar/amount"), "20/20");
}

// The season's icon keeps its own size in the header, the rows and the icons that fly to the bar, as do a reward's
// rays, and the two flashes of a level climbed stay grown once they have faded.
TEST_F(BattlePassScreenTest, TheSeasonIconKeepsItsOwnSizeAndTheFlashesStayGrown) {
    BattlePassModel::progressLevels.Set({{"a", 10}});
    BattlePassModel::collectionQuestBattlePasses.Set({{"a", {{"q-gear", 10}}}});
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    const auto expectNativeSize = [](std::string_view path) {
        const Node& image = At(path);
        EXPECT_EQ(image.size(), image.Get<Image>()->nativeSize()) << path;
    };
    for (const auto* path : {"header/icon", "level-row/free/light", "bonus-row/icon-event"}) expectNativeSize(path);
    Tap("tab-quests");
    Headless::Run(1);
    for (const auto* path : {"quest-row/icon-event", "quest-row/reward/icon"}) expectNativeSize(path);
    Tap("quest-row/claim");
    Headless::Run(0.1);
    const Node& flying = At("icon-sample");
    EXPECT_EQ(flying.size(), flying.Get<Image>()->nativeSize());
    Headless::Run(3);
    EXPECT_EQ(Text("header/badge/level"), "2");
    EXPECT_FLOAT_EQ(At("header/bar/flash").scale().x, 1.1f);
    EXPECT_FLOAT_EQ(At("header/badge/flash").scale().x, 1.2f);
}

// Ten levels climbed at once: the rest of the first level fills in a tenth of a second, and at its end the count
// jumps to five below the new level, so that only the last five climb one by one, each filling in half that tenth
// and the next starting a tenth of a second after it.
TEST_F(BattlePassScreenTest, ManyLevelsClimbedJumpToTheLastFiveAtTheEndOfTheFirstFill) {
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    EXPECT_EQ(Text("header/badge/level"), "1");
    BattlePassModel::currentLevels.Set({{"a", 11}});
    BattlePassController::updateCompleteQuestEvent.Raise("a", "q-gear");
    // 0.75 s before the bar moves, 0.1 s for the first fill, and well inside the 0.175 s pause that follows it.
    Headless::Run(0.75 + 0.1 + 0.08);
    EXPECT_EQ(Text("header/badge/level"), "6");
    // After the 0.175 s pause the five fills start 0.15 s apart, each showing its level 0.1 s after it starts.
    Headless::Run(1.70 - 0.93);
    EXPECT_EQ(Text("header/badge/level"), "10");
    Headless::Run(0.06);
    EXPECT_EQ(Text("header/badge/level"), "11");
    Headless::Run(3);
    EXPECT_EQ(Text("header/badge/level"), "11");
}

// A tap anywhere on a quest that cannot be claimed, whether claimed, locked to the premium pass or unfinished, only
// clicks.
TEST_F(BattlePassScreenTest, ATapOnAQuestThatCannotBeClaimedOnlyClicks) {
    BattlePassModel::currentLevels.Set({{"a", 5}});
    BattlePassModel::collectionQuestBattlePasses.Set({{"a", {{"q-gear", 12}, {"q-flip", 9}, {"q-login", 1}}}});
    BattlePassModel::UpdateCompleteQuest("a", "q-gear");
    Open(R"(<include layout="battle-pass/screen"/>)");
    BattlePassController::ShowBattlePassEvent("a", true);
    Headless::Run(1);
    Tap("tab-quests");
    Headless::Run(3);
    std::vector<Node*> rows;
    for (const auto& child : At("quest-row").parent()->children()) {
        if (child->name() == "quest-row" && child->activeInScene()) rows.push_back(child.get());
    }
    ASSERT_EQ(rows.size(), 3u);
    for (Node* row : rows) {
        const size_t playing = SoundManager::heldEffectCount();
        Input::Handle({RawInput::Kind::Press, row->worldRect().center()});
        Headless::Run(0.05);
        Input::Handle({RawInput::Kind::Release, Input::pointerPosition()});
        Headless::Step();
        EXPECT_EQ(SoundManager::heldEffectCount(), playing + 1)
            << row->FindDescendant("description")->Get<Label>()->plainText();
        Headless::Run(1);
    }
    EXPECT_EQ(BattlePassModel::GetCurrentLevelBattlePass("a"), 5);
    EXPECT_FALSE(BattlePassModel::HasCompletedQuest("a", "q-flip"));
    EXPECT_FALSE(BattlePassModel::HasCompletedQuest("a", "q-login"));
}

}  // namespace
