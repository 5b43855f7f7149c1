#include <set>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/game_timer_manager.h"
#include "engine/app/application.h"
#include "engine/base/restart.h"

#include "engine/app/headless.h"
#include "engine/assets/data_node.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "platform/platform.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "rewards/welcome_back/welcome_back_controller.h"
#include "rewards/welcome_back/welcome_back_model.h"
#include "services/remote_config.h"
#include "services/remote_records.h"
#include "support/clock_trips.h"
#include "support/hud_fixture.h"

namespace {

class WelcomeBackTest : public BootedGameFixture {
protected:
    static double Now() { return Clock::Now().epochSeconds(); }
    static void AwayFor(double seconds) { WelcomeBackModel::welcomeBackStartTime.Set(Now() - seconds); }
    static void Own(std::initializer_list<const char*> weapons) {
        for (const char* id : weapons) MainModel::CollectEquippableItem(id, 1);
    }
};

WelcomeBackConfig Read(std::string_view json) {
    WelcomeBackConfig config;
    config.Read(DataNode::Parse(json));
    return config;
}

std::string Bands(std::string_view second) {
    return std::string(R"({"bonusConfig": {"itemConfigs": []}, "configs": [
        {"startTime": 0, "endTime": 99, "numberOfWeaponSlot": 1, "maxItemAmount": 2, "itemRarities": ["Common"]},)") +
           std::string(second) + "]}";
}

// A band's or a bonus rarity's maximum may stand at or below its minimum: the copies are then the minimum.
TEST(WelcomeBackConfigTest, AMaximumBelowTheMinimumLoads) {
    const WelcomeBackConfig config = Read(
        R"({"bonusConfig": {"itemConfigs": [{"itemRarity": "Rare", "minAmount": 4, "maxAmount": 2}]}, "configs": [
        {"startTime": 0, "endTime": 99, "numberOfWeaponSlot": 1, "minItemAmount": 3, "maxItemAmount": 0,
         "itemRarities": ["Common"]}]})");
    EXPECT_EQ(config.GetMinBonusAmountByRarity(ItemRarity::Rare), 4);
    EXPECT_ANY_THROW(Read(Bands(R"({"startTime": 100, "endTime": 200, "numberOfWeaponSlot": 2, "minItemAmount": -1,
                                    "maxItemAmount": 3, "itemRarities": ["Rare"]})")));
}

