#include <fmt/format.h>

#include <string>
#include <vector>

#include "castle/cards/castle_model.h"
#include "core/main_model.h"
#include "events/login/event_login_controller.h"
#include "events/login/event_login_model.h"
#include "services/remote_config.h"
#include "store/summon/reward_boxes.h"
#include "support/game_fixture.h"

namespace {

constexpr double DAY = 86'400;

// Three weeks of the same seven days; box marks that differ from the claims that pay the boxes.
std::string Season(const std::string& name) {
    const std::string days = R"([
      {"rewardType": "Gem", "rewardAmount": 10}, {"rewardType": "IdleGold", "rewardAmount": 2},
      {"rewardType": "Dungeon5Tickets", "rewardAmount": 1}, {"rewardType": "Pickaxe", "rewardAmount": 3},
      {"rewardType": "SummonBox", "rewardAmount": 1}, {"rewardType": "Tear", "rewardAmount": 4},
      {"rewardType": "Dungeon4Tickets", "rewardAmount": 2}])";
    const std::string week = R"({"dayDatas": )" + days + "}";
    return fmt::format(
        R"({{"seasonNameRemoteConfig": "{}", "localeNameKey": "", "bgSprite": "", "bgBoxCumulativeRewardSprite": "",
      "weekDatas": [{}, {}, {}],
      "cumulativeRewards": [
        {{"requirementTime": 1, "listRewards": [{{"rewardType": "Gem", "rewardAmount": 1000}}]}},
        {{"requirementTime": 2, "listRewards": [{{"rewardType": "Fork", "rewardAmount": 7}}]}},
        {{"requirementTime": 21, "listRewards": [{{"rewardType": "Gem", "rewardAmount": 5000}},
                                                 {{"rewardType": "LargeSummonBox", "rewardAmount": 1}}]}}]}})",
        name, week, week, week);
}

const std::string CALENDAR =
    R"({"loginRewards": [], "seasonConfigs": [)" + Season("reeds") + "," + Season("frost") + "]}";

class EventLoginTest : public BootedGameFixture {
protected:
    void Configure() override {
        EventLoginModel::Init(Table<EventLoginDataConfig>(CALENDAR));
        RemoteConfig::eventWeeklyLoginConfig.data = schedule;
    }

    // The claim that the popup makes as it opens.
    static bool Claim() { return EventLoginController::ClaimRewardLoginDay(); }
    static double Tickets(ResourceType ticket) { return MainModel::GetResource(ticket); }

    // The fixture's clock starts on 15 April 2026.
    std::vector<EventWeeklyLogin> schedule{{"10/04/2026", "reeds"}, {"10/05/2026", "frost"}};
};

TEST_F(EventLoginTest, TheScheduleRunsTheFirstEntryInForceForThirtyDays) {
    struct Case {
        std::vector<EventWeeklyLogin> schedule;
        DateTime now;
        bool valid;
        std::string season;
    };
    const std::vector<Case> cases{
        {{{"10/04/2026", "reeds"}}, {2026, 4, 15, 12}, true, "reeds"},
        // The earlier of two running entries wins.
        {{{"14/04/2026", "frost"}, {"01/04/2026", "reeds"}}, {2026, 4, 15, 12}, true, "frost"},
        // Malformed or future entries are skipped.
        {{{"1/4/2026", "frost"}, {"16/04/2026", "frost"}, {"12/04/2026", "reeds"}}, {2026, 4, 15, 12}, true, "reeds"},
        // At exactly thirty days the entry has ended.
        {{{"16/03/2026", "reeds"}}, {2026, 4, 15}, false, ""},
        {{{"16/03/2026", "reeds"}}, {2026, 4, 14, 23, 59, 59}, true, "reeds"},
        // A running entry without a season table ends the event.
        {{{"10/04/2026", "bulrush"}}, {2026, 4, 15, 12}, false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} entries, {}", test.schedule.size(), test.now.Format("dd/MM/yyyy HH:mm:ss")));
        EventLoginModel::seasonNameCurrent.Set("reeds");
        RemoteConfig::eventWeeklyLoginConfig.data = test.schedule;
        Clock::Fix(test.now);
        EventLoginModel::UpdateEventIsValid();
        EXPECT_EQ(EventLoginModel::IsValidEvent, test.valid);
        EXPECT_EQ(EventLoginModel::seasonNameCurrent(), test.season);
    }
    // An empty schedule changes nothing.
    RemoteConfig::eventWeeklyLoginConfig.data.clear();
    EventLoginModel::seasonNameCurrent.Set("reeds");
    EventLoginModel::UpdateEventIsValid();
    EXPECT_EQ(EventLoginModel::seasonNameCurrent(), "reeds");
}

