#include <limits>

#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/scene/game_timer_manager.h"
#include "engine/app/application.h"
#include "engine/base/restart.h"
#include "heroes/roster/character_controller.h"
#include "platform/platform.h"
#include "store/iap_manager.h"
#include "support/clock_trips.h"
#include "support/hud_fixture.h"
#include "support/line_up_fixture.h"

namespace {

using enum LootAreaName;

constexpr const char* LOOTING = R"({
    "lootAreaConfigs": [
        {"lootAreaName": "Area1", "areaType": "CharacterFragmentSky", "resourceCreated": "CopperOffering",
         "timePerSeconds": 60, "xPEveryTimePerSeconds": 2, "resourceTypeForUpgrade": "CopperOffering",
         "lootAreaStatsContainer": {"areaStats": [{"level": 1, "costUpgrade": 0, "amountProductPerXSeconds": 5, "maxStorage": 99},
                       {"level": 2, "costUpgrade": 7, "amountProductPerXSeconds": 100, "maxStorage": 1000}]}},
        {"lootAreaName": "Area2", "areaType": "CharacterFragmentVillage", "resourceCreated": "CopperOffering",
         "requirementLevelHero": 2, "percentDecrease": 20,
         "timePerSeconds": 60, "xPEveryTimePerSeconds": 2, "resourceTypeForUpgrade": "CopperOffering",
         "lootAreaStatsContainer": {"areaStats": [{"level": 1, "costUpgrade": 0, "amountProductPerXSeconds": 10, "maxStorage": 50}]}}],
    "levelUpLootingConfig": {"levelDatas": [
        {"level": 1, "requirementXP": 0}, {"level": 2, "requirementXP": 100, "rewardType": "Gem", "rewardAmount": 40},
        {"level": 3, "requirementXP": 100}]},
    "lootQuestConfig": {"questDatas": [
        {"questType": "LvUpArea", "requirementArea": "Area1", "requirementLevel": 2, "rewardType": "GoldOffering",
         "rewardAmount": 3}]}})";

class LootingTest : public LineUpFixture {
protected:
    void Configure() override {
        LineUpFixture::Configure();
        LootModel::Init(Table<LootConfig>(LOOTING));
    }

    static const LootAreaConfig& Area(LootAreaName name) { return *LootModel::config->GetLootAreaConfig(name); }
    static void Send(const char* hero, LootAreaName area) {
        if (LootModel::GetAreaLevel(area) == 0) LootModel::UpgradeArea(area);
        LootController::ToggleCharacter(Area(area), hero);
    }
};

TEST_F(LootingTest, TimeAwayCreditsWholeCyclesAndBoostedTimeTwice) {
    struct Case {
        double away, boost;
        int storage, xp;
        bool startMoves;
    };
    const Case cases[] = {{59, 0, 10, 0, false},    {61, 0, 15, 2, true},     {1000, 200, 99, 38, true},
                          {500, 200, 65, 22, true}, {100, 3600, 25, 6, true}, {-500, 0, 10, 0, false},
                          {3e9, 0, 99, 1440, true}};
    for (const Case& c : cases) {
        SetUp();
        Send("witch", Area1);
        LootModel::UpdateAreaActiveData(Area1, std::nullopt, std::nullopt, 10, std::nullopt, std::nullopt);
        LootController::UpdateTimeBoostEnd(c.boost);
        Restart(c.away);

        SCOPED_TRACE(c.away);
        const DateTime start = c.startMoves ? Clock::Now() : StartTime();
        EXPECT_EQ(SavedText("loot-area-active-data"),
                  fmt::format("Area1:witch,{:.0f},{},5,99;Area2:,,0,0,0;", start.epochSeconds(), c.storage));
        EXPECT_EQ(LootModel::GetXpCollectedInArea(Area1), c.xp);
    }
}

// A hero sent while the clock is wrong produces, once it is right, for the time that really passed and no more.
TEST_F(LootingTest, AHeroSentDuringAClockTripProducesOnlyForTheTimeThatPassed) {
    for (ClockTrip trip : CLOCK_TRIPS) {
        SCOPED_TRACE(NameOf(trip));
        SetUp();
        LootModel::UpgradeArea(Area1);
        Headless::Run(1);
        Take(
            trip, [this](double away) { Restart(away); },
            [] { LootController::ToggleCharacter(Area(Area1), "witch"); });
        Restart();
        // The trip's minute is one whole cycle; a second one is the frames around it.
        EXPECT_LE(LootModel::GetStorageCurrent(Area1), 2 * 5);
        EXPECT_LE(LootModel::GetXpCollectedInArea(Area1), 2 * 2);
    }
}