// The bands follow each other from 0 without a gap; a time between two bands that slipped through takes the band
// before it rather than none.
TEST(WelcomeBackConfigTest, BandsWithoutAGapAndAGapSkipped) {
    EXPECT_NO_THROW(Read(Bands(R"({"startTime": 100, "endTime": 200, "numberOfWeaponSlot": 2, "maxItemAmount": 3,
                                   "itemRarities": ["Rare"]})")));
    EXPECT_ANY_THROW(Read(Bands(R"({"startTime": 150, "endTime": 200, "numberOfWeaponSlot": 2, "maxItemAmount": 3,
                                    "itemRarities": ["Rare"]})")));
    EXPECT_ANY_THROW(Read(Bands(R"({"startTime": 50, "endTime": 200, "numberOfWeaponSlot": 2, "maxItemAmount": 3,
                                    "itemRarities": ["Rare"]})")));

    WelcomeBackConfig gap = Read(Bands(R"({"startTime": 100, "endTime": 200, "numberOfWeaponSlot": 2,
                                           "maxItemAmount": 3, "itemRarities": ["Rare"]})"));
    gap.configs[1].startTime = 150;
    const struct {
        int time;
        int band;
    } cases[] = {{-5, 0}, {0, 0}, {99, 0}, {120, 0}, {150, 1}, {200, 1}, {43200, 1}};
    for (const auto& [time, band] : cases) EXPECT_EQ(gap.GetDataByTime(time), &gap.configs[band]) << time;
}

// The shipped rate table serves every stage: no stage falls between two rows.
TEST_F(WelcomeBackTest, TheShippedCoinRateTableHasNoGap) {
    const DataNode file = DataNode::Load("tables/stage-idle-coin-rate.json");
    const std::optional<WelcomeBackCoinRateConfig> shipped =
        ParseRemoteRecord<WelcomeBackCoinRateConfig>(file.json().dump());
    ASSERT_TRUE(shipped);
    const auto& rows = shipped->data;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().stage_start, 0);
    EXPECT_EQ(rows.back().stage_end, std::numeric_limits<int>::max());
    for (size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row].stage_start, rows[row - 1].stage_end + 1) << row;
}

// A stage reads the first row that holds it, whatever the order of the rows and however they overlap, and 400 past
// them or between them.
TEST(WelcomeBackCoinRateTest, AStageReadsTheFirstRowThatHoldsItAndOtherwiseTheFallback) {
    EXPECT_EQ(WelcomeBackCoinRateConfig().GetCoinPerMinute(0), 400);
    const struct {
        const char* rows;
        std::vector<std::pair<int, double>> rates;
    } cases[] = {
        {R"({"stage_start": 0, "stage_end": 9, "coin_per_minute": 10},
            {"stage_start": 10, "stage_end": 19, "coin_per_minute": 20})",
         {{0, 10}, {10, 20}, {19, 20}, {20, 400}}},
        {R"({"stage_start": 10, "stage_end": 19, "coin_per_minute": 20},
            {"stage_start": 0, "stage_end": 12, "coin_per_minute": 10})",
         {{5, 10}, {10, 20}, {12, 20}, {20, 400}}},
        {R"({"stage_start": 0, "stage_end": 19, "coin_per_minute": 10},
            {"stage_start": 5, "stage_end": 9, "coin_per_minute": 30})",
         {{7, 10}, {19, 10}}},
        {R"({"stage_start": 6, "stage_end": 9, "coin_per_minute": 20},
            {"stage_start": 0, "stage_end": 4, "coin_per_minute": 10})",
         {{4, 10}, {5, 400}, {6, 20}}},
    };
    for (const auto& [rows, rates] : cases) {
        const std::optional<WelcomeBackCoinRateConfig> table =
            ParseRemoteRecord<WelcomeBackCoinRateConfig>(std::string(R"({"data": [)") + rows + "]}");
        ASSERT_TRUE(table) << rows;
        for (const auto& [stage, rate] : rates) EXPECT_EQ(table->GetCoinPerMinute(stage), rate) << rows << stage;
    }
}

// Coins count whole minutes up to twelve hours, raised by the AbsenceReward stat; weapons are owned ones of the
// band's rarities, each drawn once, their raise rounded up and left out of the cell.
TEST_F(WelcomeBackTest, TimeAwayPaysCoinsAndOwnedWeapons) {
    MainModel::totalStats[PlayerStats::AbsenceReward] = 0;
    const double rate = WelcomeBackModel::CoinPerMinute();
    AwayFor(90 * 60 + 30);
    EXPECT_EQ(WelcomeBackController::Measure(Now()).coin, rate * 90);
    AwayFor(59);
    EXPECT_EQ(WelcomeBackController::Measure(Now()).coin, 0);
    AwayFor(13 * 3600);
    EXPECT_EQ(WelcomeBackModel::RewardTime(Now()), 43200);
    MainModel::totalStats[PlayerStats::AbsenceReward] = 50;
    EXPECT_EQ(WelcomeBackController::Measure(Now()).coin, rate * 720 * 1.5);
    WelcomeBackModel::welcomeBackStartTime.Set(Now() + 600);
    EXPECT_EQ(WelcomeBackModel::RewardTime(Now()), 0) << "a start after now";

    Own({"weapon-01", "weapon-02", "weapon-05"});
    const WelcomebackData band{.numberOfWeaponSlot = 5,
                               .minItemAmount = 3,
                               .maxItemAmount = 3,
                               .itemRarities = {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Epic}};
    RandomGenerator random(4);
    const std::vector<WelcomeBackWeapon> weapons = WelcomeBackModel::DrawWeapons(band, random);
    std::set<std::string> ids;
    for (const WelcomeBackWeapon& weapon : weapons) {
        ids.insert(weapon.itemID);
        EXPECT_EQ(weapon.shown, 3);
        EXPECT_EQ(weapon.paid, 5) << "3 and half of it, rounded up";
    }
    EXPECT_EQ(ids.size(), weapons.size());
    EXPECT_GE(weapons.size(), 1u);
    EXPECT_LE(weapons.size(), 3u) << "only owned weapons";
}

