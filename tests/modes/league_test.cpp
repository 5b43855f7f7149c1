#include "core/game_utils.h"
#include "core/main_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"
#include "support/game_fixture.h"

namespace {

using League = AngryGiantModel;

constexpr double DAY = 24 * 3600;

template <class Item>
std::string ListOf(int count, Item item) {
    std::string list;
    for (int i = 1; i <= count; ++i) list += (i == 1 ? "" : ",") + std::string(item(i));
    return "[" + list + "]";
}

// Every rival clears levels after 20, 320 and 620 s on day 1, and one level on each later day. Places 1-3 go up.
// The first season covers 15 to 18 April.
std::string LeagueTable(int rivalCount = 12, double seasonSeconds = 4 * DAY, std::string_view firstDay = "14/04/2026") {
    const std::string rivals = ListOf(rivalCount, [](int i) {
        return fmt::format(R"({{"userName": "r{}", "dayLeagues": [{{"day": 1, "ticks": [20, 300, 300]}},
                              {{"day": 2, "ticks": [5]}}, {{"day": 3, "ticks": [5]}}]}})",
                           i);
    });
    const std::string places = ListOf(10, [](int i) {
        return fmt::format(R"({{"rank": {}, "crystal": {}, "gem": {}, "status": {}}})", i, 100 - i, i == 1 ? 7 : 0,
                           i <= 3 ? 1 : -1);
    });
    return fmt::format(
        R"({{"conditionType": "QuestCompleted", "conditionValue": 0, "dateAngryGiant": "{0}", "totalDurationSeasonal": {1},
                           "rankLeagues": {2}, "topTinLeagues": {3}, "topBronzeLeagues": {3},
                           "topSilverLeagues": {3}, "topGoldLeagues": {3}, "topDiamondLeagues": {3}}})",
        firstDay, seasonSeconds, ListOf(5, [&](int) { return R"({"userLeagues": )" + rivals + "}"; }), places);
}

class LeagueTest : public GameFixture {
protected:
    // Levels pay 1, 10, 100, 1000 and 10000 trophies, so a total shows which were credited.
    void Configure() override {
        const std::string levels = ListOf(5, [](int i) {
            return fmt::format(R"({{"trophy": 1{}, "crystal": 1, "bossHp": 100, "bossDamage": 3}})",
                               std::string(i - 1, '0'));
        });
        ModeModel::Init(Table<PlayModeLoader>(fmt::format(
            R"({{"playModeConfigs": [{{"playMode": "AngryGiantNewbie", "ticketResourceType": "AngryGiantTicket",
                "ticketRenewPerDay": 1, "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 5,
                "bossTemplate": "giant", "dataTinContainer": {0}, "dataBronzeContainer": {0},
                "dataSilverContainer": {0}, "dataGoldContainer": {0}, "dataDiamondContainer": {0}}}]}})",
            R"({"angryGiantDatas": )" + levels + "}")));
        League::Init(Table<AngryGiantDataConfig>(LeagueTable()));
    }

    static int RivalTrophies() { return std::prev(League::userLeagues().end())->second; }
    static void EnrolOnDayOne() {
        League::RenewSeasonal();
        const DateTime now = Clock::Now();
        League::dayTicks.Set(
            {{1, now.ticks()}, {2, now.date().AddDays(1).ticks()}, {3, now.date().AddDays(2).ticks()}});
    }
    void ComeBackAfter(double seconds) {
        Restart(seconds);
        League::RenewDailyLeagues();
    }
};

TEST_F(LeagueTest, TheCalendarKeepsItsSinglePrecisionLength) {
    const auto& config = Table<AngryGiantDataConfig>(LeagueTable(12, 3 * DAY));
    const TimeSpan length = config.seasonLength();
    const DateTime epoch(2026, 4, 14);
    EXPECT_EQ(length.ticks, 2'591'999'918'080);

    for (auto [day, seasonsSinceEpoch] : {std::pair{1, -1}, {14, -1}, {15, 0}, {16, 0}, {17, 1}, {20, 2}}) {
        Clock::Fix({2026, 4, day, 18});
        EXPECT_EQ(config.GetDateStartSeasonal(), epoch + TimeSpan{length.ticks * seasonsSinceEpoch}) << day;
    }

    const DateTime today = Clock::Now().date();
    EXPECT_EQ(config.GetTotalSeasonal(today.ticks()), -1);
    EXPECT_EQ(config.GetTotalSeasonal((today - length).ticks()), 0);
    EXPECT_EQ(config.GetTotalSeasonal((today - length).AddDays(-1).ticks()), 1);
}