// The running season counts down to its end, and a clock set back ten years before its start no further than a
// season's thirty days.
TEST_F(EventLoginTest, AClockSetBackCountsNoMoreThanASeason) {
    RemoteConfig::eventWeeklyLoginConfig.data = schedule;
    EventLoginModel::UpdateEventIsValid();
    ASSERT_TRUE(EventLoginModel::IsValidEvent);
    EXPECT_EQ(EventLoginModel::SecondsLeft(), 24.5 * 86'400);
    Clock::Fix(StartTime().AddDays(-3650));
    EXPECT_EQ(EventLoginModel::SecondsLeft(), 30 * 86'400.0);
}

// One claim a day, never made up; the boxes pay at the third, seventh and tenth claims, whatever their marks say;
// the calendar stops at 21.
TEST_F(EventLoginTest, OneClaimADayUpToTwentyOneWithTheBoxesAtThreeSevenAndTen) {
    EXPECT_TRUE(EventLoginModel::IsValidEvent);
    EXPECT_TRUE(EventLoginModel::isReadyClaim());
    std::vector<double> gems{MainModel::totalGem()};
    std::vector<double> forks{Tickets(ResourceType::Fork)};
    for (int claim = 1; claim <= 21; ++claim) {
        ASSERT_TRUE(Claim()) << claim;
        EXPECT_FALSE(Claim()) << claim;
        gems.push_back(MainModel::totalGem());
        forks.push_back(Tickets(ResourceType::Fork));
        // Three days away still make one claim.
        Restart(claim == 1 ? 3 * DAY : DAY);
    }
    EXPECT_EQ(EventLoginModel::loginTimes(), 21);
    // Day 1 pays 10 gems, and the first box, marked from one claim on, 1000 more only at the third.
    EXPECT_EQ(gems[1] - gems[0], 10);
    EXPECT_EQ(gems[3] - gems[2], 1000);
    EXPECT_EQ(forks[6], forks[0]);
    EXPECT_EQ(forks[7] - forks[6], 7);
    EXPECT_EQ(gems[10] - gems[9], 5000);
    EXPECT_EQ(gems[21] - gems[20], 0);

    EXPECT_TRUE(EventLoginModel::EventDone());
    EXPECT_FALSE(EventLoginModel::isReadyClaim());
    EXPECT_FALSE(Claim());
    EXPECT_EQ(EventLoginModel::loginTimes(), 21);
}

// A clock set back before the season's start, or into the season before, and then right again ends no season: the
// claimed days are not paid a second time. So also when the day of the last login is damaged while the clock is back:
// the last play's day stands in for it.
TEST_F(EventLoginTest, AClockSetBackOutOfTheSeasonKeepsTheClaimedDays) {
    struct Case {
        double later;  // from the fixture's start to the season claimed in
        double back;
        std::string season;
        const char* lastLogin = nullptr;  // damaged while the clock is back
    };
    for (const Case& test : {Case{0, 10 * DAY, "reeds"}, Case{25 * DAY, 25 * DAY, "frost"},
                             Case{25 * DAY, 25 * DAY, "frost", "garbled"}, Case{25 * DAY, 25 * DAY, "frost", ""}}) {
        SetUp();
        SCOPED_TRACE(test.season + (test.lastLogin ? std::string(" after \"") + test.lastLogin + "\"" : ""));
        Restart(test.later);
        // Each start validates the season, as the game scene's event manager does.
        EventLoginModel::UpdateEventIsValid();
        ASSERT_TRUE(Claim());
        const double gems = MainModel::totalGem();
        // As the timers stamp it at a quit.
        MainModel::UpdateLastTimePlay(Clock::Latest().ticks());

        Restart(-test.back);
        if (test.lastLogin) SetSavedText(MainModel::lastTimePlayStr.key(), test.lastLogin);
        EventLoginModel::UpdateEventIsValid();
        EXPECT_FALSE(EventLoginModel::IsValidEvent);
        EXPECT_EQ(EventLoginModel::seasonNameCurrent(), test.season);
        Restart(test.back);
        EventLoginModel::UpdateEventIsValid();
        EXPECT_TRUE(EventLoginModel::IsValidEvent);
        EXPECT_EQ(EventLoginModel::loginTimes(), 1);
        EXPECT_FALSE(Claim());
        EXPECT_EQ(MainModel::totalGem(), gems);
    }
}

// A clock set far ahead, past every season, closes the calendar as an absence would; set right again, it pays no
// claimed day a second time, whether the game ran through the trip or started again while the clock was ahead.
TEST_F(EventLoginTest, AClockSetFarAheadAndBackPaysNoClaimedDayAgain) {
    for (const bool startedAhead : {false, true}) {
        SCOPED_TRACE(startedAhead ? "started ahead" : "running ahead");
        Clock::Fix(StartTime());
        MainModel::lastTimePlayStr.Set(Clock::Now().Format("MM/dd/yyyy"));
        EventLoginModel::CloseEvent();
        Restart();
        EventLoginModel::UpdateEventIsValid();
        ASSERT_TRUE(Claim());
        const double gems = MainModel::totalGem();

        if (startedAhead) {
            Restart(100 * DAY);
        } else {
            Clock::Advance(100 * DAY);
            MainModel::UpdateDailyLogin();
        }
        EXPECT_FALSE(EventLoginModel::IsValidEvent);

        Restart(60 - 100 * DAY);
        EventLoginModel::UpdateEventIsValid();
        EXPECT_FALSE(EventLoginModel::IsValidEvent && EventLoginModel::isReadyClaim());
        EXPECT_FALSE(Claim());
        EXPECT_EQ(MainModel::totalGem(), gems);
    }
}

TEST_F(EventLoginTest, ANewSeasonStartsAtDayOneAndTheSameSeasonKeepsItsProgress) {
    ASSERT_TRUE(Claim());
    EventLoginModel::hintNewEvent.Set(true);
    // Later the same day the same season goes on as saved: no claim waits.
    Restart(60);
    EXPECT_EQ(EventLoginModel::loginTimes(), 1);
    EXPECT_FALSE(EventLoginModel::isReadyClaim());

    // 10 May: the next season, with day 1 ready at once and the new mark back.
    Restart(25 * DAY);
    EXPECT_EQ(EventLoginModel::seasonNameCurrent(), "frost");
    EXPECT_EQ(EventLoginModel::loginTimes(), 0);
    EXPECT_TRUE(EventLoginModel::isReadyClaim());
    EXPECT_FALSE(EventLoginModel::hintNewEvent());

    // Past every season: closed, with a claim left ready for the next one.
    ASSERT_TRUE(Claim());
    Restart(40 * DAY);
    EXPECT_FALSE(EventLoginModel::IsValidEvent);
    EXPECT_EQ(EventLoginModel::loginTimes(), 0);
    EXPECT_TRUE(EventLoginModel::isReadyClaim());
    EXPECT_EQ(EventLoginModel::seasonNameCurrent(), "");
}

// A claim credits everything in the frame that books it, so that a kill at once keeps both the claim and its pay.
TEST_F(EventLoginTest, TheClaimCreditsEverythingAtOnce) {
    const double coins = MainModel::totalCoin();
    const double bossRush = Tickets(ResourceType::BossRushTicket);
    const double legion = Tickets(ResourceType::LegionTicket);
    const int pickaxes = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
    for (int claim = 1; claim <= 7; ++claim) {
        ASSERT_TRUE(Claim());
        // The frame of the claim ends, and the game with it.
        save().Flush();
        Kill();
        EXPECT_EQ(EventLoginModel::loginTimes(), claim);
        EXPECT_FALSE(EventLoginModel::isReadyClaim());
        EXPECT_FALSE(Claim());
        if (claim < 7) Restart(DAY);
    }
    // Gems of day 1 and of the box at three claims, two hours of idle gold, five and then four kinds of mode
    // tickets, three pickaxes, a summon box waiting in the save and the forks of the box at seven.
    EXPECT_EQ(MainModel::totalGem(), 10 + 1000);
    EXPECT_GT(MainModel::totalCoin() - coins, 0);
    // Two hours: the stage's coins a minute, times 2, times 60, times the absence bonus.
    const double rate = RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage());
    EXPECT_DOUBLE_EQ(MainModel::totalCoin() - coins,
                     rate * 2 * 60 * (MainModel::totalStats[PlayerStats::AbsenceReward] / 100 + 1));
    EXPECT_EQ(Tickets(ResourceType::BossRushTicket) - bossRush, 1 + 2);
    EXPECT_EQ(Tickets(ResourceType::LegionTicket) - legion, 1);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Pickaxe) - pickaxes, 3);
    EXPECT_EQ(RewardBoxes::queue(), std::vector<int>{static_cast<int>(BoxSummonType::SummonBox)});
    EXPECT_EQ(Tickets(ResourceType::Fork), 7);
}