TEST_F(LootingTest, AHeroWorksOneAreaAtTheRateOfItsTypeAndLevel) {
    Send("witch", Area1);
    LootController::CompleteCycle(Area(Area1));
    Send("witch", Area2);
    EXPECT_FALSE(LootModel::CheckAreaHasCharacter(Area1));
    EXPECT_EQ(LootModel::GetStorageCurrent(Area1), 5);
    EXPECT_EQ(LootModel::AmountProductPerXSecondsActive(Area2), 12);

    Send("witch", Area2);
    EXPECT_FALSE(LootModel::CheckCharacterIsActive("witch"));
}

TEST_F(LootingTest, ClaimsArePaidAtOnceWithThePackBonus) {
    Send("witch", Area1);
    Send("druid", Area2);
    Restart(180);
    IAPManager::UpdateOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_1);
    LootController::UnlockFirstPackBonus();
    EXPECT_EQ(LootModel::AmountProductMaxStorageActive(Area1), 99 * 6);

    LootController::ClaimAllAreas();
    LootController::ClaimArea(Area1);
    Restart();
    EXPECT_EQ(Held(ResourceType::CopperOffering), (15 + 24) * 3 / 2);
    EXPECT_EQ(LootModel::progressLevelLooting(), 12);
    EXPECT_EQ(LootModel::GetXpCollectedInArea(Area2), 0);
}

// The castle's notice dots follow what is stored, not who works: a full area whose hero leaves still waits for its
// claim, and an area that has never produced is not full.
TEST_F(LootingTest, AFullStorageKeepsItsNoticeUntilItIsClaimed) {
    EXPECT_EQ(LootModel::GetAreaLevel(Area2), 0);
    EXPECT_FALSE(LootModel::HasAreaFullStorage());
    Send("witch", Area1);
    LootModel::UpdateAreaActiveData(Area1, std::nullopt, std::nullopt, 98, std::nullopt, std::nullopt);
    EXPECT_FALSE(LootModel::HasAreaFullStorage());
    LootModel::UpdateAreaActiveData(Area1, std::nullopt, std::nullopt, 99, std::nullopt, std::nullopt);
    EXPECT_TRUE(LootModel::HasAreaFullStorage());
    Send("witch", Area1);
    EXPECT_FALSE(LootModel::CheckAreaHasCharacter(Area1));
    EXPECT_TRUE(LootModel::HasAreaFullStorage());
    LootController::ClaimArea(Area1);
    EXPECT_FALSE(LootModel::HasAreaFullStorage());
}

// The saved records keep the order of the table at the very first start, and a claim of every store follows them.
TEST_F(LootingTest, ClaimingEveryStoreFollowsTheOrderOfTheSavedRecords) {
    // A damaged save with one hero in two areas: the look-up names the first of them in the records' order.
    SetSavedText("loot-area-active-data", "Area2:witch,1,4,0,50;Area1:witch,1,3,0,99;");
    Restart();
    EXPECT_EQ(LootModel::GetAreaConfigActiveWithCharacterId("witch")->lootAreaName, Area2);

    SetSavedText("loot-area-active-data", "Area2:,,4,0,50;Area1:,,3,0,99;");
    Restart();
    std::vector<LootAreaName> claimed;
    LootController::claimResourceEvent.Subscribe([&](LootAreaName area) { claimed.push_back(area); });

    LootController::ClaimAllAreas();
    EXPECT_EQ(claimed, (std::vector{Area2, Area1}));
    EXPECT_EQ(Held(ResourceType::CopperOffering), 7);
}

TEST_F(LootingTest, StoragesSavedAtTheLargestNumberAreClaimedTogetherWithoutWrapping) {
    Send("witch", Area1);
    Send("druid", Area2);
    LootModel::UpdateAreaActiveData(Area1, std::nullopt, std::nullopt, std::numeric_limits<int>::max(), std::nullopt,
                                    std::nullopt);
    LootModel::UpdateAreaActiveData(Area2, std::nullopt, std::nullopt, std::numeric_limits<int>::max(), std::nullopt,
                                    std::nullopt);

    LootController::ClaimAllAreas();
    EXPECT_GT(Held(ResourceType::CopperOffering), 0);
}

