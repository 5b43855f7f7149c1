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
std::string LeagueTable(int rivalCount = 12, double seasonSeconds = 4 * DAY) {
    const std::string rivals = ListOf(rivalCount, [](int i) {
        return fmt::format(R"({{"userName": "r{}", "dayLeagues": [{{"day": 1, "ticks": [20, 300, 300]}},
                              {{"day": 2, "ticks": [5]}}, {{"day": 3, "ticks": [5]}}]}})",
                           i);
    });
    const std::string places = ListOf(10, [](int i) {
        return fmt::format(R"({{"rank": {}, "crystal": {}, "gem": {}, "status": {}}})", i, 100 - i, i == 1 ? 7 : 0,
                           i <= 3 ? 1 : -1);
    });
    return fmt::format(R"({{"unlock": {{"quests": 0}}, "dateAngryGiant": "14/04/2026", "totalDurationSeasonal": {},
                           "rankLeagues": {}, "topLeagues": {}}})",
                       seasonSeconds, ListOf(5, [&](int) { return R"({"userLeagues": )" + rivals + "}"; }),
                       ListOf(5, [&](int) { return places; }));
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
                "ticketRenewPerDay": 1, "unlock": {{"quests": 0}}, "maxWave": 5, "bossTemplate": "giant", "tables": {}}}]}})",
            ListOf(5, [&](int) { return R"({"angryGiantDatas": )" + levels + "}"; }))));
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
        League::UpdateRankSeasonal(3);
        League::RenewSeasonal();
        League::UpdateEndedSeasonal(ended);

        ComeBackAfter(daysAway * DAY);
        EXPECT_EQ(League::rankLeague(), tier) << daysAway;
        EXPECT_FALSE(League::IsRenewSeasonal());
    }
}

}  // namespace
