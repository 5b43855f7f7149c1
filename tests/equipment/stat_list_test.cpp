/*
 * Drives the main stats list through simulated presses and time, and checks the levels bought, the
 * coins left and what the rows show. Each test sets levels, coins or quests in the shared static
 * models first and then opens the layout. From there, taps and GameController calls change the
 * models and the rows follow. Time passes only through the headless helpers, so the expected
 * numbers depend on the exact seconds given.
 */
#include "core/scene/game_extension.h"
#include "engine/ui/guide.h"
#include "equipment/main_stats/main_stats.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_tap.h"
#include "services/remote_config.h"
#include "support/hud_fixture.h"

namespace {

class StatListTest : public HudFixture {
protected:
    void OpenList() { Open(R"(<node size="1080 668"><include layout="equipment/main-stats/list"/></node>)"); }

    // Every level costs 10.
    static void SetLevels(PlayerStats stat, size_t count) {
        // Levels start at 0 and the last entry is the top, so a count of 4 leaves three levels to
        // buy and a count of 1 leaves none.
        ConfigLoader::instance().mainStatsConfig->GetStatsConfigByType(stat).statsConfig.values.assign(count, {1, 10});
    }
    static int Level(PlayerStats stat) { return MainModel::mainCharacterStatsLevel().Get(stat); }
};

TEST_F(StatListTest, AHoldBuysGrowingBatchesNeverOverdrawsAndSavesAtItsEnd) {
    RemoteConfig::timeChangeUpgradeStep = 0.5f;
    SetLevels(PlayerStats::ATK, 1000);
    MainModel::UpdateTotalCoin(405);
    OpenList();
    Hold("ATK/enhance", 0.9);
    // Released before the repeat starts at 1 s, the hold has bought only the level of its press.
    EXPECT_EQ(Level(PlayerStats::ATK), 1);

    // One at the press, ten single ones from 1 s on, then ten pairs.
    Press("ATK/enhance");
    Headless::Run(1.99);
    // 1 from the first hold, 1 from this press, 10 singles and 10 pairs make 32, which leaves 405
    // - 320 = 85 coins.
    EXPECT_EQ(Level(PlayerStats::ATK), 32);
    EXPECT_FALSE(MainModel::canSaveCoinAndStatsLevel);

    Headless::Run(1);
    // The 85 coins pay for 8 more levels, with 5 left over. No release is sent: running out of
    // coins ends the hold and allows the save.
    EXPECT_EQ(Level(PlayerStats::ATK), 40);
    EXPECT_EQ(MainModel::totalCoin(), 5);
    EXPECT_TRUE(MainModel::canSaveCoinAndStatsLevel);
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough coins"});
    EXPECT_EQ(At("ATK/enhance").Get<Image>()->sprite(), "ui/button-grey");
    // The price that cannot be paid is pure red.
    EXPECT_EQ(At("ATK/enhance/price").Get<Label>()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(StatListTest, TheTopLevelEndsTheHoldAndSendsTheRowToTheEnd) {
    SetLevels(PlayerStats::ATK, 4);
    SetLevels(PlayerStats::HP, 1);
    MainModel::UpdateTotalCoin(1000);
    OpenList();
    EXPECT_EQ(At("HP").siblingIndex(), 9);

    Hold("ATK/enhance", 3);
    EXPECT_EQ(MainModel::totalCoin(), 970);
    // ATK takes the last place from HP, which had reached its top earlier.
    EXPECT_EQ(At("ATK").siblingIndex(), 9);
    EXPECT_TRUE(Shown("ATK/max-level-button") && MainModel::canSaveCoinAndStatsLevel);
}

TEST_F(StatListTest, ARowOpensAtTheShownLevelAndAQuestUncoversOnlyOpenRows) {
    RemoteConfig::disableAllStatQuest2 = true;
    MainModel::UpdateStatsLevel(PlayerStats::ASPD, 18);
    OpenList();
    // The shown level is one above the stored one: 18 reads as 19, and the single upgrade below
    // brings it to the 20 asked for.
    EXPECT_EQ(Text("DoubleShot/unlock-text"), "Unlocks at Attack Speed Lv 20");
    GameController::UpgradeMainStats(PlayerStats::ASPD);
    EXPECT_FALSE(Shown("DoubleShot/lock"));

    // A tap on the cover is refused as a press on a locked row: short of coins, it says so.
    MainModel::UpdateTotalCoin(-MainModel::totalCoin());
    Tap("HP/lock");
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough coins"});
    // The cover must outlast the first quest and go with the second.
    for (const int quests : {1, 2}) {
        EXPECT_TRUE(Shown("HP/lock"));
        QuestModel::SetQuestCompleted(quests);
        GameController::QuestCompleted();
    }
    EXPECT_FALSE(Shown("HP/lock"));
    EXPECT_TRUE(Shown("TripleShot/lock"));
}

TEST_F(StatListTest, ItScrollsToARowPointsAtItAndTellsTheTutorialOnce) {
    MainModel::UpdateTotalCoin(1000);
    OpenList();
    Node& button = At("CriticalHitDamage/enhance");
    int steps = 0;
    GameController::AddActionButtonTutorial(TutorialTap::InstanceId(button), [&] { ++steps; });
    Tap("ATK/enhance");
    EXPECT_EQ(steps, 0);

    GameController::SnapElementEnhance(5, true);
    Headless::Run(1);
    EXPECT_TRUE(RectTransformExtension::FullyContains(At("list"), button));
    EXPECT_TRUE(Shown("CriticalHitDamage/hand-tutorial"));
    Tap("CriticalHitDamage/enhance");
    Tap("CriticalHitDamage/enhance");
    // The step is bound to this one button and used up by its first tap, so neither the ATK tap
    // nor the second tap here counts.
    EXPECT_EQ(steps, 1);
    Headless::Run(2);
    EXPECT_FALSE(Shown("hand-tutorial"));
}

// The list's own hand comes for its two seconds even where a tutorial's hand points already.
TEST_F(StatListTest, ItsHandShowsBesideATutorialHand) {
    Open(R"(<node size="1080 668"><include layout="equipment/main-stats/list"/>
              <node name="home"><node name="guide" component="GuideHand" active="false"/></node></node>)");
    Node& button = At("ATK/enhance");
    At("guide").Get<GuideHand>()->PointAt(button);
    Headless::Run(0.1);

    GameController::SnapElementEnhance(0, true);
    Headless::Run(1);
    EXPECT_TRUE(Shown("ATK/enhance/hand-tutorial"));
    // 2.1 s after the snap, just past the hand's two seconds.
    Headless::Run(1.1);
    EXPECT_FALSE(Shown("hand-tutorial"));
}

}  // namespace