TEST_F(LootingTest, LevelsRaiseProductionAndQuestsPayOnce) {
    std::vector<int> levels;
    int m_questsCompleted = 0;
    std::string savedAtQuest;
    LootController::levelUpLootingEvent.Subscribe([&](int level) { levels.push_back(level); });
    LootController::updateUIQuestCompletedEvent.Subscribe([&] {
        ++m_questsCompleted;
        savedAtQuest = SavedText("loot-level-areas");
    });
    Send("witch", Area1);
    // The commands leave the stored rates to the looting screen, which writes them as it hears of the change.
    LootController::UpgradeArea(Area1, ResourceType::CopperOffering, 0);
    EXPECT_EQ(LootModel::AmountProductPerXSecondsActive(Area1), 5);
    EXPECT_EQ(m_questsCompleted, 1);
    // The new level is tested against the quest first and written back after.
    EXPECT_EQ(savedAtQuest, "Area1:1");
    EXPECT_EQ(SavedText("loot-level-areas"), "Area1:2");

    LootController::UpdateXPLevelLooting(230);
    LootController::UpdateXPLevelLooting(500);
    EXPECT_EQ(levels, (std::vector{1, 2}));
    EXPECT_EQ(LootModel::progressLevelLooting(), 30);
    EXPECT_EQ(LootModel::AmountProductPerXSecondsActive(Area1), 5);
    LootModel::UpdateAllAreaActiveData();
    EXPECT_EQ(LootModel::AmountProductPerXSecondsActive(Area1), 103);

    Restart();
    EXPECT_EQ(MainModel::totalGem(), 40);
    LootController::ShowLevelReward(1, {});
    // The display pays what it was opened with; a second close, past the last quest, pays nothing.
    LootController::PayQuestReward(LootQuestRewardType::GoldOffering, 3, {});
    LootController::PayQuestReward(LootQuestRewardType::GoldOffering, 3, {});
    EXPECT_EQ(MainModel::totalGem(), 40);
    EXPECT_EQ(Held(ResourceType::GoldOffering), 3);
}

TEST_F(LootingTest, ASaveFromAnotherTableGainsTheMissingAreasAndIgnoresLostOnes) {
    SetSavedText("loot-area-active-data", "Area1:,,7,5,99;Area8:witch,1,9,9,9;");
    SetSavedText("loot-level-areas", "Area1:30");
    Restart();
    EXPECT_EQ(SavedText("loot-area-active-data"), "Area1:,,7,5,99;Area8:witch,1,9,9,9;Area2:,,0,0,0;");
    EXPECT_EQ(LootModel::GetAreaLevel(Area1), 2);
    EXPECT_FALSE(LootModel::CheckCharacterIsActive("witch"));
}

// A box of a looting level is owed until its display closes; the screen closing or the game ending never loses it.
TEST_F(LootingTest, ALevelBoxIsPaidOnceWhetherItsDisplayClosesOrNot) {
    std::string boxes =
        ReplaceAll(LOOTING, R"("rewardType": "Gem", "rewardAmount": 40)", R"("rewardType": "SummonBox")");
    boxes = ReplaceAll(
        boxes, R"({"level": 3, "requirementXP": 100})",
        R"({"level": 3, "requirementXP": 100, "rewardType": "LargeSummonBox"}, {"level": 4, "requirementXP": 9})");
    LootModel::Init(Table<LootConfig>(boxes));
    LootController::UpdateXPLevelLooting(200);
    EXPECT_EQ(LootModel::pendingLevelRewards(), (std::vector{1, 2}));

    // The first display closes: its box opens; a second close of the same level pays nothing more.
    int opened = 0;
    const Subscription watch = GameController::showResultBoxSummonEvent.Subscribe([&](BoxSummonType) { ++opened; });
    LootController::ClaimLevelReward(1, {});
    LootController::ClaimLevelReward(1, {});
    EXPECT_EQ(opened, 1);

    // The game ends before the second display closes: the box waits in the save for the next start.
    EXPECT_EQ(SavedText("loot-pending-level-rewards"), "2");
    LootController::PayPendingLevelRewards(false);
    EXPECT_TRUE(LootModel::pendingLevelRewards().empty());
    EXPECT_EQ(SavedText("summon-box-queue"), std::to_string(static_cast<int>(BoxSummonType::LargeSummonBox)));
    LootController::PayPendingLevelRewards(false);
    EXPECT_EQ(SavedText("summon-box-queue"), std::to_string(static_cast<int>(BoxSummonType::LargeSummonBox)));
}

}  // namespace

