#include "core/main_model.h"
#include "engine/app/headless.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "quests/main/quest_model.h"
#include "rewards/lucky_spin/lucky_spin_controller.h"
#include "rewards/lucky_spin/lucky_spin_model.h"
#include "support/hud_fixture.h"

namespace {

class LuckySpinTest : public HudFixture {
protected:
    void OpenButton() {
        QuestModel::totalQuestCompleted.Set(20);
        Open(R"(<include layout="rewards/lucky-spin-button"/>)");
    }
    static double Cooldown() { return LuckySpinModel::spinCooldown(); }
};

TEST_F(LuckySpinTest, TheRollLandsOnTheFirstSlotWhoseRunningWeightReachesIt) {
    const std::vector<float> weights{40, 30, 10, 10, 5, 3, 1, 1};
    const std::vector<std::pair<int, int>> cases{{0, 0}, {40, 0}, {41, 1}, {70, 1}, {71, 2}, {98, 5}, {99, 6}};
    for (const auto& [roll, slot] : cases) EXPECT_EQ(LuckySpinController::PickSlot(weights, roll), slot) << roll;
    // Weights that never reach the roll fall back to the first slot.
    EXPECT_EQ(LuckySpinController::PickSlot({10, 10}, 50), 0);
}

TEST_F(LuckySpinTest, TheDayGivesFiveSpinsTheFirstFreeAndLeavesARunningCooldown) {
    LuckySpinModel::freeSpinClaimed.Set(1);
    LuckySpinModel::spinAdDailyRemain.Set(0);
    LuckySpinModel::spinCooldown.Set(120);
    LuckySpinController::RenewLuckySpin();
    EXPECT_EQ(LuckySpinModel::freeSpinClaimed(), 0);
    EXPECT_EQ(LuckySpinModel::spinAdDailyRemain(), 5);
    EXPECT_EQ(Cooldown(), 120);

    LuckySpinController::UpdateSpin(true);
    EXPECT_EQ(LuckySpinModel::freeSpinClaimed(), 0) << "a video spin leaves the free one";
    LuckySpinController::UpdateSpin(false);
    EXPECT_EQ(LuckySpinModel::freeSpinClaimed(), 1);
    EXPECT_EQ(LuckySpinModel::spinAdDailyRemain(), 3);
}

TEST_F(LuckySpinTest, ASpinStartsOneCooldownThatCountsEachSecondOnce) {
    OpenButton();
    LuckySpinController::RenewLuckySpin();
    LuckySpinController::UpdateSpin(false);
    EXPECT_EQ(Cooldown(), 300);
    EXPECT_DOUBLE_EQ(LuckySpinModel::spinStartTime(), Clock::Now().epochSeconds());
    Headless::Run(10.05);
    EXPECT_EQ(Cooldown(), 290);

    // Another spin while one runs begins afresh, and only one cooldown counts on.
    LuckySpinController::UpdateSpin(true);
    EXPECT_EQ(Cooldown(), 300);
    Headless::Run(10.05);
    EXPECT_EQ(Cooldown(), 290);
    EXPECT_FALSE(Shown("open-lucky-spin/noti-ad"));

    Headless::Run(291);
    EXPECT_LE(Cooldown(), 0);
    EXPECT_TRUE(Shown("open-lucky-spin/noti-ad"));

    // The day's last spin starts no cooldown.
    LuckySpinModel::spinAdDailyRemain.Set(1);
    LuckySpinController::UpdateSpin(true);
    Headless::Run(2);
    EXPECT_LE(Cooldown(), 0);
}

TEST_F(LuckySpinTest, ACooldownLeftByAnEarlierRunCountsFromItsStart) {
    LuckySpinModel::freeSpinClaimed.Set(1);
    LuckySpinModel::spinAdDailyRemain.Set(4);
    LuckySpinModel::spinStartTime.Set(Clock::Now().epochSeconds() - 100);
    LuckySpinModel::spinCooldown.Set(250);  // counted down for 50 s before the game ended
    OpenButton();
    EXPECT_NEAR(Cooldown(), 200, 0.5);
}

TEST_F(LuckySpinTest, ACooldownThatIsOverStaysOver) {
    LuckySpinModel::freeSpinClaimed.Set(1);
    LuckySpinModel::spinAdDailyRemain.Set(4);
    LuckySpinModel::spinStartTime.Set(Clock::Now().epochSeconds() - 1000);
    LuckySpinModel::spinCooldown.Set(0);
    OpenButton();
    EXPECT_LE(Cooldown(), 0);
    EXPECT_TRUE(Shown("open-lucky-spin/noti-ad"));
}

// The wheel itself: a spin counts and pays in the same frame, so a game ended at any moment keeps both or neither.
TEST_F(LuckySpinTest, ASpinIsBookedAndPaidTogetherAndClosingEarlyCancelsIt) {
    LuckySpinController::RenewLuckySpin();
    MainModel::totalGem.Set(0);
    Open(R"(<include layout="screen/modals"/>)");
    const auto openWheel = [] {
        GameController::OpenSecondZonePopup(SecondZonePopupType::LuckySpin, false);
        Headless::Run(0.5);
        Node* wheel = Scene::root().FindDescendant("lucky-spin");
        if (!wheel) throw std::runtime_error("the wheel did not open");
        return wheel;
    };

    Node* wheel = openWheel();
    wheel->SendMessage("SpinOnClick");
    Headless::Run(0.5);
    wheel->SendMessage("CloseOnClick");
    Headless::Run(3);
    EXPECT_EQ(LuckySpinModel::spinAdDailyRemain(), 5);
    EXPECT_EQ(MainModel::totalGem(), 0);

    wheel = openWheel();
    wheel->SendMessage("SpinOnClick");
    wheel->SendMessage("SpinOnClick");  // ignored while the light runs
    for (int frame = 0; frame < 600 && LuckySpinModel::spinAdDailyRemain() == 5; ++frame) {
        EXPECT_EQ(MainModel::totalGem(), 0);
        Headless::Step();
    }
    EXPECT_EQ(LuckySpinModel::spinAdDailyRemain(), 4);
    EXPECT_EQ(LuckySpinModel::freeSpinClaimed(), 1);
    const double paid = MainModel::totalGem();
    ReceivedResources shown;
    GameController::showReceiveResourceEvent.Subscribe([&](const ReceivedResources& datas, const std::string&) {
        shown.insert(shown.end(), datas.begin(), datas.end());
    });
    // Closed before its overlay: the wheel just closes, and nothing more is paid.
    wheel->SendMessage("CloseOnClick");
    Headless::Run(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(MainModel::totalGem(), paid);
    EXPECT_EQ(LuckySpinModel::spinAdDailyRemain(), 4);
}

// The prize is paid as the light stops, and its icons fly a second later, with the overlay that shows it.
TEST_F(LuckySpinTest, ThePrizeFliesToItsCounterWithItsOverlay) {
    LuckySpinController::RenewLuckySpin();
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::LuckySpin, false);
    Headless::Run(0.5);
    Node* wheel = Scene::root().FindDescendant("lucky-spin");
    ASSERT_TRUE(wheel);
    int flights = 0;
    int overlays = 0;
    Subscription flown = GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType, Vec2, std::optional<Vec2>, double, const Action&, CurrencyEffectPosition zone) {
            EXPECT_EQ(zone, CurrencyEffectPosition::Zone2);
            EXPECT_EQ(flights++, overlays) << "the icons fly just before the overlay shows";
        });
    Subscription overlaid = GameController::showReceiveResourceEvent.Subscribe(
        [&](const ReceivedResources&, const std::string&) { ++overlays; });
    wheel->SendMessage("SpinOnClick");
    for (int frame = 0; frame < 600 && LuckySpinModel::spinAdDailyRemain() == 5; ++frame) Headless::Step();
    ASSERT_EQ(LuckySpinModel::spinAdDailyRemain(), 4);
    Headless::Run(0.9);
    EXPECT_EQ(flights, 0);
    Headless::Run(0.3);
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(overlays, 1);
    flown.End();
    overlaid.End();
}

