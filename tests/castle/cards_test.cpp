/*
 * Checks the tickets that pay for flips: how they are saved, how pickaxes grow with time, and what
 * sets their limit and pace. Growth is kept as a start time in saved text, and a catch-up turns
 * the time since then into whole pickaxes. The first tests set that text and call the model
 * directly; the later ones open the board beside a GameTimerManager and let frames and clock trips
 * do the work.
 */
#include <gmock/gmock.h>

#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "core/game_controller.h"
#include "core/scene/game_timer_manager.h"
#include "engine/app/application.h"
#include "engine/base/restart.h"
#include "platform/platform.h"
#include "services/tracking_manager.h"
#include "support/clock_trips.h"
#include "support/hud_fixture.h"

namespace {

class CardTicketsTest : public GameFixture {
protected:
    void Configure() override {
        CastleModel::Init(Table<CardConfig>(R"({"listCards": [{"cardType": "Null", "rate": 100}]})"));
    }

    static int Pickaxes() { return CastleModel::GetCardTicket(FlipCardMode::Pickaxe); }
};

TEST_F(CardTicketsTest, StartAtSixtyPickaxesAndNeverFallBelowZero) {
    // Each entry is a mode and its count. Taking 99 from 60 stops at 0, and the drill's 300 shows
    // that it is not held to the pickaxes' 60.
    EXPECT_EQ(SavedText("card-ticket"), "0:0;1:60;2:0");
    CastleController::UpdateCardTicket(FlipCardMode::Drill, 300);
    CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, -99);
    Restart();
    EXPECT_EQ(SavedText("card-ticket"), "0:0;1:0;2:300");
    // A count at the largest there is (a damaged save) stays there.
    CastleController::UpdateCardTicket(FlipCardMode::Bomb, INT32_MAX);
    // Adding 3 to the largest int would overflow, so the count has to be capped without forming
    // that sum.
    CastleController::UpdateCardTicket(FlipCardMode::Bomb, 3);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Bomb), INT32_MAX);
    CastleController::UpdateCardTicket(FlipCardMode::Bomb, -INT32_MAX);
}

TEST_F(CardTicketsTest, TheCatchUpCreditsWholePickaxesUpToTheLimit) {
    const double now = Clock::Now().epochSeconds();
    struct Case {
        int held;
        double elapsed;
        int expected;
        std::string start;
    };
    // One pickaxe takes 900 seconds. After 2000, two are credited and the 200 left over move the
    // start to now - 200; exactly 900 is not enough yet, and a start in the future changes
    // nothing. At or above the limit of 60 the start is cleared, and a count of 300 is not cut
    // down. The huge elapsed time would give more pickaxes than an int holds, yet ends at 60.
    for (const Case& c : {Case{50, 2000, 52, ToValueText(now - 200)}, Case{50, 900, 50, ToValueText(now - 900)},
                          Case{50, -5000, 50, ToValueText(now + 5000)}, Case{59, 2000, 60, ""},
                          Case{300, 2000, 300, ""}, Case{0, 1e13, 60, ""}}) {
        MainModel::totalStats[PlayerStats::ResearchCardLimit] = 0;
        CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, c.held - Pickaxes());
        CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(now - c.elapsed));
        CastleModel::AddCardTicketWithCharge();
        EXPECT_EQ(Pickaxes(), c.expected);
        EXPECT_EQ(CastleModel::ticketRecoveryStartTimeString(), c.start);
    }
}

// The card entry's notice counts the pickaxes grown since the last look before it compares them with twenty.
TEST_F(CardTicketsTest, TheNoticeCountsTheRechargeFirstAndANewDayGivesTheVideosBack) {
    MainModel::totalStats[PlayerStats::ResearchCardLimit] = 0;
    MainModel::totalStats[PlayerStats::ResearchCardChargeSpeed] = 1;
    CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, 19 - Pickaxes());
    EXPECT_FALSE(CastleModel::CheckNotiCard());
    CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(Clock::Now().epochSeconds() - 1000));
    // The check itself credits the pickaxe: 1000 seconds hold one recharge, so 19 becomes 20 and
    // the notice is due.
    EXPECT_TRUE(CastleModel::CheckNotiCard());
    EXPECT_EQ(Pickaxes(), 20);

    int raised = 0;
    Subscription listening = CastleController::updateCardWatchAdTodayEvent.Subscribe([&] { ++raised; });
    CastleController::UpdateCardWatchAdToday();
    CastleController::UpdateCardWatchAdToday();
    CastleController::ResetCardWatchAdToday();
    listening.End();
    EXPECT_EQ(CastleModel::cardWatchAdToday(), 0);
    EXPECT_EQ(raised, 1);
}