// A level past either end of a tier's table takes the nearest row, a tier that does not exist gives zeros, and each
// later health bar grows by a single-precision twentieth.
TEST_F(LeagueTest, TheGiantsTableClampsItsLevelsAndGrowsItsBars) {
    auto& config = *ModeModel::config->GetModeConfig<AngryGiantConfig>(PlayMode::AngryGiantNewbie);
    EXPECT_EQ(config.GetRewards(0, 1000), std::pair(10000, 1));
    EXPECT_EQ(config.GetRewards(4, -3), std::pair(1, 1));
    EXPECT_EQ(config.GetRewards(5, 0), std::pair(0, 0));
    EXPECT_EQ(config.GetAngryGiantData(0, 1000, 4), std::pair(3.0, 100 * static_cast<double>(1.2f)));
    EXPECT_EQ(config.GetAngryGiantData(-1, 0, 0), std::pair(0.0, 0.0));

    const std::vector<EnemyData> giant = config.GetEnemyDatas(2, 7);
    ASSERT_EQ(giant.size(), 1u);
    EXPECT_EQ(giant[0].health, 100);
    EXPECT_EQ(giant[0].damage, 3);
}

TEST_F(LeagueTest, TablesThatWouldHangAreRefused) {
    EXPECT_THROW(Table<AngryGiantDataConfig>(LeagueTable(8)), DataError);
    EXPECT_THROW(Table<AngryGiantDataConfig>(LeagueTable(12, 0)), DataError);
}

TEST_F(LeagueTest, RivalsFinishTheirLevelsByTheClockAndOnlyOnce) {
    EnrolOnDayOne();
    ASSERT_EQ(League::userLeagues().size(), 10);
    EXPECT_EQ(League::GetLeagueEndedRewarded().place, 1);

    for (auto [wait, trophies] : {std::pair{19, 0}, {381, 11}, {0, 11}, {220, 111}, {9000, 111}}) {
        Restart(wait);
        League::RefreshTrophyUserLeague();
        EXPECT_EQ(RivalTrophies(), trophies) << wait;
        // Every rival is in the day's and the season's counts from the first look, before its first level.
        EXPECT_EQ(League::userLevelLeagues().size(), 9) << wait;
        EXPECT_EQ(League::userTotalLevelLeagues().size(), 9) << wait;
    }
}

// A tier outside the five comes only from a damaged save: the league enrols and replays from the nearest tier's pool
// rather than end the game.
TEST_F(LeagueTest, ADamagedSavedTierDrawsFromTheNearestPool) {
    for (const int damaged : {-3, 5, 9}) {
        SCOPED_TRACE(damaged);
        League::rankLeague.Set(damaged);
        EnrolOnDayOne();
        EXPECT_EQ(League::userLeagues().size(), 10);
        Restart(400);
        EXPECT_NO_THROW(League::RefreshTrophyUserLeague());
    }
}

TEST_F(LeagueTest, TheFinalPlaceGivesItsRow) {
    League::RenewSeasonal();
    League::UpdateTrophyUserLeague(std::prev(League::userLeagues().end())->first, 5);
    EXPECT_EQ(League::GetLeagueEndedRewarded().rewards, (League::Rewards{{ResourceType::Parts, 98}}));

    League::UpdateTrophyUserLeague("You", 5);
    const League::SeasonResult result = League::GetLeagueEndedRewarded();
    EXPECT_EQ(result.status, LeagueStatus::Up);
    EXPECT_EQ(result.rewards, (League::Rewards{{ResourceType::Parts, 99}, {ResourceType::Gem, 7}}));

    // Standings lost from the save give no place and pay nothing.
    League::userLeagues.Set({});
    const League::SeasonResult lost = League::GetLeagueEndedRewarded();
    EXPECT_EQ(lost.place, 0);
    EXPECT_TRUE(lost.rewards.empty());
}