namespace {

class LootBoostClockTest : public HudFixture {
protected:
    void StartGame() {
        Scene::root().CreateChild("timers").Add<GameTimerManager>();
        Open(R"(<include layout="castle/hub"/>)");
        Headless::Run(0.5);
    }
};

// The looting screen writes an area's rates anew as it is upgraded with a hero at work and as the looting level rises.
TEST_F(LootBoostClockTest, TheScreenWritesTheRatesOfAnUpgradeAndOfALevel) {
    CharacterController::CollectCharacter("character-1");
    Open(R"(<include layout="castle/looting/screen"/>)");
    const LootAreaConfig& area = *LootModel::config->GetLootAreaConfig(LootAreaName::Area1);
    LootModel::UpgradeArea(LootAreaName::Area1);
    LootController::ToggleCharacter(area, "character-1");
    const auto stored = [&] {
        return std::pair{LootModel::AmountProductPerXSecondsActive(LootAreaName::Area1),
                         LootModel::AmountProductMaxStorageActive(LootAreaName::Area1)};
    };
    const auto due = [&] {
        return std::pair{LootModel::AmountProductPerXSecondsAfterCalculation(area, "character-1"),
                         LootModel::AmountProductMaxStorageAfterCalculation(area, "character-1")};
    };
    const auto before = stored();

    MainModel::UpdateResource(area.resourceTypeForUpgrade, 1e6);
    LootController::SelectArea(area, *Scene::FindByName("area-1"));
    Headless::Run(1);
    Tap("area-info/window/body/upgrade");
    ASSERT_EQ(LootModel::GetAreaLevel(LootAreaName::Area1), 2);
    EXPECT_NE(stored(), before);
    EXPECT_EQ(stored(), due());

    const auto upgraded = stored();
    LootController::UpdateXPLevelLooting(1'000'000);
    ASSERT_GT(LootModel::levelLootingCurrent(), 0);
    EXPECT_NE(stored(), upgraded);
    EXPECT_EQ(stored(), due());
}

// An upgrade writes the area's level, amounts and price, and leaves the empty avatar's beat where it was.
TEST_F(LootBoostClockTest, AnUpgradeKeepsTheEmptyAvatarBeating) {
    Open(R"(<include layout="castle/looting/screen"/>)");
    const LootAreaConfig& area = *LootModel::config->GetLootAreaConfig(LootAreaName::Area1);
    LootModel::UpgradeArea(LootAreaName::Area1);
    MainModel::UpdateResource(area.resourceTypeForUpgrade, 1e6);
    LootController::SelectArea(area, *Scene::FindByName("area-1"));
    Headless::Run(0.3);
    const float beat = At("area-info/window/body/hero/avatar").scale().x;
    ASSERT_GT(beat, 1.25f);
    Tap("area-info/window/body/upgrade");
    ASSERT_EQ(LootModel::GetAreaLevel(LootAreaName::Area1), 2);
    EXPECT_GT(At("area-info/window/body/hero/avatar").scale().x, beat);
    EXPECT_EQ(Text("area-info/window/body/upgrade/price/amount"), GameUtils::DoubleToString(area.GetCostUpgrade(3)));
}

// A tap on a locked area card reaches the card through its padlock: the padlock punches. Asking for a hero at an
// unbuilt area, through the padlock over its hero row, wobbles the upgrade button the same way each time: a shake
// without randomness, its first swing the full ten degrees.
TEST_F(LootBoostClockTest, LockedAreasAnswerATapAndTheUpgradeButtonWobblesTheSameWayEveryTime) {
    Open(R"(<include layout="castle/looting/screen"/>)");
    ASSERT_TRUE(Shown("area-2/lock"));
    Node& padlock = At("area-2/lock");
    Press("area-2/body");
    Headless::Step();
    Release();
    float punched = 1;
    for (int frame = 0; frame < 10; ++frame) {
        Headless::Step();
        punched = std::max(punched, padlock.scale().x);
    }
    EXPECT_GT(punched, 1.02f);
    Headless::Run(0.5);
    EXPECT_FLOAT_EQ(padlock.scale().x, 1);

    const LootAreaConfig& area = *LootModel::config->GetLootAreaConfig(LootAreaName::Area1);
    ASSERT_EQ(LootModel::GetAreaLevel(LootAreaName::Area1), 0);
    LootController::SelectArea(area, *Scene::FindByName("area-1"));
    Headless::Run(1);
    Node& button = At("area-info/window/body/upgrade");
    const auto wobble = [&] {
        Tap("area-info/window/body/hero/avatar");
        std::vector<float> turns;
        for (int frame = 0; frame < 70; ++frame) {
            Headless::Step();
            turns.push_back(button.rotation());
        }
        return turns;
    };
    const std::vector<float> first = wobble();
    const std::vector<float> second = wobble();
    ASSERT_EQ(first.size(), second.size());
    float widest = 0;
    for (size_t frame = 0; frame < first.size(); ++frame) {
        EXPECT_NEAR(first[frame], second[frame], 1e-3f) << "frame " << frame;
        widest = std::max(widest, std::abs(first[frame]));
    }
    EXPECT_GT(widest, 9.0f);
    EXPECT_LE(widest, 10.01f);
    EXPECT_FLOAT_EQ(first.back(), 0);

    // Closed in mid-wobble, the panel opens again with its button upright.
    Tap("area-info/window/body/hero/avatar");
    Headless::Step();
    LootController::ClosePopupAreaInfo();
    Headless::Run(1.5);
    LootController::SelectArea(area, *Scene::FindByName("area-1"));
    Headless::Run(0.5);
    EXPECT_FLOAT_EQ(button.rotation(), 0);
}

// The first pack granted while its offer is open: the offer shrinks away as a closed one does, and the second pack's
// offer springs up in its place.
TEST_F(LootBoostClockTest, TheFirstPackGrantedShrinksItsOfferAwayAndOpensTheSecond) {
    Open(R"(<include layout="castle/looting/screen"/>)");
    Tap("loot/panel/body/footer/pack");
    Headless::Run(0.5);
    ASSERT_TRUE(Shown("pack-1"));
    ASSERT_FALSE(Shown("pack-2"));

    IAPManager::UpdateOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_1);
    IAPManager::purchaseResultEvent.Raise(IAPManager::PRODUCT_LOOT_BONUS_1, true);
    Headless::Step();
    EXPECT_TRUE(Shown("pack-2"));
    float smallest = 1;
    int frames = 0;
    for (; frames < 60 && Shown("pack-1"); ++frames) {
        smallest = std::min(smallest, At("pack-1/window").scale().x);
        Headless::Step();
    }
    EXPECT_GT(frames, 3);
    EXPECT_LT(smallest, 0.5f);

