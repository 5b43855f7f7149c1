#include <string>

#include "core/main_model.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/input_field.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "rewards/invite_friend/invite_friend_model.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

using CodeStatus = InviteFriendController::CodeStatus;

class InviteFriendTest : public BootedGameFixture {
protected:
    void Configure() override {
        InviteFriendModel::Init(Table<InviteFriendConfig>(R"({
            "inviteFriendDatas": [
                {"indexRef": 1, "rewardType": "Gem", "rewardAmount": 300},
                {"indexRef": 2, "rewardType": "BossRushTicket", "rewardAmount": 3}],
            "rewardDatas": [
                {"name": "RESOURCE_GEM", "rewardType": "Gem", "icon": "resources/gem"},
                {"name": "RESOURCE_BOSS_RUSH_TICKET", "rewardType": "BossRushTicket",
                 "icon": "resources/boss-rush-ticket"},
                {"name": "RESOURCE_IDLE_GOLD", "rewardType": "IdleGold", "icon": "resources/idle-gold"},
                {"name": "RESOURCE_REMOVE_ADS", "rewardType": "RemoveAds", "icon": "rewards/remove-ads"},
                {"name": "RESOURCE_LARGE_SUMMON_BOX", "rewardType": "LargeSummonBox",
                 "icon": "rewards/large-summon-box"},
                {"name": "RESOURCE_GEM", "rewardType": "None", "icon": "resources/gem"}]})"));
    }

    static const Preferences& prefs() { return *Platform::Get().preferences; }
};

// Nothing checks a code: any text that is not empty pays, even the player's own, and only once.
TEST_F(InviteFriendTest, AnyCodeThatIsNotEmptyPaysOnce) {
    MainModel::canSaveCoinAndStatsLevel = true;
    const std::string own = InviteFriendModel::myCode();
    ASSERT_EQ(own.size(), 8u);
    // The gems are in and shown before the code is marked as taken.
    std::string shown;
    Subscription display = InviteFriendController::displayRewardEvent.Subscribe(
        [&](const SpriteName&, const std::string& text) { shown = text; });
    double gemsWhenMarked = -1;
    std::string shownWhenMarked;
    Subscription marked = InviteFriendController::updateEnterCodeEvent.Subscribe([&] {
        gemsWhenMarked = MainModel::totalGem();
        shownWhenMarked = shown;
    });

    const struct {
        std::string text;
        CodeStatus status;
    } tries[] = {{"", CodeStatus::Empty},
                 {" " + own, CodeStatus::Paid},
                 {"FRIEND42", CodeStatus::AlreadyEntered},
                 {"", CodeStatus::Empty}};
    for (const auto& attempt : tries) {
        EXPECT_EQ(InviteFriendController::EnterCode(attempt.text), attempt.status) << attempt.text;
    }
    EXPECT_EQ(MainModel::totalGem(), 1000);
    EXPECT_EQ(gemsWhenMarked, 1000);
    EXPECT_EQ(shownWhenMarked, "x1000");
    display.End();
    marked.End();

    Restart();
    EXPECT_EQ(InviteFriendModel::myCode(), own);
    EXPECT_EQ(InviteFriendController::EnterCode("FRIEND42"), CodeStatus::AlreadyEntered);
    EXPECT_EQ(MainModel::totalGem(), 1000);
    // The device keeps these, not the save that is mirrored to the cloud.
    EXPECT_EQ(prefs().GetString("invite-friend-code"), own);
    EXPECT_EQ(prefs().GetInt("invite-friend-enter-code-status"), 1);
    for (const auto& [key, value] : prefs().values())
        EXPECT_EQ(key.find("cloud-save-invite"), std::string::npos) << key;
}

TEST_F(InviteFriendTest, MilestonesPayOnceWhenReachedAndTheCountStopsAtTheLast) {
    MainModel::canSaveCoinAndStatsLevel = true;
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(1));
    for (int i = 0; i < 5; ++i) InviteFriendController::UpdateCurrentRefs();
    EXPECT_EQ(InviteFriendModel::currentRefs(), 2);

    EXPECT_TRUE(InviteFriendController::ClaimMilestone(1));
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(1));
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(7));
    Restart();
    EXPECT_TRUE(InviteFriendModel::IsRefClaimed(1));
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(1));
    EXPECT_TRUE(InviteFriendController::ClaimMilestone(2));
    EXPECT_EQ(MainModel::totalGem(), 300);
    EXPECT_EQ(MainModel::GetResource(ResourceType::BossRushTicket), 3);
    EXPECT_EQ(prefs().GetString("invite-friend-claimed"), "1,2");
    EXPECT_EQ(prefs().GetInt("invite-friend-current-ref"), 2);
}

class InviteFriendFromNothingTest : public InviteFriendTest {
protected:
    void Configure() override {
        InviteFriendModel::Init(Table<InviteFriendConfig>(R"({
            "inviteFriendDatas": [
                {"indexRef": 0, "rewardType": "Gem", "rewardAmount": 300},
                {"indexRef": -2, "rewardType": "Gem", "rewardAmount": 50}],
            "rewardDatas": [{"name": "RESOURCE_GEM", "rewardType": "Gem", "icon": "resources/gem"}]})"));
    }
};