// As the light stops, the spin that leaves spins for the day starts the cooldown, and the wheel shows it at once:
// the greyed button with the five minutes, for the second before the prize is shown.
TEST_F(LuckySpinTest, TheWheelShowsTheCooldownAsTheLightStops) {
    LuckySpinController::RenewLuckySpin();
    QuestModel::totalQuestCompleted.Set(20);
    Open(R"(<include layout="rewards/lucky-spin-button"/><include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::LuckySpin, false);
    Headless::Run(0.5);
    Node* wheel = Scene::root().FindDescendant("lucky-spin");
    ASSERT_TRUE(wheel);
    wheel->SendMessage("SpinOnClick");
    for (int frame = 0; frame < 600 && LuckySpinModel::spinAdDailyRemain() == 5; ++frame) Headless::Step();
    ASSERT_EQ(LuckySpinModel::spinAdDailyRemain(), 4);
    Headless::Run(0.3);
    EXPECT_FALSE(Shown("lucky-spin/spin"));
    EXPECT_TRUE(Shown("lucky-spin/spin-disable"));
    EXPECT_EQ(Text("lucky-spin/spin-disable/label"), "05:00");
}

// Opened on a day whose spins are spent, the wheel shows no button under it: the done button comes only with the
// day's last spin, and the dialog's own close stays.
TEST_F(LuckySpinTest, AWheelOpenedWithNoSpinLeftShowsNoButtonBelowIt) {
    LuckySpinModel::freeSpinClaimed.Set(1);
    LuckySpinModel::spinAdDailyRemain.Set(0);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::LuckySpin, false);
    Headless::Run(0.5);
    ASSERT_TRUE(Shown("lucky-spin/panel/close"));
    EXPECT_FALSE(Shown("lucky-spin/spin"));
    EXPECT_FALSE(Shown("lucky-spin/spin-disable"));
    EXPECT_FALSE(Shown("lucky-spin/close-all"));
}

}  // namespace
