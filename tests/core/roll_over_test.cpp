#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "core/scene/game_timer_manager.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/base/restart.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "events/diary/event_diary_model.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_model.h"
#include "modes/core/mode_controller.h"
#include "platform/platform.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/login7days/login7days_model.h"
#include "rewards/lucky_spin/lucky_spin_controller.h"
#include "rewards/lucky_spin/lucky_spin_model.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "store/iap_manager.h"
#include "support/clock_trips.h"
#include "support/game_fixture.h"

namespace {

constexpr double HOUR = 3600;
constexpr double DAY = 24 * HOUR;

class RollOverTest : public BootedGameFixture {};

TEST_F(RollOverTest, ComparesTheStoredDateWithToday) {
    struct Case {
        const char* stored;
        DateTime now;
        std::array<bool, 3> dayWeekMonth;
        // A day later than today (a clock set back) stays stored.
        bool kept = false;
    };
    const Case cases[] = {
        {"04/15/2026", {2026, 4, 15, 23, 59, 59}, {false, false, false}},
        {"04/12/2026", {2026, 4, 15}, {true, false, false}},
        {"04/18/2026", {2026, 4, 19}, {true, true, false}},
        {"04/30/2026", {2026, 5, 1}, {true, false, true}},
        {"12/31/2025", {2026, 1, 1}, {true, true, true}},
        {"04/15/2025", {2026, 4, 15}, {true, true, true}},
        {"04/16/2026", {2026, 4, 15}, {false, false, false}, true},
        {"05/02/2027", {2026, 4, 15}, {false, false, false}, true},
        {"2026-04-15", {2026, 4, 15}, {true, true, true}},
        {"", {2026, 4, 15}, {true, true, true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.stored);
        MainModel::lastTimePlayStr.Set(each.stored);
        Clock::Fix(each.now);
        MainModel::CheckLogin();
        EXPECT_EQ((std::array{MainModel::loginNewDay, MainModel::loginNewWeek, MainModel::loginNewMonth}),
                  each.dayWeekMonth);
        EXPECT_EQ(MainModel::lastTimePlayStr(), each.kept ? each.stored : each.now.Format("MM/dd/yyyy"));
    }
}

// Moving the clock a day, a week or a month back and forward again renews each period once: only a day later than
// the last one renewed is new.
TEST_F(RollOverTest, AClockMovedBackAndForwardRenewsNothingTwice) {
    for (double back : {DAY, 7 * DAY, 31 * DAY}) {
        SCOPED_TRACE(back / DAY);
        GameController::ClaimFreeDailyGem();
        LuckySpinModel::freeSpinClaimed.Set(1);
        MailBoxModel::mailDailyReceived.Set({"mail-daily-gems"});
        Login7DaysModel::isRewardReady.Set(false);
        EventLoginModel::isReadyClaim.Set(false);
        IAPManager::weeklyPackBought.Set({{"pack", 1}});
        IAPManager::monthlyPackBought.Set({{"pack", 1}});
        const std::string today = MainModel::lastTimePlayStr();

        Restart(-back);
        EXPECT_EQ(MainModel::lastTimePlayStr(), today) << "the stored day never moves back";
        Restart(back / 2);
        Restart(back / 2);
        EXPECT_FALSE(MainModel::loginNewDay);
        EXPECT_TRUE(MainModel::dailyGemClaimed());
        EXPECT_EQ(LuckySpinModel::freeSpinClaimed(), 1);
        EXPECT_FALSE(MailBoxModel::mailDailyReceived().empty());
        EXPECT_FALSE(Login7DaysModel::isRewardReady());
        EXPECT_FALSE(EventLoginModel::isReadyClaim());
        EXPECT_FALSE(IAPManager::weeklyPackBought().empty());
        EXPECT_FALSE(IAPManager::monthlyPackBought().empty());

        Restart(DAY);
        EXPECT_TRUE(MainModel::loginNewDay);
        EXPECT_FALSE(MainModel::dailyGemClaimed());
    }
}

// An unreadable last login falls back on the day of the last play, so that its damage pays no daily gift twice.
TEST_F(RollOverTest, ADamagedLastLoginRenewsOnlyADayAfterTheLastPlay) {
    for (const char* damaged : {"", "garbled", "04/1", "-7", "1e308"}) {
        for (const double since : {0.0, DAY}) {
            SCOPED_TRACE(std::string(damaged) + (since > 0 ? " a day after the last play" : ""));
            GameController::ClaimFreeDailyGem();
            MailBoxModel::mailDailyReceived.Set({"mail-daily-gems"});
            MainModel::UpdateLastTimePlay(Clock::Now().AddSeconds(-since).ticks());
            SetSavedText(MainModel::lastTimePlayStr.key(), damaged);
            GameController::UpdateDailyLogin();
            EXPECT_EQ(MainModel::loginNewDay, since > 0);
            EXPECT_EQ(MainModel::dailyGemClaimed(), since == 0);
            EXPECT_EQ(MailBoxModel::mailDailyReceived().empty(), since > 0);
        }
    }
}

// The debug panel's next day renews a day, a week and a month, even on a day already played: its empty date is not
// taken for damage.
TEST_F(RollOverTest, TheDebugNextDayRenewsEverythingOnADayAlreadyPlayed) {
    GameController::ClaimFreeDailyGem();
    IAPManager::weeklyPackBought.Set({{"pack", 1}});
    IAPManager::monthlyPackBought.Set({{"pack", 1}});
    // The game went to the background an hour ago.
    MainModel::UpdateLastTimePlay(Clock::Now().ticks());
    Restart(HOUR);
    ASSERT_FALSE(MainModel::loginNewDay);

    GameController::CheatNextDay();
    MainModel::UpdateDailyLogin();
    EXPECT_EQ((std::array{MainModel::loginNewDay, MainModel::loginNewWeek, MainModel::loginNewMonth}),
              (std::array{true, true, true}));
    EXPECT_FALSE(MainModel::dailyGemClaimed());
    EXPECT_TRUE(IAPManager::weeklyPackBought().empty());
    EXPECT_TRUE(IAPManager::monthlyPackBought().empty());
    EXPECT_EQ(MainModel::lastTimePlayStr(), Clock::Now().Format("MM/dd/yyyy"));

    // Only the next check: a second one the same day renews nothing.
    GameController::ClaimFreeDailyGem();
    MainModel::UpdateDailyLogin();
    EXPECT_FALSE(MainModel::loginNewDay);
    EXPECT_TRUE(MainModel::dailyGemClaimed());
}

TEST_F(RollOverTest, EachPeriodRenewsOnlyWhatIsItsOwn) {
    GameController::ClaimFreeDailyGem();
    GameController::UpdateSummonWithAdCount(SummonType::Toy, 1);
    MainModel::weeklyDrillAdWatched.Set(2);
    MainModel::character18AdWatched.Set(2);
    IAPManager::weeklyPackBought.Set({{"pack", 1}});
    IAPManager::monthlyPackBought.Set({{"pack", 1}});

    Restart(HOUR);
    EXPECT_TRUE(MainModel::dailyGemClaimed());
    EXPECT_EQ(MainModel::summonWithAdRemainTime().at(SummonType::Toy), 15);

    Restart(DAY);
    EXPECT_FALSE(MainModel::dailyGemClaimed());
    EXPECT_EQ(MainModel::summonWithAdCount().at(SummonType::Toy), 0);
    EXPECT_EQ(MainModel::summonWithAdRemainTime().at(SummonType::Toy), 0);
    EXPECT_EQ(MainModel::weeklyDrillAdWatched(), 0);
    EXPECT_EQ(MainModel::character18AdWatched(), 2);
    EXPECT_FALSE(IAPManager::weeklyPackBought().empty());

    Restart(7 * DAY);
    EXPECT_TRUE(IAPManager::weeklyPackBought().empty());
    EXPECT_FALSE(IAPManager::monthlyPackBought().empty());

    Restart(14 * DAY);
    EXPECT_TRUE(IAPManager::monthlyPackBought().empty());
}

class TimerTest : public BootedGameFixture {
protected:
    void StartTimers() {
        GameController::updateDailyTimerEvent.Subscribe([this](TimeSpan left) { m_day = left.totalSeconds(); });
        GameController::updateWeeklyTimerEvent.Subscribe([this](TimeSpan left) { m_week = left.totalSeconds(); });
        GameController::updateMonthlyTimerEvent.Subscribe([this](TimeSpan left) { m_month = left.totalSeconds(); });
        GameController::updateDailyLoginEvent.Subscribe([this](bool newDay) { m_rollOvers.push_back(newDay); });
        GameController::removeAdExpiredEvent.Subscribe([this] { ++m_expiries; });
        Scene::root().CreateChild("timers").Add<GameTimerManager>();
        Headless::Step();
    }

    void StartTimersAt(DateTime now) {
        Clock::Fix(now);
        Restart();
        StartTimers();
    }

    // Loses whatever has not reached the device.
    void CrashAndReopenTheSave() { ::Restart::ResetEverything(); }

    double m_day = -1;
    double m_week = -1;
    double m_month = -1;
    std::vector<bool> m_rollOvers;
    int m_expiries = 0;
};

TEST_F(TimerTest, CountsToTheEndOfDayWeekAndMonth) {
    StartTimersAt({2026, 4, 26, 12});  // A Sunday.
    EXPECT_EQ(m_day, 12 * HOUR - 1);
    EXPECT_EQ(m_week, m_day);
    EXPECT_EQ(m_month, m_day + 4 * DAY);

    StartTimersAt({2026, 8, 31, 12});  // A Monday.
    EXPECT_EQ(m_week, m_day + 6 * DAY);
    EXPECT_EQ(m_month, m_day);
}

TEST_F(TimerTest, RollsOverOnceAtMidnight) {
    StartTimersAt({2026, 4, 15, 23, 59, 58});
    GameController::ClaimFreeDailyGem();
    Headless::Run(1.5);
    EXPECT_EQ(m_day, 0);
    EXPECT_TRUE(MainModel::dailyGemClaimed());

    Headless::Run(3);
    EXPECT_EQ(m_rollOvers, std::vector{true});
    EXPECT_FALSE(MainModel::dailyGemClaimed());
    EXPECT_EQ(m_day, DAY - 3);
}

TEST_F(TimerTest, KeepsCountingWhenMidnightFindsNoNewDay) {
    StartTimersAt({2026, 4, 15, 23, 59, 58});
    MainModel::lastTimePlayStr.Set("04/16/2026");
    Headless::Run(4.5);
    EXPECT_EQ(m_rollOvers, std::vector{false});
    EXPECT_EQ(m_day, DAY - 3);
}

TEST_F(TimerTest, AMidnightInTheBackgroundRollsOverOnReturn) {
    StartTimers();
    GameController::ClaimFreeDailyGem();
    Headless::Away(HOUR);
    EXPECT_TRUE(m_rollOvers.empty());

    Headless::Away(DAY);
    EXPECT_EQ(m_rollOvers, std::vector{true});
    EXPECT_FALSE(MainModel::dailyGemClaimed());
}

// In play, a clock set a day back renews nothing on the way back, and nothing again as it is set right.
TEST_F(TimerTest, AClockSetBackInPlayRenewsNothing) {
    StartTimers();
    GameController::ClaimFreeDailyGem();
    Headless::Away(-DAY);
    Headless::Run(1.1);
    Headless::Away(DAY);
    Headless::Run(1.1);
    EXPECT_EQ(m_rollOvers, std::vector{false});
    EXPECT_TRUE(MainModel::dailyGemClaimed());
    EXPECT_LE(m_day, 12 * HOUR);
}

TEST_F(TimerTest, AdFreeTimeRunsInPlayInTheBackgroundAndWhileClosed) {
    StartTimers();
    GameController::UpdateRemoveAdTime(3600);
    Headless::Run(10.1);
    EXPECT_EQ(MainModel::removeAdRemainTime(), 3590);
    Headless::Away(1000);
    EXPECT_NEAR(MainModel::removeAdRemainTime(), 2590, 0.2);
    EXPECT_EQ(m_expiries, 0);

    Restart(3 * DAY);
    StartTimers();
    EXPECT_FALSE(MainModel::removeAd());
    EXPECT_EQ(MainModel::removeAdStartTime(), 0);
    EXPECT_EQ(m_expiries, 1);
}

TEST_F(TimerTest, OnlyAdFreeTimeThatRanOutExpires) {
    StartTimers();
    Headless::Away(60);
    EXPECT_EQ(m_expiries, 0);

    GameController::UpdateRemoveAdTime(2);
    Headless::Run(2.1);
    Headless::Away(60);
    EXPECT_EQ(m_expiries, 1);
}

TEST_F(TimerTest, AnAdSummonCoolsDownAcrossARestart) {
    StartTimers();
    GameController::UpdateSummonWithAdCount(SummonType::Skill, 1);
    GameController::CountdownSummonWithAd(SummonType::Skill);
    Headless::Run(3.1);
    Restart(10);
    StartTimers();
    EXPECT_NEAR(MainModel::summonWithAdRemainTime().at(SummonType::Skill), 2, 0.2);

    std::vector<SummonType> completed;
    GameController::countdownsummonWithAdCompleteEvent.Subscribe([&](SummonType type) { completed.push_back(type); });
    Headless::Run(2.1);
    EXPECT_EQ(completed, std::vector{SummonType::Skill});
    EXPECT_EQ(MainModel::summonWithAdStartTime().at(SummonType::Skill), 0);
}

// A clock set back must not stretch a countdown beyond the length it was given.
TEST_F(TimerTest, AClockSetBackNeverLengthensACountdown) {
    StartTimers();
    GameController::UpdateRemoveAdTime(3600);
    GameController::UpdateSummonWithAdCount(SummonType::Gear, 1);
    GameController::CountdownSummonWithAd(SummonType::Gear);
    const std::string node = ResearchModel::nodeLevels().begin()->first;
    ResearchModel::enhancingNodeName.Set(node);
    ResearchModel::enhanceRemainTime.Set(60);
    ResearchController::enhanceResearchNodeEvent.Raise(node);
    Headless::Run(3.1);

    Restart(-2 * HOUR);
    StartTimers();
    EXPECT_NEAR(MainModel::removeAdRemainTime(), 3597, 0.2);
    EXPECT_NEAR(MainModel::summonWithAdRemainTime().at(SummonType::Gear), 12, 0.2);
    EXPECT_NEAR(ResearchModel::enhanceRemainTime(), 57, 0.2);
    Headless::Run(12.1);
    EXPECT_EQ(MainModel::summonWithAdStartTime().at(SummonType::Gear), 0);

    // Ten years back is another day as well, which ends the day's ad cooldowns anyway. It is also before the first
    // season of the league, whose countdown still shows no more than a season of three days to the end of its day.
    double season = -1;
    ModeController::onUpdateSeasonalTimeEvent.Subscribe([&](TimeSpan left) { season = left.totalSeconds(); });
    Headless::Away(-3650 * DAY);
    // Each counts the 15.2 s that have been played, whether in whole steps or from the moment last saved.
    EXPECT_NEAR(MainModel::removeAdRemainTime(), 3600 - 15.2, 0.25);
    EXPECT_NEAR(ResearchModel::enhanceRemainTime(), 60 - 15.2, 0.25);
    EXPECT_GT(season, 3 * DAY);
    EXPECT_LT(season, 4 * DAY);
}

TEST_F(TimerTest, AResearchFinishesOnceWhileTheGameIsClosed) {
    StartTimers();
    const std::string node = ResearchModel::nodeLevels().begin()->first;
    const int level = ResearchModel::nodeLevels().at(node);
    ResearchModel::enhancingNodeName.Set(node);
    ResearchModel::enhanceRemainTime.Set(60);
    ResearchController::enhanceResearchNodeEvent.Raise(node);
    Headless::Run(5.2);
    EXPECT_NEAR(ResearchModel::enhanceRemainTime(), 55, 0.2);

    // At each start the screen hears of the time left as soon as it is stored, before the moment counted to is saved.
    Restart(2);
    double remainHeard = 0;
    double stampHeard = 0;
    Subscription hearing = ResearchController::updateEnhanceRemainTimeEvent.Subscribe([&] {
        if (stampHeard > 0) return;
        remainHeard = ResearchModel::enhanceRemainTime();
        stampHeard = ResearchModel::researchStartTime();
    });
    const double started = Clock::Latest().epochSeconds();
    StartTimers();
    hearing.End();
    EXPECT_NEAR(remainHeard, 53, 0.3);
    EXPECT_NEAR(stampHeard, started - 2, 0.3);

    Restart(7 * DAY);
    StartTimers();
    Headless::Away(HOUR);
    EXPECT_EQ(ResearchModel::nodeLevels().at(node), level + 1);
    EXPECT_EQ(ResearchModel::enhancingNodeName(), "");
}

// Each countdown counts the minute of every trip once, and takes none of what it was given: a clock set back and
// right again counts that minute only, one set forward and back no more than three days away would. So does the time
// away that the blessings and the double speed count at the next start.
TEST_F(TimerTest, EveryCountdownCountsTheRealMinuteOfEachClockTripOnce) {
    constexpr double RESEARCH = 2 * HOUR;
    constexpr double AD_FREE = 7 * DAY;
    constexpr double COOLDOWN = 1800;
    const std::string node = ResearchModel::nodeLevels().begin()->first;
    // None of the trips is a real absence: each start finds no time away, nor less than none with the clock back.
    const auto reopen = [&](double away) {
        Application::quitEvent.Raise();
        Restart(away);
        EXPECT_NEAR(MainModel::GetLastTimePlay().seconds, 0, 0.1) << "a start " << away << " s on";
        StartTimers();
    };
    for (ClockTrip trip : CLOCK_TRIPS) {
        SCOPED_TRACE(NameOf(trip));
        ::Restart::ResetEverything();
        Platform::Install(Platform::InMemory());
        StartTimersAt(StartTime());
        const int level = ResearchModel::nodeLevels().at(node);
        GameController::ResetRemoveAd();
        GameController::UpdateRemoveAdTime(static_cast<int>(AD_FREE));
        GameController::SetSummonWithAdRemainTime(SummonType::Gear, COOLDOWN);
        MainModel::SetSummonWithAdStartTime(SummonType::Gear, 0);
        GameController::CountdownSummonWithAd(SummonType::Gear);
        ResearchModel::enhancingNodeName.Set(node);
        ResearchModel::enhanceRemainTime.Set(RESEARCH);
        ResearchModel::researchStartTime.Set(0);
        ResearchController::enhanceResearchNodeEvent.Raise(node);
        Headless::Run(0.1);

        Take(trip, reopen);
        Headless::Run(0.1);
        if (trip == ClockTrip::ForwardAndBack) {
            EXPECT_NEAR(MainModel::removeAdRemainTime(), AD_FREE - 3 * DAY - 60, 1.5);
            EXPECT_EQ(ResearchModel::nodeLevels().at(node), level + 1);
            EXPECT_EQ(MainModel::summonWithAdRemainTime().at(SummonType::Gear), 0);
        } else {
            EXPECT_NEAR(MainModel::removeAdRemainTime(), AD_FREE - 60, 1.5);
            EXPECT_NEAR(ResearchModel::enhanceRemainTime(), RESEARCH - 60, 1.5);
            EXPECT_NEAR(MainModel::summonWithAdRemainTime().at(SummonType::Gear), COOLDOWN - 60, 1.5);
        }

        // Straight on to a quit and a start.
        reopen(0);
    }
}

// The time away that the blessings and the double speed count at a start is the same after a kill as after a quit: a
// killed run stamped no last play, and its play up to its last save is not time away.
TEST_F(TimerTest, TheTimeAwayAfterAKillLeavesOutThePlayBeforeIt) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        StartTimers();
        Application::quitEvent.Raise();
        Restart();
        StartTimers();
        Clock::Advance(300);
        MainModel::UpdateTotalCoin(1);
        save().SaveAtEndOfFrame();
        Headless::Step();
        if (killed) {
            Clock::Advance(600);
            Kill();
        } else {
            Application::quitEvent.Raise();
            Restart(600);
        }
        EXPECT_NEAR(MainModel::GetLastTimePlay().seconds, 600, 0.1);
    }
}