// A milestone at a count of 0 or below is reached before any friend comes, and pays once like the others.
TEST_F(InviteFriendFromNothingTest, AMilestoneAtNoReferralsIsReachedFromTheStart) {
    MainModel::canSaveCoinAndStatsLevel = true;
    EXPECT_TRUE(InviteFriendController::ClaimMilestone(0));
    EXPECT_TRUE(InviteFriendController::ClaimMilestone(-2));
    Restart();
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(0));
    EXPECT_FALSE(InviteFriendController::ClaimMilestone(-2));
    EXPECT_EQ(MainModel::totalGem(), 350);
}

TEST_F(InviteFriendTest, TheShippedTrackPaysIdleHoursAndAdFreeTimeByTheHour) {
    const InviteFriendData idle{.indexRef = 3, .rewardType = InviteFriendRewardType::IdleGold, .rewardAmount = 2};
    const InviteFriendData adFree{.indexRef = 9, .rewardType = InviteFriendRewardType::RemoveAds, .rewardAmount = 24};
    const double adFreeBefore = MainModel::removeAdRemainTime();
    InviteFriendController::PayMilestone(adFree);
    EXPECT_EQ(MainModel::removeAdRemainTime() - adFreeBefore, 86400);
    const double gemsBefore = MainModel::totalGem();
    InviteFriendController::PayMilestone({.indexRef = 1});
    EXPECT_EQ(MainModel::totalGem(), gemsBefore);

    MainModel::canSaveCoinAndStatsLevel = true;
    MainModel::totalStats[PlayerStats::AbsenceReward] = 50;
    const double before = MainModel::totalCoin();
    InviteFriendController::PayMilestone(idle);
    EXPECT_EQ(MainModel::totalCoin() - before,
              RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage()) * 120 * 1.5);
}

// Each pay shows its reward's icon with the value text of its kind: none where the box or nothing is paid.
TEST_F(InviteFriendTest, APaidMilestoneShowsItsIconAndValueText) {
    using Type = InviteFriendRewardType;
    const struct {
        Type type;
        int amount;
        const char* icon;
        const char* text;
    } cases[] = {{Type::Gem, 300, "resources/gem", "x300"},
                 {Type::BossRushTicket, 3, "resources/boss-rush-ticket", "x3"},
                 {Type::IdleGold, 2, "resources/idle-gold", "2 h"},
                 {Type::RemoveAds, 24, "rewards/remove-ads", "24 h"},
                 {Type::LargeSummonBox, 1, "rewards/large-summon-box", ""},
                 {Type::None, 4, "resources/gem", ""}};
    for (const auto& paid : cases) {
        std::string icon = "none";
        std::string text = "none";
        Subscription display = InviteFriendController::displayRewardEvent.Subscribe(
            [&](const SpriteName& shownIcon, const std::string& shownText) {
                icon = std::string(shownIcon);
                text = shownText;
            });
        InviteFriendController::PayMilestone({.indexRef = 1, .rewardType = paid.type, .rewardAmount = paid.amount});
        EXPECT_EQ(icon, paid.icon) << NameOf(paid.type);
        EXPECT_EQ(text, paid.text) << NameOf(paid.type);
        display.End();
    }
}

// Paid while the save gate is shut (the second after a wave's end), the idle gold is on the device with its frame.
TEST_F(InviteFriendTest, IdleGoldIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    const InviteFriendData idle{.indexRef = 3, .rewardType = InviteFriendRewardType::IdleGold, .rewardAmount = 2};
    MainModel::canSaveCoinAndStatsLevel = false;
    const double before = MainModel::totalCoin();
    InviteFriendController::PayMilestone(idle);
    const double paid = MainModel::totalCoin() - before;
    ASSERT_GT(paid, 0);
    Headless::Step();
    Kill();
    EXPECT_DOUBLE_EQ(MainModel::totalCoin(), before + paid);
}

// The shipped screen: a milestone's reward icon, the hero panel's rank badge and the reward display's icon at their
// pictures' own sizes, the hero's owned effects each with its unlock level and in colour though the hero is not
// owned, and the code's panel still open over the screen once its gems are shown and taken away.
class InviteFriendScreenTest : public HudFixture {};