    Headless::Run(0.5);
    EXPECT_FALSE(Shown("pack-1"));
    EXPECT_TRUE(Shown("pack-2"));
    EXPECT_FLOAT_EQ(At("pack-2/window").scale().x, 1);
}

// An hour's boost bought just before a trip of the clock has the rest of its hour left after it, and no more; three
// days forward and back end it, as three days away would.
TEST_F(LootBoostClockTest, ABoostHasNoMoreLeftAfterAClockTripThanWasBought) {
    const auto reopen = [this](double away) {
        Application::quitEvent.Raise();
        Restart(away);
        StartGame();
    };
    for (ClockTrip trip : CLOCK_TRIPS) {
        SCOPED_TRACE(NameOf(trip));
        ::Restart::ResetEverything();
        Platform::Install(Platform::InMemory());
        Clock::Fix(StartTime());
        Restart();
        StartGame();
        const double bought = Clock::Now().epochSeconds();
        LootController::UpdateTimeBoostEnd(3600);
        Headless::Run(0.1);
        ASSERT_EQ(LootModel::timeBoostRemaining, 3600);

        Take(trip, reopen);
        Headless::Run(0.1);
        if (trip == ClockTrip::ForwardAndBack) {
            EXPECT_EQ(LootModel::timeBoostRemaining, 0);
        } else {
            // The clock is right again, so it tells the real time since the boost was bought.
            EXPECT_NEAR(LootModel::timeBoostRemaining, 3600 - (Clock::Now().epochSeconds() - bought), 1.5);
        }
    }
}

}  // namespace

