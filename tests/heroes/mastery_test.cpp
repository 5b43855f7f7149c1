/*
 * Checks buying, unlocking, resetting and describing mastery nodes on one small tree, used for
 * both the common and the promotion tab. Buy hands out the exact price and spends it through the
 * controller; Points, Booked and Focus then read what is left, the attack bonus and the node
 * chosen next. The two tabs keep separate levels and points but book into the same source. A last
 * test covers the chance to heal.
 */
#include "heroes/mastery/mastery_bridge.h"
#include "heroes/mastery/mastery_controller.h"
#include "support/game_fixture.h"

namespace {

using enum MasteryTab;

// Both trees: root, then left and right, then a checkpoint, then a node without a cap, whose child no level opens.
constexpr const char* TABLE = R"({
    "masteryTypeConfigs": [{"masteryType": "ATK", "impactStats": "ATK", "description": "ATK +{0}", "isPercentage": true}],
    "commonMastery": TREE, "promotionMastery": TREE
})";
constexpr const char* TREE = R"({"nodes": [
    {"name": "root", "masteryType": "ATK", "generation": 0, "parents": [],
     "value": {"maxLevel": 1, "cost": 1, "valueX": 1, "valueY": 0}},
    {"name": "left", "masteryType": "ATK", "generation": 1, "parents": ["root"],
     "value": {"maxLevel": 1, "cost": 2, "valueX": 10, "valueY": 0}},
    {"name": "right", "masteryType": "ATK", "generation": 1, "parents": ["root"],
     "value": {"maxLevel": 3, "cost": 2, "valueX": 20, "valueY": 2.5}},
    {"name": "gate", "masteryType": "ATK", "generation": 2, "parents": ["left", "right"], "isNodeRequired": true,
     "value": {"maxLevel": 1, "cost": 5, "valueX": 100, "valueY": 0}},
    {"name": "top", "masteryType": "ATK", "generation": 3, "parents": ["gate"],
     "value": {"maxLevel": -1, "cost": 3, "valueX": 1000, "valueY": 500}},
    {"name": "beyond", "masteryType": "ATK", "generation": 4, "parents": ["top"],
     "value": {"maxLevel": 0, "cost": 1, "valueX": 1, "valueY": 1}}
]})";

class MasteryTest : public GameFixture {
protected:
    // Each TREE in the table is replaced by the same nodes, so both tabs start out alike.
    void Configure() override { MasteryBridge::Init(Table<MasteryConfig>(ReplaceAll(TABLE, "TREE", TREE))); }

    // Adds each node's cost just before spending it, so a purchase that goes through leaves the
    // points as they were. A name given twice buys two levels.
    static void Buy(MasteryTab tab, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const double cost = MasteryModel::GetCurrentMastery(tab).GetNode(name)->GetCost();
            const ResourceType points = MasteryModel::GetPointResource(tab);
            GameController::UpdateResource(points, cost);
            (tab == Common ? MasteryController::EnhanceCommonNode : MasteryController::EnhancePromotionNode)(
                name, {{points, cost}});
        }
    }
    static double Points(MasteryTab tab) { return MainModel::GetResource(MasteryModel::GetPointResource(tab)); }
    static double Booked() { return Bonus(StatsSource::Mastery, PlayerStats::ATK); }
    static std::string Focus() { return MasteryModel::ChooseCurrentNode(Common)->GetName(); }
};

TEST_F(MasteryTest, ANodeOpensWhenAllItsParentsAreFull) {
    EXPECT_EQ(Focus(), "root");
    Buy(Common, {"root"});
    EXPECT_EQ(Focus(), "left");
    EXPECT_FALSE(MasteryModel::IsNodeUnlocked(Promotion, "left"));
    Buy(Common, {"right"});
    // Right has one of its three levels and is now chosen over the untouched left, though left
    // stands first in the table.
    EXPECT_EQ(Focus(), "right");
    Buy(Common, {"left", "right"});
    // Left is full but right has 2 of 3 levels, so one open parent is enough to keep gate shut.
    EXPECT_FALSE(MasteryModel::IsNodeUnlocked(Common, "gate"));
    Buy(Common, {"right"});

    Restart();
    EXPECT_EQ(Focus(), "gate");
    // Root 1, left 10 and right at its third level 25 make 36.
    EXPECT_EQ(Booked(), 36);
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, 4);
    EXPECT_FALSE(MasteryModel::IsEnhanceMasteryTree(Common, ResourceType::CommonMasteryPoint));
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, 1);
    EXPECT_TRUE(MasteryModel::IsEnhanceMasteryTree(Common, ResourceType::CommonMasteryPoint));
}