TEST_F(LeagueTest, DaysAwayAreCaughtUpWithoutCountingTodayTwice) {
    EnrolOnDayOne();
    League::RefreshTrophyUserLeague();
    League::UpdateTicketDailyGem(3);

    ComeBackAfter(2 * DAY);
    EXPECT_EQ(RivalTrophies(), 1111);
    EXPECT_EQ(League::buyTicketByGemCounter(), 1);
    League::RefreshTrophyUserLeague();
    EXPECT_EQ(RivalTrophies(), 11111);

    ComeBackAfter(3 * DAY);
    EXPECT_TRUE(League::IsRenewSeasonal());
    EXPECT_EQ(RivalTrophies(), 11111);
}

// Every league day that passed while the standings went unseen counts when the player comes back, the last one
// too, whether the season still runs or has just ended; today's levels are left to the live replay.
TEST_F(LeagueTest, EveryLeagueDayPassedUnseenCountsTheLastIncluded) {
    struct Case {
        int lastDaySeen;    // the standings are looked at on each league day up to this one
        int daysLaterBack;  // from the first league day, which is 15 April
        int trophies;
        bool seasonOver;
    };
    for (const Case& test : {Case{1, 3, 11111, false},
                             {2, 3, 11111, false},
                             {3, 3, 11111, false},
                             {2, 4, 11111, true},
                             {1, 2, 1111, false}}) {
        SCOPED_TRACE(fmt::format("seen up to day {}, back {} days later", test.lastDaySeen, test.daysLaterBack));
        Clock::Fix(StartTime());
        League::ticksSeasonal.Set(0);
        EnrolOnDayOne();
        League::RefreshTrophyUserLeague();
        for (int day = 2; day <= test.lastDaySeen; ++day) {
            ComeBackAfter(DAY);
            League::RefreshTrophyUserLeague();
        }
        ComeBackAfter((test.daysLaterBack - test.lastDaySeen + 1) * DAY);
        EXPECT_EQ(RivalTrophies(), test.trophies);
        EXPECT_EQ(League::IsRenewSeasonal(), test.seasonOver);
    }
}

// A clock set ahead and back again gives the rivals no more than an absence of that length: the days it stepped over
// were counted then, and the day it comes back to counts no level a second time.
TEST_F(LeagueTest, AClockSetAheadAndBackCountsNoRivalLevelTwice) {
    // Each start looks at the standings; the daily step runs only on a day later than the last one seen.
    const auto startAndLook = [this](double secondsAway) {
        Restart(secondsAway);
        MainModel::CheckLogin();
        if (MainModel::loginNewDay) League::RenewDailyLeagues();
        League::RefreshTrophyUserLeague();
        return RivalTrophies();
    };
    for (const int daysAhead : {1, 3}) {
        SCOPED_TRACE(fmt::format("{} days ahead", daysAhead));
        Clock::Fix(StartTime());
        MainModel::lastTimePlayStr.Set("");
        MainModel::CheckLogin();
        League::ticksSeasonal.Set(0);
        EnrolOnDayOne();
        ASSERT_EQ(startAndLook(400), 11);

        const int ahead = startAndLook(daysAhead * DAY);
        EXPECT_EQ(startAndLook(60 - daysAhead * DAY), ahead);
        EXPECT_EQ(startAndLook(2 * DAY), 11111);
    }
}

// A season whose first day is today.
class LeagueFromTodayTest : public LeagueTest {
protected:
    void Configure() override {
        LeagueTest::Configure();
        League::Init(Table<AngryGiantDataConfig>(LeagueTable(12, 4 * DAY, "15/04/2026")));
    }
};

// Enrolled with the clock an hour back, the rivals count from the enrolment's own moment once the clock is right, as
// beside a clock that was never wrong: a minute later one level of the three of the first day is done. The day is
// still found by the clock.
TEST_F(LeagueFromTodayTest, AnEnrolmentWithTheClockBackGivesTheRivalsOnlyTheTimeThatPassed) {
    save().Flush();
    Clock::Advance(-3600);
    League::RenewSeasonal();
    Restart(3600 + 60);
    League::RefreshTrophyUserLeague();
    EXPECT_EQ(League::currentDay(), 1);
    EXPECT_EQ(RivalTrophies(), 1);
    Restart(600);
    League::RefreshTrophyUserLeague();
    EXPECT_EQ(RivalTrophies(), 111);
}