// What the player starts while the clock is wrong lasts as long as it would have with the clock right: a membership
// bought, the wheel spun, the guide and the diary begun, each stamped at the start of the trip's minute. Half an hour
// after midnight, an hour back is the day before, from which the VIP sweep would count its term.
TEST_F(TimerTest, WhatIsStartedDuringEachClockTripLastsItsWholeTime) {
    constexpr double MINUTE = 60;
    constexpr double WHEEL = 300;
    const DateTime start{2026, 4, 15, 0, 30};
    const auto openWheel = [] {
        QuestModel::totalQuestCompleted.Set(20);
        Layouts::Define("test/wheel", R"(<canvas><include layout="rewards/lucky-spin-button"/></canvas>)");
        Layouts::Instantiate("test/wheel", Scene::root());
    };
    const auto reopen = [&](double away) {
        Application::quitEvent.Raise();
        Restart(away);
        StartTimers();
        openWheel();
        Headless::Run(0.1);
    };
    for (ClockTrip trip : CLOCK_TRIPS) {
        SCOPED_TRACE(NameOf(trip));
        ::Restart::ResetEverything();
        Platform::Install(Platform::InMemory());
        StartTimersAt(start);
        openWheel();
        LuckySpinController::RenewLuckySpin();
        EventGuideModel::eventStatus.Set(EventStatus::Valid);
        MainModel::currentStage.Set(1'000'000);
        Headless::Run(0.1);
        const double guide = EventGuideModel::config->timeRemaining;
        const double vip = static_cast<double>(VipSweepModel::config->timeRemaining);

        const DateTime before = Clock::Latest();
        Take(trip, reopen, [] {
            DiamondMembershipController::UpdateEndTimeDiamondMenbership(DiamondMembershipModel::MEMBERSHIP_DAYS);
            VipSweepController::UpdateVipSweep();
            LuckySpinController::UpdateSpin(false);
            EventGuideModel::UpdateQuestCurrent();
            EventDiaryModel::BeginEvent();
            IAPManager::GrantPack(IAPManager::PRODUCT_ID_GEM_1);
            MainModel::UpdateLastOpenSuggestLogin();
        });
        Headless::Run(0.1);
        const auto expectEachLeft = [&](double wheel) {
            EXPECT_NEAR(DiamondMembershipModel::SecondsLeft(), DiamondMembershipModel::MEMBERSHIP_DAYS * DAY - MINUTE,
                        1.5);
            EXPECT_NEAR(static_cast<double>(VipSweepModel::SecondsLeft()), vip - 1800 - MINUTE, 1.5);
            EXPECT_NEAR(LuckySpinModel::spinCooldown(), wheel, 1.5);
            double left = -1;
            EXPECT_TRUE(EventGuideModel::SecondsLeft(left));
            EXPECT_NEAR(left, guide - MINUTE, 1.5);
            EXPECT_NEAR(EventDiaryModel::SecondsLeft(), 30 * DAY - MINUTE, 1.5);
            EXPECT_GE(DateTime::FromTicks(MainModel::tickLastBoughtIAP()).epochSeconds(), before.epochSeconds());
            EXPECT_EQ(MainModel::GetLastDayBoughtIAP(), 0);
            EXPECT_GE(std::stod(MainModel::timeLastOpenSuggetLogin()), before.epochSeconds());
        };
        // The wheel waits in game time, which the video holds for its five seconds; a start counts from the spin.
        expectEachLeft(WHEEL - MINUTE + (trip == ClockTrip::Video ? 5 : 0));
        reopen(0);
        expectEachLeft(WHEEL - MINUTE);
    }
}

TEST_F(TimerTest, GoingToTheBackgroundSavesEvenWithTheGateOff) {
    StartTimers();
    MainModel::canSaveCoinAndStatsLevel = false;
    MainModel::UpdateTotalCoin(77);
    Application::SetPaused(true);

    CrashAndReopenTheSave();
    EXPECT_EQ(MainModel::totalCoin(), 77);
    EXPECT_EQ(MainModel::tickLastPlaying(), Clock::Now().ticks());
}

TEST_F(TimerTest, TheBackKeyIsIgnoredDuringATutorial) {
    StartTimers();
    int presses = 0;
    GameController::androidBackEvent.Subscribe([&] { ++presses; });
    for (bool tutorial : {false, true}) {
        TutorialModel::hasTutorial = tutorial;
        Input::Handle({.kind = RawInput::Kind::Back});
        Headless::Run(0.1);
        EXPECT_EQ(presses, 1);
    }
}

}  // namespace
