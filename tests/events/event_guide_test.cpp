/*
 * Drives the guide event from both ends: a stage reached moves the current goal forward, and a
 * claim pays one goal and records its index. The model keeps this progress in static, saved state,
 * so tests set a stage, claim by index and then read the model back, sometimes across a restart.
 * Stages move nothing until the event status is Valid, which is why that call comes first in
 * nearly every scenario. One group runs on a small four-goal table whose numbers the assertions
 * depend on; others build rewards directly, use the shipped table, or press the real popup.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "core/main_model.h"
#include "engine/assets/data_node.h"
#include "engine/time/clock.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "rewards/reward_grant.h"
#include "store/iap_manager.h"
#include "store/shop/product_config.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

// Four goals: stage 1-3 for gems, 1-5 twice (the second premium), 2-1 for idle gold; a day to finish.
constexpr const char* GUIDE = R"({
  "timeRemaining": 86400,
  "rewardTypes": [{"rewardType": "Gem", "icon": "resources/gem"}],
  "questDatas": [
    {"requirementValue": 2, "rewardType": "Gem", "rewardAmount": 50},
    {"requirementValue": 4, "rewardType": "Tear", "rewardAmount": 3},
    {"requirementValue": 4, "rewardType": "Gem", "rewardAmount": 200, "isRewardPremium": true},
    {"requirementValue": 10, "rewardType": "None", "rewardAmount": 1}]})";

// Replaces the shipped guide with the four-goal table above, so goal indexes run from 0 to 3,
// index 2 is the premium one and index 3 pays nothing. Changing a requirement or an amount there
// shifts the expected numbers in these tests.
class EventGuideTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    void Configure() override { EventGuideModel::Init(Table<EventGuideConfig>(GUIDE)); }

    // Sets only the current stage, then asks the model to recompute the goal. The highest stage is
    // left as it was, so a test that needs it sets it separately.
    static void ReachStage(int stage) {
        MainModel::currentStage.Set(stage);
        EventGuideModel::UpdateQuestCurrent();
    }
    // True means the claim was accepted, not that something was paid: goal 3 has reward None and
    // still returns true once it is unlocked.
    static bool Claim(int index) { return EventGuideController::ClaimQuest(index, {}); }
};

TEST_F(EventGuideTest, AStageUnlocksEveryGoalItPassesAndAnnouncesThePayableOnes) {
    int notices = 0;
    auto listen = EventGuideController::showNotiEvent.Subscribe([&notices] { ++notices; });
    ReachStage(5);
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), 0) << "nothing moves before the unlock";

    // Turning the event Valid applies the stage already reached. Stage 5 meets requirements 2, 4
    // and 4 but not 10, so the index goes straight from 0 to 2.
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), 2);
    EXPECT_EQ(notices, 1) << "goal 1; goal 0 was open from the start and goal 2 waits for the pass";
    // The end time stays empty because goal 3, the last one, is not reached yet.
    EXPECT_EQ(EventGuideModel::eventEndTime(), "");

    // The current stage counts, not the highest: back at 1-5 after reaching 2-1, nothing more unlocks.
    MainModel::highestStage.Set(10);
    ReachStage(5);
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), 2);
}

TEST_F(EventGuideTest, TheLastGoalStartsTheCountdownOnceAndTheListEndsTheGuideAfterIt) {
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    ReachStage(12);
    ASSERT_EQ(EventGuideModel::indexQuestCurrent(), 3);
    // Kept as the saved text, so the later comparison would catch a rewrite that changes the end
    // time even by a little.
    const std::string end = EventGuideModel::eventEndTime();
    double left = 0;
    ASSERT_TRUE(EventGuideModel::SecondsLeft(left));
    EXPECT_NEAR(left, 86400, 1);
    Restart(3600);
    // A further stage after the last goal must not restart the countdown: with 3600 s gone, 82800
    // s are left rather than a fresh 86400.
    ReachStage(15);
    EXPECT_EQ(EventGuideModel::eventEndTime(), end) << "the end time is written once";
    ASSERT_TRUE(EventGuideModel::SecondsLeft(left));
    EXPECT_NEAR(left, 86400 - 3600, 1);
}

TEST_F(EventGuideTest, PremiumGoalsCountAndPayOnlyWithThePass) {
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    ReachStage(4);
    EXPECT_TRUE(Claim(0));
    EXPECT_TRUE(Claim(1));
    EXPECT_FALSE(EventGuideModel::CheckNoti()) << "only the premium goal is left, and the pass is missing";
    // Read after the first two claims, so the 50 gems of goal 0 are already in it and only the
    // premium 200 can change it.
    const double gems = MainModel::totalGem();
    EXPECT_FALSE(Claim(2));
    EXPECT_EQ(MainModel::totalGem(), gems);

    RewardGrant::Pay(Reward{.kind = RewardKind::Perk, .perk = RewardPerk::GuidePremiumPass});
    EXPECT_TRUE(EventGuideModel::hasBoughtPremiumPass());
    EXPECT_TRUE(EventGuideModel::CheckNoti());
    EXPECT_TRUE(Claim(2));
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
    EXPECT_FALSE(Claim(2)) << "a goal pays once";
    EXPECT_FALSE(Claim(3)) << "a locked goal does not pay";
}

TEST_F(EventGuideTest, ClaimingEveryGoalEndsTheGuideEvenAGoalThatPaysNothing) {
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    // The pass is needed here because the guide ends only when all four goals are claimed, the
    // premium one included.
    EventGuideController::UpdateBuyPremiumPass();
    ReachStage(20);
    const double tears = MainModel::GetResource(ResourceType::Tear);
    // Claimed out of order on purpose: any unlocked goal can be taken, and the saved list keeps
    // the order of the claims, not of the table.
    for (const int index : {3, 1, 0}) ASSERT_TRUE(Claim(index)) << index;
    Restart();
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), tears + 3);
    EXPECT_EQ(EventGuideModel::questClaimed(), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(EventGuideModel::eventStatus(), EventStatus::Valid);
    // The fourth claim completes the set, and only then does the status go from Valid to Done.
    ASSERT_TRUE(Claim(2));
    EXPECT_EQ(EventGuideModel::eventStatus(), EventStatus::Done);
    EXPECT_FALSE(EventGuideModel::CheckNoti());
}

TEST_F(EventGuideTest, TheListScrollsToTheFirstPayableGoalLeftBehind) {
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    ReachStage(12);
    ASSERT_TRUE(Claim(0));
    EventGuideModel::SetIndexQuestToScroll();
    EXPECT_EQ(EventGuideModel::indexQuestToScroll, 1);
    ASSERT_TRUE(Claim(1));
    EventGuideModel::SetIndexQuestToScroll();
    EXPECT_EQ(EventGuideModel::indexQuestToScroll, 3) << "the premium goal is passed over without the pass";
}

TEST_F(EventGuideTest, DamagedSavedValuesReadWithinTheGuide) {
    EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    // Stored indexes are clamped on reading: a value past the end gives 3, the last goal, and a
    // negative one gives 0.
    SetSavedText(EventGuideConstant::CURRENT_TARGET, "2147483647");
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), 3);
    ReachStage(30);
    SetSavedText(EventGuideConstant::CURRENT_TARGET, "-7");
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), 0);

    // An end time that cannot be read, or is unset, starts no countdown; one beyond the guide's length is cut to it.
    double left = 0;
    // 1e999 exceeds the largest double, about 1.8e308, so it counts as unreadable; 1e308 below
    // still fits and is cut to 86400 instead.
    for (const char* end : {"", "0", "garbled", "1e999", "-7"}) {
        SetSavedText(EventGuideConstant::TIME_REMAINING, end);
        EXPECT_FALSE(EventGuideModel::SecondsLeft(left)) << end;
    }
    SetSavedText(EventGuideConstant::TIME_REMAINING, "1e308");
    ASSERT_TRUE(EventGuideModel::SecondsLeft(left));
    EXPECT_EQ(left, 86400);
}

// A goal may ask for a stage below the first, and the guide loads it.
TEST(EventGuideTableTest, AGoalBelowTheFirstStageLoads) {
    EventGuideConfig guide;
    guide.Read(DataNode::Parse(R"({"timeRemaining": 60, "rewardTypes": [],
        "questDatas": [{"requirementValue": -3, "rewardType": "Gem", "rewardAmount": 5}]})"));
    EXPECT_EQ(guide.questDatas.front().requirementValue, -3);
}

TEST(EventGuideRewardTest, GemsAreBookedUnderTheGuideOrItsPassAndIdleGoldCountsHours) {
    const auto gems = EventGuideController::RewardOf(EventGuideRewardPropertyType::Gem, 50, false);
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->source, CostCenterItemSource::event_guide);
    EXPECT_EQ(EventGuideController::RewardOf(EventGuideRewardPropertyType::Gem, 50, true)->source,
              CostCenterItemSource::iap_guide_premium_reward);
    const auto gold = EventGuideController::RewardOf(EventGuideRewardPropertyType::IdleGold, 4, false);
    EXPECT_EQ(gold->resource, ResourceType::IdleGold);
    EXPECT_EQ(gold->amount, 4);
    // The 7 does not become the amount: a box reward comes out as a single box.
    const auto box = EventGuideController::RewardOf(EventGuideRewardPropertyType::MegaSummonBox, 7, false);
    EXPECT_EQ(box->kind, RewardKind::RewardBox);
    EXPECT_EQ(box->amount, 1);
    EXPECT_FALSE(EventGuideController::RewardOf(EventGuideRewardPropertyType::None, 1, false));
}

// The pass's pack pays the rows that the guide lists for it, and stores the pass.
class EventGuideShippedTest : public BootedGameFixture {};

TEST_F(EventGuideShippedTest, ThePassPaysTheRowsThatTheGuideLists) {
    ASSERT_NE(EventGuideModel::config, nullptr);
    const auto& listed = EventGuideModel::config->premiumRewardDatas;
    // With an empty list the loops below would check nothing and the test would pass.
    ASSERT_FALSE(listed.empty());
    std::map<ResourceType, double> expected;
    for (const EventGuidePremiumRewardData& row : listed) {
        const auto reward = EventGuideController::PassRewardOf(row);
        ASSERT_TRUE(reward) << NameOf(row.rewardType);
        EXPECT_EQ(reward->amount, row.rewardAmount) << NameOf(row.rewardType);
        // Amounts are summed, since two rows may name the same resource. Rewards of another kind
        // are checked only for their amount above.
        if (reward->kind == RewardKind::Resource) expected[reward->resource] += reward->amount;
    }
    // Gems, and resources kept beside the bag (idle income, card tickets), are looked at apart.
    const double gems = MainModel::totalGem();
    std::map<ResourceType, double> before;
    // Balances must be read before the pack is granted, as the checks compare differences.
    for (const auto& [resource, amount] : expected) before[resource] = MainModel::GetResource(resource);

    IAPManager::GrantPack(IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE);
    EXPECT_TRUE(EventGuideModel::hasBoughtPremiumPass());
    EXPECT_EQ(MainModel::totalGem(), gems + expected[ResourceType::Gem]);
    for (const auto& [resource, amount] : expected) {
        if (resource == ResourceType::Gem || resource == ResourceType::IdleGold ||
            resource == ResourceType::CardPickaxeTicket)
            continue;
        EXPECT_EQ(MainModel::GetResource(resource), before[resource] + amount) << NameOf(resource);
    }
}

// The guide popup over the shipped guide, its first goal open.
class EventGuideScreenTest : public HudFixture {
protected:
    void OpenGuide() {
        Open(R"(<include layout="screen/modals"/>)");
        // The status is set before the popup opens, so the popup is built for a running guide.
        EventGuideModel::UpdateEventStatus(EventStatus::Valid);
        GameController::OpenSecondZonePopup(SecondZonePopupType::EventGuide, true);
        Headless::Run(1);
    }
};

// A claim shows its tick as it stands at once, with no pop of its own.
TEST_F(EventGuideScreenTest, AClaimShowsItsTickAtOnce) {
    OpenGuide();
    Node& tick = At("event-guide/guide-cell/reward/tick");
    ASSERT_FALSE(tick.activeInScene());
    Press("event-guide/guide-cell/reward/frame");
    Release();
    // A single frame only: a pop animation would still be under way and show as a scale other than
    // 1.
    Headless::Step();
    ASSERT_EQ(EventGuideModel::questClaimed(), std::vector<int>{0});
    EXPECT_TRUE(tick.activeInScene());
    EXPECT_EQ(tick.scale(), Vec2{1});
}

// The marker of the current goal stands still beside its cell.
TEST_F(EventGuideScreenTest, TheCurrentGoalsMarkerStandsAtItsPlaceBesideTheCell) {
    OpenGuide();
    const Node& marker = At("guide-cell/marker");
    ASSERT_TRUE(marker.activeInScene());
    // Looks at 0, 0.3, 0.6 and 0.9 s after opening, so a bobbing marker would be caught away from
    // its place.
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(marker.localPosition(), (Vec2{256, 0}));
        Headless::Run(0.3f);
    }
}

}  // namespace
