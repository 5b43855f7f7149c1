#include <fmt/format.h>

#include "core/main_model.h"
#include "engine/app/headless.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "quests/main/quest_model.h"
#include "rewards/blessing/blessing_controller.h"
#include "rewards/blessing/blessing_model.h"
#include "services/remote_config.h"
#include "services/system_controller.h"
#include "support/hud_fixture.h"

namespace {

float Booked(PlayerStats stat) {
    return MainModel::allBonusStats(StatsSource::Blessing)[stat];
}

class BlessingTest : public HudFixture {
protected:
    void OpenButton() {
        QuestModel::totalQuestCompleted.Set(20);
        Open(R"(<include layout="rewards/blessing-button"/>)");
    }
};

TEST_F(BlessingTest, TwoActivationsMakeALevelUpToThirty) {
    const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {57, 28}, {58, 29}, {90, 29}};
    for (const auto& [counter, level] : cases) {
        BlessingModel::m_blessingAdCounter.Set({{0, counter}, {1, 0}, {2, 0}});
        EXPECT_EQ(BlessingModel::GetBlessingLevel(BlessingType::Plutus), level) << counter;
    }
}

TEST_F(BlessingTest, ARunBooksItsBonusAndHandsItBackAtTheEnd) {
    OpenButton();
    BlessingController::ClaimFreeBlessing(2);
    BlessingController::ClaimFreeBlessing(2);  // once per type
    EXPECT_EQ(BlessingModel::m_freeBlessingClaimed().size(), 1U);
    EXPECT_FLOAT_EQ(Booked(PlayerStats::SkillCooldown), -BlessingModel::CurrentValue(BlessingType::Hermes));
    EXPECT_EQ(BlessingModel::Timer(BlessingType::Hermes), 900);
    EXPECT_EQ(BlessingModel::AdCounter(BlessingType::Hermes), 0) << "a free run counts no level";
    Headless::Run(901);
    EXPECT_EQ(BlessingModel::Timer(BlessingType::Hermes), 0);
    EXPECT_FLOAT_EQ(Booked(PlayerStats::SkillCooldown), 0);
}

TEST_F(BlessingTest, TheAutomaticBlessingsStartWhatIsIdleAndRenewAtTheEnd) {
    OpenButton();
    BlessingController::UpdateBlessingAd(0, 1);  // Plutus runs by a video
    Headless::Run(100);
    const int watched = MainModel::rewardedAdWatched();
    BlessingController::AutoBlessing();
    EXPECT_EQ(MainModel::rewardedAdWatched(), watched + 2) << "only the idle two start, each counted as a video";
    EXPECT_EQ(BlessingModel::Timer(BlessingType::Plutus), 800);
    EXPECT_EQ(BlessingModel::Timer(BlessingType::Hercules), 900);

    // Plutus ends and starts again at once, at the level its second activation reached.
    Headless::Run(800.5);
    EXPECT_EQ(BlessingModel::AdCounter(BlessingType::Plutus), 2);
    EXPECT_GT(BlessingModel::Timer(BlessingType::Plutus), 895);
    EXPECT_FLOAT_EQ(Booked(PlayerStats::GoldBonus), BlessingModel::CurrentValue(BlessingType::Plutus));
}

TEST_F(BlessingTest, LifetimeVideosRaiseTheVipLevelAndItsBonus) {
    OpenButton();
    // The conditions of the shipped rows: 3 videos to VIP 1, 5 more to VIP 2.
    for (int video = 0; video < 8; ++video) GameController::RewardedAdWatched();
    EXPECT_EQ(BlessingModel::vipLevel(), 2);
    EXPECT_EQ(BlessingModel::VIPProgress(), 0);
    EXPECT_FLOAT_EQ(Booked(PlayerStats::ATK), BlessingModel::GetVIPAttackByLevel(2));
    EXPECT_FLOAT_EQ(Booked(PlayerStats::HP), BlessingModel::GetVIPHPByLevel(2));

    // At the top level every video still checks row 10, met here, and finds no level to gain.
    SetSavedText(BlessingConstant::KEY_BLESSING_VIP_LEVEL, "10");
    int levelUps = 0;
    auto listening = BlessingController::levelUpVIPEvent.Subscribe([&] { ++levelUps; });
    for (int video = 0; video < 300; ++video) GameController::RewardedAdWatched();
    listening.End();
    EXPECT_EQ(SavedText(BlessingConstant::KEY_BLESSING_VIP_LEVEL), "10");
    EXPECT_EQ(levelUps, 0);
    EXPECT_FLOAT_EQ(Booked(PlayerStats::ATK), BlessingModel::GetVIPAttackByLevel(2));
}