TEST_F(EventLoginTest, ACalendarOfARewardWithoutPaymentOrOfAShortWeekIsRefused) {
    const auto load = [](const std::string& json) { return [json] { Table<EventLoginDataConfig>(json); }; };
    std::string hero = CALENDAR;
    hero.replace(hero.find("\"Tear\""), 6, "\"Hero\"");
    EXPECT_ANY_THROW(load(hero)());
    std::string magic = CALENDAR;
    magic.replace(magic.find("\"Fork\""), 6, "\"MagicBox\"");
    EXPECT_ANY_THROW(load(magic)());
    std::string shortWeek = CALENDAR;
    const std::string tear = R"(, {"rewardType": "Tear", "rewardAmount": 4})";
    shortWeek.replace(shortWeek.find(tear), tear.size(), "");
    EXPECT_ANY_THROW(load(shortWeek)());

    // A box of no reward, a season of no name and a list of no season are no calendar that pays nothing.
    std::string emptyBox = CALENDAR;
    const std::string fork = R"({"rewardType": "Fork", "rewardAmount": 7})";
    emptyBox.replace(emptyBox.find(fork), fork.size(), "");
    EXPECT_NO_THROW(load(emptyBox)());
    std::string unnamed = CALENDAR;
    unnamed.replace(unnamed.find("\"reeds\""), 7, "\"\"");
    EXPECT_NO_THROW(load(unnamed)());
    EXPECT_NO_THROW(load(R"({"loginRewards": [], "seasonConfigs": []})")());
}

}  // namespace