// Collecting pays once, counts for the pass, and restarts the time at the moment it was measured; the bonus pays twelve
// hours at the plain rate, whatever the stat, and rests an hour, across a restart.
TEST_F(WelcomeBackTest, CollectRestartsTheTimeAndTheBonusRestsAnHour) {
    Own({"weapon-01"});
    MainModel::totalStats[PlayerStats::AbsenceReward] = 100;
    AwayFor(3600);
    const double coins = MainModel::totalCoin();
    const WelcomeBackReward reward = WelcomeBackController::Measure(Now());
    RemoteConfig::eventBattlePassConfig.data = {{Clock::Now().Format("dd/MM/yyyy"), "battle-pass-1"}};
    const int obtained = BattlePassModel::GetCollectionQuestBattlePass("battle-pass-1", "bp-obtain-reward");
    WelcomeBackController::Collect(reward);
    WelcomeBackController::StartAgain(reward);
    EXPECT_EQ(MainModel::totalCoin(), coins + reward.coin);
    // The pass's quest for collected time away counts the collection.
    EXPECT_EQ(BattlePassModel::GetCollectionQuestBattlePass("battle-pass-1", "bp-obtain-reward"), obtained + 1);
    EXPECT_EQ(WelcomeBackModel::welcomeBackStartTime(), reward.collectTime);
    EXPECT_EQ(WelcomeBackModel::RewardTime(Now()), 0);

    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Now()), 0);
    const WelcomeBackBonus bonus = WelcomeBackController::MeasureBonus(Now());
    EXPECT_EQ(bonus.coin, WelcomeBackModel::CoinPerMinute() * 720);
    bool told = false;
    WelcomeBackController::claimBonusEvent.Subscribe([&](bool claimed) { told = claimed; });
    WelcomeBackController::CollectBonus(bonus);
    EXPECT_TRUE(told);
    EXPECT_EQ(MainModel::totalCoin(), coins + reward.coin + bonus.coin);

    // The popup's answer clears the rest's start and books its hour; the cooldown then starts now.
    WelcomeBackModel::welcomeBackBonusCooldownStartTime.Set(0);
    WelcomeBackModel::welcomeBackBonusCooldownTime.Set(3600);
    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Now()), 3600);
    Restart(1800);
    EXPECT_NEAR(WelcomeBackModel::BonusSecondsLeft(Now()), 1800, 1);
    Restart(1801);
    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Now()), 0);

    // A start far ahead, damaged or from a clock set back, rests one hour from now and no longer.
    WelcomeBackModel::welcomeBackBonusCooldownStartTime.Set(1e300);
    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Now()), 3600);
    Restart(3601);
    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Now()), 0);
}

// A collect with the clock set back pays nothing and keeps the start of the last collect, so that the clock set right
// pays the time since that collect only.
TEST_F(WelcomeBackTest, ACollectWithTheClockSetBackKeepsTheLastStart) {
    AwayFor(3600);
    const WelcomeBackReward first = WelcomeBackController::Measure(Now());
    WelcomeBackController::Collect(first);
    WelcomeBackController::StartAgain(first);
    const double collected = Now();
    Clock::Advance(-12 * 3600);
    const WelcomeBackReward early = WelcomeBackController::Measure(Now());
    EXPECT_EQ(early.rewardTime, 0);
    EXPECT_EQ(early.coin, 0);
    WelcomeBackController::Collect(early);
    WelcomeBackController::StartAgain(early);
    EXPECT_EQ(WelcomeBackModel::welcomeBackStartTime(), collected);

    Clock::Advance(12 * 3600 + 600);
    EXPECT_EQ(WelcomeBackModel::RewardTime(Now()), 600);
}

}  // namespace