// A save pulled from the cloud while the game runs, lacking two types, is read before the restart fills them in.
TEST_F(BlessingTest, APulledSaveLackingATypeReadsItIdle) {
    OpenButton();
    SetSavedText(BlessingConstant::KEY_BLESSING_LEVELS, "0:3");
    SetSavedText(BlessingConstant::KEY_BLESSING_TIMERS, "0:40");
    EXPECT_EQ(BlessingModel::GetBlessingLevel(BlessingType::Hercules), 0);
    EXPECT_FALSE(BlessingModel::BlessingActivating(BlessingType::Hermes));
    BlessingController::UpdateBlessingAd(1, 1);
    EXPECT_EQ(BlessingModel::AdCounter(BlessingType::Hercules), 1);
    EXPECT_EQ(BlessingModel::Timer(BlessingType::Hercules), 900);
}

// A damaged level reads as the nearest level there is: the card shows it, and the next videos level up from there.
TEST_F(BlessingTest, ADamagedVipLevelReadsClampedAndLevelsUpFromThere) {
    OpenButton();
    for (const auto& [text, level] : {std::pair{"-7", 0}, {"2147483647", 10}, {"-2147483648", 0}}) {
        SetSavedText(BlessingConstant::KEY_BLESSING_VIP_LEVEL, text);
        EXPECT_EQ(BlessingModel::vipLevel(), level) << text;
        EXPECT_EQ(BlessingModel::VIPNeed(), BlessingModel::config->GetBlessingVIPData(level).nextLevelCondition);
    }
    SetSavedText(BlessingConstant::KEY_BLESSING_VIP_LEVEL, "-7");
    for (int video = 0; video < 3; ++video) GameController::RewardedAdWatched();
    EXPECT_EQ(SavedText(BlessingConstant::KEY_BLESSING_VIP_LEVEL), "1");
    EXPECT_FLOAT_EQ(Booked(PlayerStats::ATK),
                    BlessingModel::GetVIPAttackByLevel(1) - BlessingModel::GetVIPAttackByLevel(0));
}

// With the remote switch on, time away counts down the blessings; one that ran out ends a second after the start.
// Years away end it the same way, and a last play in the future (the clock set back) adds nothing. A damaged last play
// time gives way to the moment of the last save.
TEST_F(BlessingTest, TimeAwayCountsDownTheBlessingsWhenSwitchedOn) {
    struct Case {
        int left;
        double away;
        int after;
        const char* lastPlay = nullptr;  // damaged
    };
    const std::vector<Case> cases{{100, 30, 71},          {100, 500, 1},       {2, 500, 2},
                                  {100, 0, 101},          {100, 1e10, 1},      {100, 2147483648.0, 1},
                                  {100, 30, 71, ""},      {100, 30, 71, "-7"}, {100, 30, 71, "garbled"},
                                  {100, 30, 71, "1e308"}, {100, -30, 101},     {100, -1e10, 101}};
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", test.left, test.away, test.lastPlay ? test.lastPlay : ""));
        BlessingModel::m_blessingTimers.Set({{0, test.left}, {1, 0}, {2, 0}});
        // As the timers stamp it at a quit.
        MainModel::tickLastPlaying.Set(Clock::Latest().ticks());
        if (test.lastPlay) SetSavedText(MainModel::tickLastPlaying.key(), test.lastPlay);
        Restart(test.away);
        RemoteConfig::changeBlessingTimeCalculation = true;
        OpenButton();
        // The button's own countdown has not ticked yet; the last save may come a frame after the last play.
        EXPECT_NEAR(BlessingModel::Timer(BlessingType::Plutus), test.after, 1);
    }
    RemoteConfig::changeBlessingTimeCalculation = false;
}

// A video's counter bar: the first of a level's two stays at half, the second fills the bar and empties it for the
// next level.
TEST_F(BlessingTest, AVideoTweensTheCounterFromWhereItShows) {
    BlessingModel::m_blessingAdCounter.Set({{0, 4}, {1, 0}, {2, 0}});
    Open(R"(<include layout="rewards/blessing"/>)");
    Image& fill = *At("cell-plutus/counter/fill").Get<Image>();
    EXPECT_FLOAT_EQ(fill.fill(), 0);

    BlessingController::UpdateBlessingAd(0, 1);
    for (int tick = 0; tick < 3; ++tick) {
        Headless::Run(0.2);
        EXPECT_FLOAT_EQ(fill.fill(), 0.5f) << tick;
    }

    BlessingController::UpdateBlessingAd(0, 1);
    Headless::Run(0.25);
    EXPECT_GT(fill.fill(), 0.1f);
    EXPECT_LT(fill.fill(), 1);
    Headless::Run(0.4);
    EXPECT_FLOAT_EQ(fill.fill(), 0);
}