TEST_F(MasteryTest, ACommonResetRefundsWhatLiesBeyondTheLastCheckpoint) {
    Buy(Common, {"root"});
    // Root alone leaves nothing to refund, as the reset below also keeps it when no checkpoint has
    // been bought.
    EXPECT_FALSE(MasteryModel::IsResetMasteryTree(Common));
    Buy(Common, {"left", "right", "right"});
    MasteryController::ResetCommon();
    // One level of left and two of right at 2 points each come back; root's bonus of 1 stays.
    EXPECT_EQ(Points(Common), 6);
    EXPECT_EQ(Booked(), 1);

    Buy(Common, {"left", "right", "right", "right", "gate", "top", "top"});
    // Top has no cap and so is never full, which keeps beyond shut however often top is bought.
    EXPECT_FALSE(MasteryModel::IsNodeUnlocked(Common, "beyond"));
    EXPECT_TRUE(MasteryModel::IsNodeMaxLevel(Common, "beyond"));
    // The levels belong to the two trees: a bare tree holds none, so no node of it is ever full.
    const Mastery bare = MasteryModel::GetCurrentMastery(Common);
    EXPECT_FALSE(bare.IsNodeMaxLevel("beyond"));
    EXPECT_TRUE(MasteryModel::IsResetMasteryTree(Common));
    MasteryController::ResetCommon();
    // The 6 points from the first reset are still held, and two levels of top at 3 add 6. Gate and
    // all before it stay: 1 + 10 + 25 + 100 = 136.
    EXPECT_EQ(Points(Common), 12);
    EXPECT_EQ(Booked(), 136);
    EXPECT_FALSE(MasteryModel::IsResetMasteryTree(Common));
}

TEST_F(MasteryTest, APromotionResetKeepsOnlyTheCheckpoints) {
    Buy(Promotion, {"root", "left", "right", "right", "right", "gate", "top"});
    MasteryController::ResetPromotion();
    // Unlike the common reset, this one also refunds what lies before the checkpoint: 1 + 2 + 3 *
    // 2 + 3 = 12. Gate's 5 points stay spent and its bonus of 100 stays booked.
    EXPECT_EQ(Points(Promotion), 12);
    EXPECT_EQ(Booked(), 100);
    EXPECT_EQ(SavedText("user-data-promotion-mastery"), "root:0;left:0;right:0;gate:1;top:0");
}

TEST_F(MasteryTest, DescriptionsGiveTheWholeBonusOfALevel) {
    const MasteryNode& node = *MasteryModel::GetCurrentMastery(Common).GetNode("right");
    // Level -1 stands below the first level and must read as zero rather than run the formula
    // backwards.
    EXPECT_EQ(node.GetDescription(-1, false), "ATK +0%");
    EXPECT_EQ(node.GetDescription(2, true), "ATK +<color=#62FF00>22.5%</color>");
}

TEST_F(MasteryTest, TheHealChanceCountsInHundredthsOfAPercent) {
    int heals = 0;
    // Counts just the heals of a twentieth, compared exactly with the same float constant.
    GameController::playerHealEvent.Subscribe([&](float fraction) { heals += fraction == 0.05f; });
    // A total of 10000 is certainty, so 2000 is 20%, or about 200 of 1000 casts. The 40 allowed
    // there is a little over three standard deviations of about 12.6; at 0 and at 10000 chance
    // plays no part and no deviation is allowed.
    for (auto [total, expected, tolerance] : {std::tuple{0, 0, 0}, {2000, 200, 40}, {10000, 1000, 0}}) {
        MainModel::totalStats[PlayerStats::ChanceToHealRate] = total;
        heals = 0;
        for (int cast = 0; cast < 1000; ++cast) MasteryController::RecoveryHPPlayer();
        EXPECT_NEAR(heals, expected, tolerance);
    }
}

}  // namespace