namespace {

class WelcomeBackPanelTest : public HudFixture {};

// The bonus panel shows the weapons of its own showing only: closing it and opening it again draws anew.
TEST_F(WelcomeBackPanelTest, EachShowingOfTheBonusEmptiesTheLast) {
    for (const char* id : {"weapon-01", "weapon-02", "weapon-03", "weapon-05", "weapon-06", "weapon-09", "weapon-10"})
        MainModel::CollectEquippableItem(id, 1);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
    Headless::Run(0.5);
    for (int showing = 0; showing < 2; ++showing) {
        Tap("welcome-back/buttons/bonus");
        Headless::Run(1);
        ASSERT_TRUE(Shown("welcome-back/bonus/panel"));
        EXPECT_EQ(At("welcome-back/bonus/weapons").childCount(), 6u) << "showing " << showing;
        Tap("welcome-back/bonus/panel/close");
        Headless::Run(1);
        EXPECT_FALSE(Shown("welcome-back/bonus/panel"));
    }
    EXPECT_TRUE(Shown("welcome-back/panel")) << "closed without the video, before collecting";
}

// A bonus claimed while the popup is open rests an hour from the claim, shown on the bonus button at once.
TEST_F(WelcomeBackPanelTest, AClaimedBonusRestsAnHourOnTheOpenPopup) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
    Headless::Run(0.5);
    const std::string available = Text("welcome-back/buttons/bonus/label");
    EXPECT_EQ(WelcomeBackModel::BonusSecondsLeft(Clock::Latest().epochSeconds()), 0);
    WelcomeBackController::ClaimBonus(true);
    EXPECT_NEAR(WelcomeBackModel::BonusSecondsLeft(Clock::Latest().epochSeconds()), 3600, 1);
    EXPECT_NE(Text("welcome-back/buttons/bonus/label"), available);
    EXPECT_TRUE(Shown("welcome-back/panel")) << "the reward is not collected yet";
}

// Collecting credits the coins without flying them, has the gear slots look at their badges again, and shows each
// weapon at its icon's own size.
TEST_F(WelcomeBackPanelTest, ACollectFliesNoCoinsAndRefreshesTheGearBadges) {
    MainModel::CollectEquippableItem("weapon-01", 1);
    WelcomeBackModel::welcomeBackStartTime.Set(Clock::Now().epochSeconds() - 3 * 3600);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
    Headless::Run(0.5);
    EXPECT_NE(Text("welcome-back/time").find("180"), std::string::npos) << "the minutes away";
    ASSERT_GE(At("welcome-back/weapons").childCount(), 1u);
    Node& cell = At("welcome-back/weapons").child(0);
    const Image& icon = *cell.Find("icon")->Get<Image>();
    EXPECT_EQ(icon.node().size(), icon.nativeSize());

    int flights = 0;
    int summonResults = 0;
    GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType, Vec2, std::optional<Vec2>, double, const Action&, CurrencyEffectPosition) { ++flights; });
    GameController::summonResultEvent.Subscribe(
        [&](const std::vector<const EquippableItem*>& items, const SummonData&, bool, bool) {
            EXPECT_TRUE(items.empty());
            ++summonResults;
        });
    const double coins = MainModel::totalCoin();
    Tap("welcome-back/buttons/collect");
    Headless::Run(0.5);
    EXPECT_GT(MainModel::totalCoin(), coins);
    EXPECT_EQ(flights, 0);
    EXPECT_EQ(summonResults, 1);
}

}  // namespace