// The video button's caption names the video while ads are shown, and only the receiving once they are removed.
TEST_F(BlessingTest, TheVideoButtonSaysVideoOnlyWhileAdsShow) {
    BlessingModel::ClaimFreeBlessing(static_cast<int>(BlessingType::Plutus));
    Open(R"(<include layout="rewards/blessing"/>)");
    Node& popup = At("blessing");
    for (const bool removed : {false, true}) {
        MainModel::removeAdForever.Set(removed);
        popup.Hide();
        popup.Show();
        ASSERT_TRUE(Shown("cell-plutus/receive")) << removed;
        const std::string& expected =
            removed ? BlessingModel::config->receiveLocaleKey : BlessingModel::config->receiveAdLocaleKey;
        EXPECT_EQ(At("cell-plutus/receive/label").Get<Label>()->key(), expected) << removed;
    }
}

// The popup follows the VIP level and the videos only while it is shown; each showing listens once.
TEST_F(BlessingTest, ThePopupListensOnlyWhileShown) {
    Open(R"(<include layout="rewards/blessing"/>)");
    Node& popup = At("blessing");
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_FALSE(BlessingController::levelUpVIPEvent.empty()) << showing;
        EXPECT_FALSE(GameController::rewardedAdWatchedEvent.empty()) << showing;
        popup.Hide();
        EXPECT_TRUE(BlessingController::levelUpVIPEvent.empty()) << showing;
        EXPECT_TRUE(GameController::rewardedAdWatchedEvent.empty()) << showing;
        popup.Show();
    }
}

// A running blessing's glow turns about the middle of its icon, however long it has turned.
TEST_F(BlessingTest, TheGlowOfARunningBlessingTurnsAboutItsIcon) {
    BlessingModel::UpdateBlessingTimer(static_cast<int>(BlessingType::Plutus), 900);
    Open(R"(<include layout="rewards/blessing"/>)");
    for (int step = 0; step < 4; ++step) {
        Headless::Run(1.5);
        ASSERT_TRUE(Shown("cell-plutus/glow"));
        const Vec2 glow = At("cell-plutus/glow").worldRect().center();
        const Vec2 icon = At("cell-plutus/icon").worldRect().center();
        EXPECT_NEAR(glow.x, icon.x, 1) << step;
        EXPECT_NEAR(glow.y, icon.y, 1) << step;
    }
}

// The seasonal decoration springs in beside the VIP well, where nothing covers it, and goes when the popup closes.
TEST_F(BlessingTest, TheSeasonalLanternsShowClearOfTheVipWell) {
    RemoteConfig::ramadanDecor = true;
    Open(R"(<include layout="rewards/blessing"/>)");
    Headless::Run(0.5);
    ASSERT_TRUE(Shown("decor"));
    EXPECT_FLOAT_EQ(At("decor").scale().x, 1);
    const Rect well = At("vip").worldRect();
    for (const auto& lantern : At("decor").children())
        EXPECT_FALSE(lantern->worldRect().Overlaps(well)) << "the well, drawn later, would hide it";
    Tap("panel/close");
    Headless::Run(0.5);
    EXPECT_FALSE(At("decor").active());
    RemoteConfig::ramadanDecor = false;
}

}  // namespace

// A video watched to its end pays its blessing even when the popup that asked for it is gone by then.
TEST_F(BlessingTest, AWatchedVideoPaysItsBlessingAfterThePopupWent) {
    Open(R"(<include layout="services/services"/>)");
    SystemController::InitAds();
    Headless::Run(0.2);
    BlessingModel::ClaimFreeBlessing(static_cast<int>(BlessingType::Hercules));
    Open(R"(<include layout="rewards/blessing"/>)");
    Tap("cell-hercules/receive");
    Headless::Run(1);
    EXPECT_EQ(BlessingModel::AdCounter(BlessingType::Hercules), 0) << "the video runs";
    At("blessing").Destroy();
    Headless::Run(3);
    EXPECT_EQ(BlessingModel::AdCounter(BlessingType::Hercules), 1);
}