TEST_F(InviteFriendScreenTest, TheBadgeAndTheRewardKeepTheirOwnSizesAndTheCodesPanelStaysOpen) {
    Open(R"(<include layout="rewards/invite-friend"/>)");
    const Node& reward = At("invite-cell/animated/frame/icon");
    EXPECT_EQ(reward.size(), reward.Get<Image>()->nativeSize());
    Tap("invite-cell-special/animated");
    Headless::Run(0.5);
    ASSERT_TRUE(Shown("info-hero/panel"));
    const Node& badge = At("info-hero/rarity");
    EXPECT_EQ(badge.size(), badge.Get<Image>()->nativeSize());
    const Character& hero = *CharacterModel::characterConfig->GetCharacter("character-5");
    ASSERT_FALSE(CharacterModel::IsCharacterCollected(hero.characterID));
    const std::string effect = "info-hero/effects/owned-effect";
    EXPECT_EQ(Text(effect + "/level-unlock-text"), "Lv " + std::to_string(hero.GetOwnedEffect(0)->levelUnlock));
    EXPECT_FALSE(At(effect + "/frame").Get<Image>()->grey());
    EXPECT_FALSE(At(effect + "/stats-icon").Get<Image>()->grey());
    Tap("info-hero/sheet/close");
    Headless::Run(0.5);

    Tap("invite-friend/panel/enter-code");
    Headless::Run(0.5);
    At("enter-code/field").Get<InputField>()->SetText("FRIEND42");
    Tap("enter-code/apply");
    Headless::Run(0.6);
    ASSERT_TRUE(Shown("reward-display/panel"));
    const Node& icon = At("reward-display/icon");
    EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize());
    EXPECT_EQ(MainModel::totalGem(), 1000);
    Tap("reward-display/panel");
    Headless::Run(0.6);
    EXPECT_FALSE(Shown("reward-display/panel"));
    EXPECT_TRUE(Shown("enter-code/box"));
    EXPECT_FALSE(Shown("invite-friend/panel/enter-code"));
}

// The hero panel opens with its figure already in the hero's skins, never a frame in the layout's.
TEST_F(InviteFriendScreenTest, TheHeroPanelOpensWithItsFigureDressed) {
    Open(R"(<include layout="rewards/invite-friend"/>)");
    Tap("invite-cell-special/animated");
    ASSERT_TRUE(Shown("info-hero/panel"));
    const Character& hero = *CharacterModel::characterConfig->GetCharacter("character-5");
    const Skeleton& figure = *At("info-hero/stage/hero").Get<Skeleton>();
    EXPECT_EQ(figure.skins(), (std::vector<std::string>{hero.GetSkin(), hero.GetWeaponSkin()}));
    EXPECT_EQ(figure.animationName(), hero.animationIdle);
}

// A hero milestone, once paid, shows the hero and, as every milestone does, its reward's icon, without a word.
TEST_F(InviteFriendScreenTest, AHeroMilestoneShowsItsRewardAsWellAsItsHero) {
    for (int refs = 0; refs < 5; ++refs) InviteFriendController::UpdateCurrentRefs();
    Open(R"(<include layout="rewards/invite-friend"/>)");
    Tap("invite-cell-special/animated");
    Headless::Run(0.6);
    EXPECT_TRUE(InviteFriendModel::IsRefClaimed(5));
    EXPECT_TRUE(CharacterModel::IsCharacterCollected("character-5"));
    ASSERT_TRUE(Shown("reward-display/panel"));
    EXPECT_FALSE(Shown("reward-display/text") && !Text("reward-display/text").empty());
}

// The last milestone reached twice (the count stays at the end) still stops swelling once it is claimed.
TEST_F(InviteFriendScreenTest, TheLastMilestoneReachedTwiceStopsSwellingWhenClaimed) {
    Open(R"(<include layout="rewards/invite-friend"/>)");
    for (int refs = 0; refs <= InviteFriendModel::milestoneCount(); ++refs) InviteFriendController::UpdateCurrentRefs();
    Headless::Run(0.3);
    Node& last = *At("row-2").children().back()->FindDescendant("animated");
    last.Get<Button>()->Click();
    ASSERT_TRUE(InviteFriendModel::IsRefClaimed(10));
    Headless::Run(0.3);
    EXPECT_EQ(last.scale(), Vec2{1});
}

// A milestone that pays nothing shows its icon without a word; its cell still reads its amount.
class InviteFriendNothingScreenTest : public InviteFriendScreenTest {
protected:
    void Configure() override {
        InviteFriendModel::Init(Table<InviteFriendConfig>(R"({
            "inviteFriendDatas": [{"indexRef": 1, "rewardType": "None", "rewardAmount": 4}],
            "rewardDatas": [{"name": "RESOURCE_GEM", "rewardType": "None", "icon": "resources/gem"}]})"));
    }
};

TEST_F(InviteFriendNothingScreenTest, AMilestoneThatPaysNothingSaysNothing) {
    InviteFriendController::UpdateCurrentRefs();
    Open(R"(<include layout="rewards/invite-friend"/>)");
    EXPECT_EQ(Text("invite-cell/amount"), "x4");
    Tap("invite-cell/animated");
    Headless::Run(0.6);
    ASSERT_TRUE(Shown("reward-display/panel"));
    EXPECT_TRUE(InviteFriendModel::IsRefClaimed(1));
    EXPECT_FALSE(Shown("reward-display/text") && !Text("reward-display/text").empty());
}

}  // namespace