namespace {

class WelcomeBackButtonTest : public HudFixture {
protected:
    void OpenHud() {
        Open(R"(<include layout="rewards/welcome-back-button"/>
                <include layout="screen/modals"/>)");
    }
    static bool ButtonShown() { return Shown("open-welcome-back"); }
    static bool PopupShown() {
        Node* popup = Scene::root().FindDescendant("welcome-back");
        return popup && popup->activeInScene();
    }
};

// A new player's button: the quest that meets its rule starts the time away and the wait, the button shows once the
// wait is over, and each close of the popup hides it for a whole wait again.
TEST_F(WelcomeBackButtonTest, TheUnlockStartsTheTimeAndEachCloseAWholeWait) {
    QuestModel::totalQuestCompleted.Set(10);
    OpenHud();
    Headless::Run(1);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(WelcomeBackModel::IsSet(WelcomeBackModel::welcomeBackStartTime()));

    QuestModel::totalQuestCompleted.Add(1);
    GameController::questCompletedEvent.Raise();
    EXPECT_NEAR(WelcomeBackModel::welcomeBackStartTime(), Clock::Now().epochSeconds(), 1);
    Headless::Run(598);
    EXPECT_FALSE(ButtonShown()) << "within the wait";
    Headless::Run(3);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(At("open-welcome-back").FindDescendant("badge"), nullptr) << "the button is shown without a dot";

    Tap("open-welcome-back");
    Headless::Run(1);
    ASSERT_TRUE(PopupShown());
    GameController::CloseSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
    Headless::Run(1);
    EXPECT_FALSE(ButtonShown()) << "the close starts a new wait";
    EXPECT_EQ(WelcomeBackModel::welcomeBackDisplayCountdownTime(), RemoteConfig::welcomebackDuration);
    Headless::Run(600);
    EXPECT_TRUE(ButtonShown());
}

// A start with the button already due opens the popup by itself, once.
TEST_F(WelcomeBackButtonTest, ADueButtonOpensThePopupOnceAtStart) {
    QuestModel::totalQuestCompleted.Set(11);
    WelcomeBackModel::welcomeBackStartTime.Set(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayStartTime(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayCountdownTime(600);
    OpenHud();
    Headless::Run(1);
    ASSERT_TRUE(PopupShown()) << ButtonShown() << MainModel::hasPopupDisplayed();
    GameController::CloseSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
    Headless::Run(700);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(PopupShown()) << "opened by itself only once";
}

// Only a tutorial step holds the popup back: a start with a bar popup up, the summon screen say, opens it over that.
TEST_F(WelcomeBackButtonTest, ADueButtonOpensThePopupOverABarPopupAndAfterATutorialStep) {
    QuestModel::totalQuestCompleted.Set(11);
    WelcomeBackModel::welcomeBackStartTime.Set(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayStartTime(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayCountdownTime(600);
    MainModel::hasFirstZonePopupDisplayed = true;
    TutorialModel::hasTutorial = true;
    OpenHud();
    Headless::Run(1);
    EXPECT_FALSE(PopupShown()) << "a tutorial step holds the screen";
    TutorialModel::hasTutorial = false;
    Headless::Run(1);
    EXPECT_TRUE(PopupShown()) << "over the bar popup";
    MainModel::hasFirstZonePopupDisplayed = false;
}

// A panel of the overlays, drawn above the popups, holds it back until it closes: under it the popup would take the
// back key unseen.
TEST_F(WelcomeBackButtonTest, ADueButtonWaitsForAnOverlayPanelToClose) {
    QuestModel::totalQuestCompleted.Set(11);
    WelcomeBackModel::welcomeBackStartTime.Set(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayStartTime(Clock::Now().epochSeconds() - 7200);
    WelcomeBackModel::SetDisplayCountdownTime(600);
    MainModel::hasCustomZonePopupDisplayed = true;
    OpenHud();
    Headless::Run(60);
    EXPECT_FALSE(PopupShown()) << "under the overlay panel";
    MainModel::hasCustomZonePopupDisplayed = false;
    Headless::Run(1);
    EXPECT_TRUE(PopupShown()) << "once it has closed";
}

// A collect starts the button's wait, so a game that ends with the popup still up does not open it again at the next
// start; a start with the wait over opens it, even with less than a minute away, which still pays the first band's
// weapons.
TEST_F(WelcomeBackButtonTest, ACollectStartsTheWaitAndADueButtonOpensThePopup) {
    QuestModel::totalQuestCompleted.Set(11);
    const double now = Clock::Now().epochSeconds();
    WelcomeBackModel::welcomeBackStartTime.Set(now - 7200);
    WelcomeBackModel::SetDisplayStartTime(now - 7200);
    WelcomeBackModel::SetDisplayCountdownTime(600);
    OpenHud();
    Headless::Run(1);
    ASSERT_TRUE(PopupShown());
    Tap("welcome-back/buttons/collect");
    Headless::Run(1);
    ASSERT_TRUE(Shown("welcome-back/bonus/panel"));
    EXPECT_EQ(WelcomeBackModel::welcomeBackDisplayCountdownTime(), RemoteConfig::welcomebackDuration);

    Restart(5);
    OpenHud();
    Headless::Run(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ButtonShown()) << "waiting from the collect";

    WelcomeBackModel::welcomeBackStartTime.Set(Clock::Now().epochSeconds() - 30);
    WelcomeBackModel::SetDisplayStartTime(Clock::Now().epochSeconds() - 7200);
    Restart();
    OpenHud();
    Headless::Run(2);
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(PopupShown()) << "half a minute away";
}

// Just after a collect and a bonus, the clock takes a trip: the button then waits the rest of its 600 s and the
// bonus rests the rest of its hour, the trip's minute counted once; after three days forward and back the rest is
// over, as after three days away, while the button, which waits in seconds of play, still waits the rest of its 600 s.
TEST_F(WelcomeBackButtonTest, TheWaitAndTheRestCountTheMinuteOfEachClockTripOnce) {
    const auto open = [this] {
        OpenHud();
        Scene::root().CreateChild("timers").Add<GameTimerManager>();
        Headless::Run(0.2);
    };
    const auto reopen = [&](double away) {
        Application::quitEvent.Raise();
        Restart(away);
        open();
    };
    const auto bonusLabel = [] { return Text("welcome-back/buttons/bonus/label"); };
    for (ClockTrip trip : CLOCK_TRIPS) {
        // The button and the popup wait in seconds of play.
        if (trip == ClockTrip::Video) continue;
        SCOPED_TRACE(NameOf(trip));
        ::Restart::ResetEverything();
        Platform::Install(Platform::InMemory());
        Clock::Fix(StartTime());
        Restart();
        QuestModel::totalQuestCompleted.Set(11);
        const double now = Clock::Now().epochSeconds();
        WelcomeBackModel::welcomeBackStartTime.Set(now);
        WelcomeBackModel::SetDisplayStartTime(now);
        WelcomeBackModel::SetDisplayCountdownTime(600);
        WelcomeBackModel::welcomeBackBonusCooldownStartTime.Set(now);
        WelcomeBackModel::welcomeBackBonusCooldownTime.Set(3600);
        open();

        Take(trip, reopen);
        Headless::Run(1);
        // The clock is right again, so it tells the real time since the collect.
        const auto waited = [now] { return Clock::Now().epochSeconds() - now; };
        const bool over = trip == ClockTrip::ForwardAndBack;
        EXPECT_FALSE(ButtonShown());
        Headless::Run(600 - waited() - 3);
        EXPECT_FALSE(ButtonShown()) << waited();
        Headless::Run(6);
        EXPECT_TRUE(ButtonShown()) << waited();

        GameController::OpenSecondZonePopup(SecondZonePopupType::WelcomeBack, false);
        Headless::Run(0.5);
        ASSERT_TRUE(PopupShown());
        const std::string label = bonusLabel();
        if (over) {
            EXPECT_NE(label.find_first_not_of("0123456789: "), std::string::npos) << label;
            continue;
        }
        const int left = static_cast<int>(3600 - waited());
        EXPECT_TRUE(label == GameUtils::TimeToString(left) || label == GameUtils::TimeToString(left + 1) ||
                    label == GameUtils::TimeToString(left - 1))
            << label << " with " << left << " s of rest left";
    }
}

}  // namespace