// The standings looked at in the second after midnight, before the new day's step has closed the day before, replay
// nothing: the step closes the day that was watched, and today's levels count once, from the live replay after it.
TEST_F(LeagueTest, StandingsLookedAtBeforeTheDailyStepCountEveryLevelOnce) {
    Clock::Fix(StartTime());
    MainModel::lastTimePlayStr.Set("");
    MainModel::CheckLogin();
    EnrolOnDayOne();
    Clock::Advance(30);
    League::RefreshTrophyUserLeague();
    ASSERT_EQ(RivalTrophies(), 1);

    // Half a second into the next day, and the daily timer has not yet stepped it.
    Clock::Advance((GameUtils::EndOfDay(Clock::Now()) - Clock::Now()).totalSeconds() + 0.5);
    League::RefreshTrophyUserLeague();
    MainModel::CheckLogin();
    ASSERT_TRUE(MainModel::loginNewDay);
    League::RenewDailyLeagues();
    Clock::Advance(10);
    League::RefreshTrophyUserLeague();
    EXPECT_EQ(RivalTrophies(), 1111);
}

// Only a later season ends the enrolled one. A clock set back into the season before ends nothing, also when the
// player enrols again there; a clock set ahead to the next season offers the end, as an absence would, and the
// season joined there runs on when the clock is set right. The enrolled season's stamp never moves back.
TEST_F(LeagueTest, OnlyALaterSeasonEndsTheEnrolledOne) {
    // Half an hour into the second season, which covers 19 to 22 April.
    const DateTime enrolment(2026, 4, 19, 0, 30);
    struct Case {
        const char* trip;
        double away;
        bool enrolThere;
    };
    for (const Case& test : {Case{"an hour back", -3600, false},
                             {"an hour back and enrolled again", -3600, true},
                             {"four days ahead, the end seen and the next season joined", 4 * DAY, true}}) {
        SCOPED_TRACE(test.trip);
        Clock::Fix(enrolment);
        League::ticksSeasonal.Set(0);
        League::RenewSeasonal();
        const int64_t enrolled = League::ticksSeasonal();
        League::UpdateLevel(1);

        // Only a clock ahead meets a new day.
        Restart(test.away);
        if (test.away > 0) League::RenewDailyLeagues();
        EXPECT_EQ(League::IsRenewSeasonal(), test.away > 0);
        if (test.enrolThere) {
            if (League::IsRenewSeasonal()) League::UpdateEndedSeasonal(true);
            League::RenewSeasonal();
            League::UpdateLevel(1);
        }
        const int64_t stamp = League::ticksSeasonal();
        EXPECT_GE(stamp, enrolled);

        // The clock is right again, a minute after the trip began.
        Restart(60 - test.away);
        EXPECT_FALSE(League::IsRenewSeasonal());
        EXPECT_EQ(League::ticksSeasonal(), stamp);
        EXPECT_EQ(League::level(), 1);
    }
}

// Enrolled again with the clock set back behind the season already joined, no league day of that season falls on a
// date before it: none is found until the season has begun.
TEST_F(LeagueTest, AnEnrolmentWithTheClockBehindTheJoinedSeasonFindsNoDayBeforeIt) {
    // The second season, which starts on 18 April, is the running one from 19 April.
    Clock::Fix({2026, 4, 19, 0, 30});
    League::RenewSeasonal();
    Restart(-2 * DAY);
    League::RenewSeasonal();
    EXPECT_GE(League::dayTicks().at(1), League::ticksSeasonal());
    EXPECT_EQ(League::FindDayLeaderBoard(), -1);
}

