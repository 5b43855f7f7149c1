/*
 * Checks the research tree's rules against a small tree of four nodes in three rows, written as
 * JSON in the test. The fixture loads that tree as the model's table, and the tests drive it
 * through the controller and read the outcome back from the model. A node runs for a time, gains a
 * level, and gives its bonus only after a claim. The tests also cover the opening of rows, the gem
 * price of a skip, the limits of the countdown, and a saved or configured node that does not fit
 * the tree.
 */
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "support/line_up_fixture.h"

namespace {

// ONE is no valid JSON by itself: Tree() puts a one-level value list entry in its place, so the
// text must pass through there before it is parsed.
constexpr const char* TREE = R"({
    "researchTypeConfigs": [{"researchType": "ATK", "impactStats": "ATK", "isPercentage": true},
                            {"researchType": "CardLimit", "impactStats": "ResearchCardLimit", "isPercentage": false}],
    "nodes": [
        {"name": "root", "researchType": "ATK", "generation": 0,
         "values": [{"cost": 10, "time": 60, "value": 5}, {"cost": 20, "time": 120, "value": 12}]},
        {"name": "left", "researchType": "CardLimit", "generation": 1, "parents": ["root"], "values": [ONE]},
        {"name": "right", "researchType": "ATK", "generation": 1, "parents": ["root"], "values": [ONE]},
        {"name": "top", "researchType": "ATK", "generation": 2, "parents": ["left", "right"], "values": [ONE]}]})";

class ResearchTest : public LineUpFixture {
protected:
    static std::string Tree() { return ReplaceAll(TREE, "ONE", R"({"cost": 1, "time": 1, "value": 3})"); }
    void Configure() override { ResearchModel::Init(Table<Research>(Tree())); }
    // Raises the level directly, so a test can complete a node without waiting out its time.
    static void Finish(const char* node) { ResearchController::IncreaseResearchNodeLevel(node, 1); }
};

TEST_F(ResearchTest, ALevelCountsOnlyOnceItIsClaimed) {
    Give(ResourceType::MineCube, 9);
    EXPECT_FALSE(ResearchModel::HasNodeEnhanceable() || ResearchModel::HasJustEnhanceNode());
    ResearchController::EnhanceResearchNode("root", 60);
    Finish("root");
    Restart();
    EXPECT_TRUE(ResearchModel::HasJustEnhanceNode());
    EXPECT_FALSE(ResearchModel::HasNodeEnhancing());
    EXPECT_EQ(Bonus(StatsSource::Research, PlayerStats::ATK), 0);

    // Each pass claims the level finished before it and then finishes the next. The bonus ends at
    // 12, not 5 + 12, because a level's value replaces the one below it. The second "left" goes
    // past that node's only level and adds nothing, so three levels count: two of root and one of
    // left.
    for (const char* next : {"root", "left", "left"}) {
        ResearchController::ClaimResult();
        Finish(next);
    }
    ResearchController::ClaimResult();
    EXPECT_EQ(Bonus(StatsSource::Research, PlayerStats::ATK), 12);
    EXPECT_EQ(MainModel::bonusMainStats().Get(PlayerStats::ResearchCardLimit), 3);
    EXPECT_EQ(ResearchModel::GetAmountResearchCompleted(), 3);
}

TEST_F(ResearchTest, ARowOpensWhenAllParentsAreDone) {
    // Root has two levels, so its first opens nothing. The last row needs both left and right, so
    // left alone keeps the highest row at 1.
    const std::pair<const char*, int> steps[] = {{"root", 0}, {"root", 1}, {"left", 1}, {"right", 2}};
    for (const auto& [node, highestRow] : steps) {
        Finish(node);
        EXPECT_EQ(ResearchModel::highestGen(), highestRow) << node;
    }
    const auto opening = ResearchModel::config->GetUnlockedNodesSameGeneration(ResearchModel::highestGen());
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening.front()->name, "top");
}

TEST_F(ResearchTest, SkipsArePricedByTheTimeLeft) {
    EXPECT_EQ(ResearchModel::GetSkipEnhanceCost(), 0);
    // Exactly 1800 seconds still costs the lower price; one second more moves it up a step. The
    // last pass leaves 7259 seconds running for the checks below.
    for (const auto& [seconds, gems] : {std::pair{1800, 200}, {1801, 300}, {7259, 1200}}) {
        ResearchController::EnhanceResearchNode("root", seconds);
        EXPECT_EQ(ResearchModel::GetSkipEnhanceCost(), gems);
    }
    // A damaged time left asks the most gems there are, never a wrapped number.
    const double left = ResearchModel::enhanceRemainTime();
    ResearchModel::enhanceRemainTime.Set(1e308);
    EXPECT_EQ(ResearchModel::GetSkipEnhanceCost(), INT32_MAX / 10 * 10);
    ResearchModel::enhanceRemainTime.Set(left);
    ResearchController::SkipEnhanceWithAd(-1800);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 7259 - 1800);
    EXPECT_EQ(ResearchModel::researchSkipWithAd(), 1);
    // Less time is left than the skip takes off: the time stops at 0 and the skip still counts.
    ResearchModel::enhanceRemainTime.Set(1000);
    ResearchController::SkipEnhanceWithAd(-1800);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 0);
    EXPECT_EQ(ResearchModel::researchSkipWithAd(), 2);
}

// What the castle badge and the countdown read: a node is ready when its parents are done and the cubes cover its
// next level, and the time left never goes below nothing nor changes while nothing runs.
TEST_F(ResearchTest, TheBadgeAndTheCountdownReadTheTreeAndTheRunningResearch) {
    EXPECT_EQ(ResearchModel::GetCostEnhanceRootNode(), 10);
    Give(ResourceType::MineCube, 9);
    EXPECT_FALSE(ResearchModel::HasNodeEnhanceable());
    Give(ResourceType::MineCube, 1);
    EXPECT_TRUE(ResearchModel::HasNodeEnhanceable());
    Finish("root");
    EXPECT_EQ(ResearchModel::GetCostEnhanceRootNode(), 20);
    // The 10 cubes held fall short of root's second level at 20. With root complete, they cover
    // left and right at 1 each.
    EXPECT_FALSE(ResearchModel::HasNodeEnhanceable());
    Finish("root");
    EXPECT_TRUE(ResearchModel::HasNodeEnhanceable());

    // Nothing is running yet, so the 500 seconds are ignored.
    ResearchController::SetResearchRemainTime(500);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 0);
    ResearchController::EnhanceResearchNode("left", 60);
    ResearchController::SetResearchRemainTime(-5);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 0);
    ResearchController::SetResearchRemainTime(30);
    int raised = 0;
    Subscription listening = ResearchController::updateEnhanceRemainTimeEvent.Subscribe([&] { ++raised; });
    ResearchController::UpdateEnhanceRemainTime(-10);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 20);
    // 20 - 50 stops at 0, and the event is raised for this update too.
    ResearchController::UpdateEnhanceRemainTime(-50);
    listening.End();
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 0);
    EXPECT_EQ(raised, 2);
}

TEST_F(ResearchTest, NeitherALostNodeNorACircleCanBlockTheTree) {
    ResearchController::EnhanceResearchNode("lost", 500);
    Restart();
    EXPECT_FALSE(ResearchModel::HasNodeEnhancing());

    // Left and right now wait for top, which waits for them. The refusal names left, the node at
    // index 1.
    const std::string circle = ReplaceAll(Tree(), R"(["root"])", R"(["top"])");
    EXPECT_NE(Refusal<Research>(circle).find("nodes[1].parents"), std::string::npos);
}

}  // namespace