namespace {

// Cycles played under a boost leave the area's start at the moment they end, so the absence that follows counts from
// there: 25 minutes under an hour's boost pay 50 cycles whenever the player quits.
TEST_F(LootBoostClockTest, PlayUnderABoostTakesNothingFromTheAbsenceThatFollows) {
    constexpr double SPAN = 1500;
    for (const double played : {63.0, 603.0, 1203.0}) {
        SCOPED_TRACE(played);
        ::Restart::ResetEverything();
        Platform::Install(Platform::InMemory());
        Clock::Fix(StartTime());
        Restart();
        SetSavedText("character-levels", "character-1:5");
        SetSavedText("loot-level-areas", "Area1:1");
        SetSavedText("loot-area-active-data",
                     fmt::format("Area1:character-1,{:.0f},0,7,909", Clock::Now().epochSeconds()));
        Restart();
        StartGame();
        LootController::UpdateTimeBoostEnd(3600);
        Headless::Run(played);

        Application::quitEvent.Raise();
        Restart(SPAN - played);
        EXPECT_NEAR(LootModel::GetStorageCurrent(Area1), 2 * SPAN / 60 * 7, 7);
    }
}

// The hub's cycle that fills an area's store is followed by one more, whose experience counts, before the notice that
// the store is full; a store damaged below nothing fills again from none.
TEST_F(LootBoostClockTest, AnAreaThatFillsRunsOneMoreCycleBeforeItsNotice) {
    const auto work = [this](int storage) {
        SetSavedText("character-levels", "character-1:5");
        SetSavedText("loot-level-areas", "Area1:1");
        SetSavedText("loot-area-active-data",
                     fmt::format("Area1:character-1,{:.0f},{},7,99", Clock::Now().epochSeconds(), storage));
        Restart();
        StartGame();
    };
    work(-50);
    Headless::Run(60);
    EXPECT_EQ(LootModel::GetStorageCurrent(Area1), 0);

    work(95);
    int notices = 0;
    const Subscription full = LootController::fullStorageEvent.Subscribe([&notices] { ++notices; });
    const int xp = LootModel::GetXpCollectedInArea(Area1);
    Headless::Run(60);
    const int cycle = LootModel::GetXpCollectedInArea(Area1) - xp;
    ASSERT_GT(cycle, 0);
    EXPECT_EQ(LootModel::GetStorageCurrent(Area1), 99);
    EXPECT_EQ(notices, 0);
    for (const double seconds : {60, 120}) {
        Headless::Run(seconds);
        EXPECT_EQ(LootModel::GetStorageCurrent(Area1), 99);
        EXPECT_EQ(LootModel::GetXpCollectedInArea(Area1), xp + 2 * cycle);
        EXPECT_EQ(notices, 1);
    }
}

// Under the boost each cycle of the hub follows the last at twice the speed from its first frame on: a hundred cycles
// of a minute take fifty minutes, with no frame at the unboosted speed between two of them.
TEST_F(LootBoostClockTest, BoostedCyclesFollowOneAnotherAtTwiceTheSpeed) {
    SetSavedText("character-levels", "character-1:5");
    SetSavedText("loot-level-areas", "Area1:1");
    SetSavedText("loot-area-active-data", fmt::format("Area1:character-1,{:.0f},0,7,909", Clock::Now().epochSeconds()));
    Restart();
    StartGame();
    LootController::UpdateTimeBoostEnd(3600);
    // The first cycle ran its first half second before the boost.
    Headless::Run(100 * 30 - 0.25 + 0.2);
    EXPECT_EQ(LootModel::GetStorageCurrent(Area1), 100 * 7);
}

// A kill while the clock is back stamps no last play; the next start, with the clock still back, takes the moment of
// the last save instead, and finds no more of the boost than was bought.
TEST_F(LootBoostClockTest, AKillWhileTheClockIsBackLeavesNoMoreOfTheBoostThanWasBought) {
    StartGame();
    const double bought = Clock::Now().epochSeconds();
    LootController::UpdateTimeBoostEnd(3600);
    Headless::Run(0.1);
    Headless::Away(-3600);
    Headless::Run(60);
    // A grant with the clock back goes to the device with its frame.
    save().SetValue("coins-earned-while-back", 1);
    save().SaveAtEndOfFrame();
    Headless::Run(0.1);
    Kill();
    StartGame();
    Headless::Run(30);
    // Still back: 90 s of the hour have passed.
    EXPECT_LE(LootModel::timeBoostRemaining, 3600 - 90 + 1.5);
    Headless::Away(3600);
    Headless::Run(0.1);
    EXPECT_NEAR(LootModel::timeBoostRemaining, 3600 - (Clock::Now().epochSeconds() - bought), 1.5);
}

}  // namespace