// A season whose end was seen is never joined again: with the clock ahead the end is seen and paid, the next season
// not yet joined, and the clock set right again; an enrolment then joins the season after the one that ended, so the
// real next season offers no second end of the season already paid.
TEST_F(LeagueTest, ASeasonWhoseEndWasSeenIsNotJoinedAgain) {
    for (const bool restartAhead : {false, true}) {
        SCOPED_TRACE(restartAhead ? "started again ahead" : "running ahead");
        Clock::Fix({2026, 4, 19, 0, 30});
        League::ticksSeasonal.Set(0);
        League::RenewSeasonal();
        const int64_t ended = League::ticksSeasonal();
        League::UpdateLevel(1);

        if (restartAhead) {
            Restart(4 * DAY);
        } else {
            Clock::Advance(4 * DAY);
        }
        League::RenewDailyLeagues();
        ASSERT_TRUE(League::IsRenewSeasonal());
        League::UpdateEndedSeasonal(true);

        // The clock right again: the events list leads to the intro, whose enter enrols.
        Restart(60 - 4 * DAY);
        League::RenewSeasonal();
        League::UpdateLevel(1);
        EXPECT_GT(League::ticksSeasonal(), ended);

        // The real next season: the season joined runs on.
        Restart(4 * DAY);
        League::RenewDailyLeagues();
        EXPECT_FALSE(League::IsRenewSeasonal());
        EXPECT_FALSE(League::endedSeasonal());
        EXPECT_EQ(League::level(), 1);
    }
}

// A season stamp that is no season's start is a damaged value, not a season joined with the clock ahead: it ends the
// enrolled season as the next one would, so that it cannot hold the league for ever, and the enrolment that follows
// joins the running season.
TEST_F(LeagueTest, ADamagedSeasonStampEndsTheSeasonAndIsNotKept) {
    for (const int64_t damaged :
         {int64_t{9'223'372'036'854'775'807}, DateTime(3000, 1, 1).ticks() + 1, DateTime(2026, 4, 16).ticks()}) {
        SCOPED_TRACE(damaged);
        Clock::Fix(StartTime());
        League::ticksSeasonal.Set(0);
        League::RenewSeasonal();
        const int64_t running = League::ticksSeasonal();
        ASSERT_FALSE(League::IsRenewSeasonal());
        League::UpdateLevel(1);

        League::ticksSeasonal.Set(damaged);
        Restart();
        EXPECT_TRUE(League::IsRenewSeasonal());
        League::UpdateEndedSeasonal(true);
        League::RenewSeasonal();
        EXPECT_EQ(League::ticksSeasonal(), running);
        EXPECT_FALSE(League::IsRenewSeasonal());
    }
}

TEST_F(LeagueTest, RivalsStartWithThePlayerHoweverLateTheEnrolment) {
    League::RenewSeasonal();
    EXPECT_EQ(League::dayTicks().at(1), DateTime(2026, 4, 14).ticks());
    EXPECT_EQ(League::dayTicks().at(2), Clock::Now().ticks());

    Restart(2 * DAY);
    League::RenewSeasonal();
    League::RefreshTrophyUserLeague();
    ComeBackAfter(DAY);
    EXPECT_EQ(RivalTrophies(), 111);
}

TEST_F(LeagueTest, MissedSeasonsCostTiersAndEnrolAgain) {
    for (auto [daysAway, ended, tier] : {std::tuple{9, false, 1}, {9, true, 2}, {400, false, 0}}) {
        Clock::Fix(StartTime());
        League::ticksSeasonal.Set(0);
        League::UpdateRankSeasonal(3);
        League::RenewSeasonal();
        League::UpdateEndedSeasonal(ended);

        ComeBackAfter(daysAway * DAY);
        EXPECT_EQ(League::rankLeague(), tier) << daysAway;
        EXPECT_FALSE(League::IsRenewSeasonal());
    }
}

// The shipped league: a player who enrols on a season's first calendar day, looks at the standings and comes back on
// its last finds the rivals' levels of the league's last day counted.
class ShippedLeagueTest : public BootedGameFixture {};

TEST_F(ShippedLeagueTest, TheLastLeagueDayCountsForAPlayerBackOnTheSeasonsLastDay) {
    // 17 April 2026 is the first calendar day of a season.
    Restart(46 * 3600);
    ASSERT_EQ(League::config->GetDateStartSeasonal().AddDays(1).date(), Clock::Now().date());
    League::RenewSeasonal();
    League::userLeagues.Edit([](auto& standings) {
        standings.clear();
        standings["You"] = 0;
        standings["Player_6814"] = 0;
    });
    League::RefreshTrophyUserLeague();

    Restart(2 * DAY);
    EXPECT_FALSE(League::IsRenewSeasonal());
    EXPECT_EQ(League::GetTotalLevelUserLeague("Player_6814"), 8);
    EXPECT_EQ(League::GetTrophyUserLeague("Player_6814"), 136);
}

}  // namespace
