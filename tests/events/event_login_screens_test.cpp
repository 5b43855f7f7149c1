#include <string>

#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "events/login/event_login_controller.h"
#include "events/login/event_login_model.h"
#include "quests/main/quest_model.h"
#include "services/remote_config.h"
#include "support/hud_fixture.h"

namespace {

// The event manager and the modal popups of the game scene, on a day of the frost season.
class EventLoginScreensTest : public HudFixture {
protected:
    void Configure() override { RemoteConfig::eventWeeklyLoginConfig.data = {{"10/04/2026", "login-season-frost"}}; }

    void OpenScene() {
        Open(R"(<include layout="hud/top-bar"/>
                <node component="EventManager" three-weeks-login-condition="event-login"/>
                <include layout="screen/modals"/>)");
    }
    static bool CalendarShown() { return Scene::root().FindDescendant("event-login") != nullptr; }
    static int RuleQuests() { return Unlocks::Rule("event-login").conditionValue; }
    static std::string Gems() { return Text("top-bar/gems/amount"); }
    static std::string Coins() { return Text("top-bar/coins/amount"); }
    // The claim, its stamp and the OK button's punch are over.
    static void Ok() {
        Headless::Run(3);
        Tap("event-login/panel/body/ok");
        Headless::Run(1);
    }
};

// Before its rule holds the calendar neither opens nor unlocks; the quest that meets the rule does both, and a claim
// waits from the first day, so the popup claims it. Later the same run, midnight opens it again.
TEST_F(EventLoginScreensTest, TheQuestThatOpensTheCalendarShowsItAndEachNewDayAgain) {
    QuestModel::totalQuestCompleted.Set(RuleQuests() - 1);
    OpenScene();
    Headless::Run(1);
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(EventLoginModel::eventStatus(), EventStatus::InValid);
    EXPECT_TRUE(EventLoginModel::isReadyClaim());

    QuestModel::totalQuestCompleted.Add(1);
    GameController::questCompletedEvent.Raise();
    EXPECT_EQ(EventLoginModel::eventStatus(), EventStatus::UnLocked);
    Headless::Run(1);
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(EventLoginModel::loginTimes(), 1);
    Ok();
    EXPECT_FALSE(CalendarShown());

    // A stage won the same day opens nothing more.
    GameController::stageCompleteEvent.Raise();
    Headless::Run(1);
    EXPECT_FALSE(CalendarShown());

    Clock::Advance(24 * 3600);
    GameController::UpdateDailyLogin();
    Headless::Run(1);
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(EventLoginModel::loginTimes(), 2);
}

// A finished calendar opens on its third week with every day stamped; the week buttons go round both ways.
TEST_F(EventLoginScreensTest, AFinishedCalendarOpensOnItsLastWeekAndTheWeeksGoRound) {
    QuestModel::totalQuestCompleted.Set(RuleQuests());
    EventLoginModel::storedLoginTimes.Set(21);
    EventLoginModel::isReadyClaim.Set(false);
    OpenScene();
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    Headless::Run(1.5);
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(Text("event-login/panel/body/week/label/text"), "Week 3/3");
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(Shown("day-" + std::to_string(day) + "/mark")) << day;
    EXPECT_TRUE(Shown("box-3/mark"));

    Tap("event-login/panel/body/week/next");
    EXPECT_EQ(Text("event-login/panel/body/week/label/text"), "Week 1/3");
    Tap("event-login/panel/body/week/prev");
    Tap("event-login/panel/body/week/prev");
    EXPECT_EQ(Text("event-login/panel/body/week/label/text"), "Week 2/3");
    // The second week's first day: 150 gems.
    EXPECT_EQ(Text("day-1/amount"), "x150");
    EXPECT_EQ(EventLoginModel::loginTimes(), 21);
}

// The season's end passing while the calendar is open closes the popup and the event; a second request to open the
// calendar while it is shown closes the one shown.
TEST_F(EventLoginScreensTest, TheSeasonsEndClosesTheOpenCalendarAndSoDoesASecondOpenRequest) {
    QuestModel::totalQuestCompleted.Set(RuleQuests());
    EventLoginModel::storedLoginTimes.Set(5);
    EventLoginModel::isReadyClaim.Set(false);
    // Two seconds before the frost season's thirty days are over.
    Clock::Fix({2026, 5, 9, 23, 59, 58});
    OpenScene();
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    Headless::Run(1.5);
    ASSERT_TRUE(CalendarShown());
    EXPECT_TRUE(EventLoginModel::IsValidEvent);
    Headless::Run(3);
    EXPECT_FALSE(CalendarShown());
    EXPECT_FALSE(EventLoginModel::IsValidEvent);
    EXPECT_EQ(EventLoginModel::loginTimes(), 0);
    EXPECT_TRUE(EventLoginModel::isReadyClaim());
    EXPECT_EQ(EventLoginModel::seasonNameCurrent(), "");

    Clock::Fix({2026, 5, 1, 12});
    EventLoginModel::UpdateEventIsValid();
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    Headless::Run(1.5);
    ASSERT_TRUE(CalendarShown());
    const Ref<Node> first(*Scene::root().FindDescendant("event-login"));
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    Headless::Run(1);
    // The request itself waits its turn behind the closing calendar, which opens afresh.
    EXPECT_FALSE(first);
    EXPECT_TRUE(CalendarShown());
}

// The gems of day 2 and the two hours of idle gold of day 5 are in the balance from the claim on, but their top
// counter holds its number until OK counts it up; the OK credits nothing again.
TEST_F(EventLoginScreensTest, TheClaimBanksTheGemsAndTheGoldAndTheOkCountsThemUp) {
    struct Case {
        int claimedBefore;
        std::string (*counter)();
        double (*balance)();
        int format;
    };
    for (const Case& test : {Case{1, Gems, [] { return MainModel::totalGem(); }, 1},
                             Case{4, Coins, [] { return MainModel::totalCoin(); }, 0}}) {
        QuestModel::totalQuestCompleted.Set(RuleQuests());
        EventLoginModel::storedLoginTimes.Set(test.claimedBefore);
        EventLoginModel::isReadyClaim.Set(true);
        const double before = test.balance();
        OpenScene();
        Headless::Run(3);
        ASSERT_EQ(EventLoginModel::loginTimes(), test.claimedBefore + 1);
        const double after = test.balance();
        EXPECT_GT(after, before) << test.claimedBefore;
        EXPECT_EQ(test.counter(), GameUtils::DoubleToString(before, test.format)) << test.claimedBefore;
        Ok();
        EXPECT_EQ(test.balance(), after) << test.claimedBefore;
        EXPECT_EQ(test.counter(), GameUtils::DoubleToString(after, test.format)) << test.claimedBefore;
        Restart();
    }
}

// The game ended between the claim and OK keeps the day's gems, once: the next start neither claims nor pays the
// day again, and the OK of the calendar opened then credits nothing.
TEST_F(EventLoginScreensTest, AQuitBeforeOkKeepsTheGemsOfTheClaimOnce) {
    QuestModel::totalQuestCompleted.Set(RuleQuests());
    EventLoginModel::storedLoginTimes.Set(1);
    const double before = MainModel::totalGem();
    OpenScene();
    Headless::Run(3);
    ASSERT_EQ(EventLoginModel::loginTimes(), 2);
    Kill();
    EXPECT_EQ(MainModel::totalGem(), before + 100);
    EXPECT_EQ(EventLoginModel::loginTimes(), 2);
    EXPECT_FALSE(EventLoginModel::isReadyClaim());

    OpenScene();
    EXPECT_EQ(Gems(), GameUtils::DoubleToString(before + 100, 1));
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    Headless::Run(1.5);
    ASSERT_TRUE(CalendarShown());
    Ok();
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(MainModel::totalGem(), before + 100);
    EXPECT_EQ(EventLoginModel::loginTimes(), 2);
}

// A stamped day is veiled in black at 5/9, both as the stamp lands and when the week is drawn again; the popup
// writes no count of its own beside the days.
TEST_F(EventLoginScreensTest, AStampedDayIsVeiledInBlack) {
    QuestModel::totalQuestCompleted.Set(RuleQuests());
    OpenScene();
    Headless::Run(4);
    ASSERT_TRUE(CalendarShown());
    ASSERT_EQ(EventLoginModel::loginTimes(), 1);
    const auto veil = [] { return At("day-1/mark").Get<Image>()->color(); };
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(Shown("day-1/mark")) << pass;
        EXPECT_EQ(veil().r, 0) << pass;
        EXPECT_EQ(veil().g, 0) << pass;
        EXPECT_EQ(veil().b, 0) << pass;
        EXPECT_NEAR(veil().a, 5.0f / 9, 1e-4) << pass;
        Tap("event-login/panel/body/week/next");
        Tap("event-login/panel/body/week/prev");
    }
    EXPECT_EQ(Scene::root().FindDescendant("claimed"), nullptr);
}

}  // namespace