TEST_F(CardTicketsTest, StatsAndStarsSetTheLimitAndThePace) {
    struct Case {
        double speed;
        float stars;
        int catchUp, board;
    };
    MainModel::totalStats[PlayerStats::ResearchCardLimit] = 20.7;
    CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(Clock::Now().epochSeconds()));
    // The pace is 900 seconds divided by the speed, less the stars' percentage: 900 / 2 = 450, and
    // 20 percent off gives 720. A speed of 0 does not divide, and 150 percent off stops at 1
    // second. For 10 percent the two paths differ by a second, and both results are pinned.
    for (const Case& c : {Case{2, 0, 450, 450}, Case{1, 10, 809, 810}, Case{1, 20, 720, 720}, Case{0, 150, 1, 1}}) {
        MainModel::totalStats[PlayerStats::ResearchCardChargeSpeed] = c.speed;
        AstrologyModel::astrologyBonusStats.Set({{"sword", {PlayerStats::ResearchCardChargeSpeed, c.stars}}});
        CastleModel::AddCardTicketWithCharge();
        EXPECT_EQ(CastleModel::cardChargeSpeed, c.catchUp);
        CastleModel::UpdateChargeForBoard();
        EXPECT_EQ(CastleModel::cardChargeSpeed, c.board);
    }
    // The base of 60 plus 20.7, with the fraction cut.
    EXPECT_EQ(CastleModel::cardPickaxeLimit, 80);
}

}  // namespace

namespace {

class CardBoardClockTest : public HudFixture {
protected:
    void OpenBoard() {
        // The old board goes at once, so two never run side by side and grow pickaxes twice.
        if (Node* board = Scene::root().FindDescendant("castle-card")) board->DestroyNow();
        Open(R"(<include layout="castle/cards/board"/>)");
        Headless::Run(0.5);
    }
    void StartGame() {
        Scene::root().CreateChild("timers").Add<GameTimerManager>();
        OpenBoard();
    }
    static int Pickaxes() { return CastleModel::GetCardTicket(FlipCardMode::Pickaxe); }
};

// With the board open, a pickaxe grows half a minute into each trip of the clock. Opened again after the trip, the
// board holds that one pickaxe more and no other, and the next one grows a whole recharge after it; three days
// forward and back give no more than the board holds.
TEST_F(CardBoardClockTest, APickaxeGrownDuringAClockTripStartsTheNextFromWhenItGrew) {
    const auto reopen = [this](double away) {
        Application::quitEvent.Raise();
        Restart(away);
        StartGame();
    };
    for (ClockTrip trip : CLOCK_TRIPS) {
        SCOPED_TRACE(NameOf(trip));
        ::Restart::ResetEverything();
        // Each trip gets a new in-memory device and the same start time, so nothing carries over
        // from the last one.
        Platform::Install(Platform::InMemory());
        Clock::Fix(StartTime());
        Restart();
        MainModel::totalStats[PlayerStats::ResearchCardLimit] = 0;
        MainModel::totalStats[PlayerStats::ResearchCardChargeSpeed] = 0;
        CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, 10 - Pickaxes());
        // 870 of the 900 seconds have passed, so the next pickaxe is 30 seconds away.
        CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(Clock::Now().epochSeconds() - 870));
        StartGame();
        ASSERT_EQ(CastleModel::cardChargeSpeed, 900);

        Take(trip, reopen);
        OpenBoard();
        if (trip == ClockTrip::ForwardAndBack) {
            EXPECT_GE(Pickaxes(), 11);
            EXPECT_LE(Pickaxes(), CastleModel::cardPickaxeLimit);
            continue;
        }
        EXPECT_EQ(Pickaxes(), 11);
        // About 30 seconds have gone by since the pickaxe grew, so the next is due some 870
        // seconds from here: not yet at 868, but by 872. Counting from the reopening instead would
        // make it 900.
        Headless::Run(900 - 32);
        EXPECT_EQ(Pickaxes(), 11);
        Headless::Run(4);
        EXPECT_EQ(Pickaxes(), 12);
    }
}

// The castle hub, the card board, the looting and the research screens report no screen of their own to the analytics.
TEST_F(CardBoardClockTest, TheCastleScreensOpenWithoutAnImpression) {
    Scene::root().CreateChild("timers").Add<GameTimerManager>();
    for (const char* layout : {"castle/hub", "castle/cards/board", "castle/looting/screen", "castle/research/screen"}) {
        SCOPED_TRACE(layout);
        Open(fmt::format(R"(<include layout="{}"/>)", layout));
        // The hub needs its popup opened as well; string_view makes this a comparison of text, not
        // of pointers.
        if (std::string_view(layout) == "castle/hub") GameController::OpenPopup(PopupType::Castle);
        Headless::Run(0.5);
        EXPECT_THAT(TrackingManager::QueuedEventNames(),
                    testing::Not(testing::Contains(testing::StartsWith("IMPRESSION_"))));
    }
}

}  // namespace
