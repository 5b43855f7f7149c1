/*
 * Checks the game's scrolling and random-point helpers against a stage built from markup. One test
 * scrolls a list until a chosen item sits in its middle; the other draws points from a moved,
 * offset box and compares the draws by seed.
 */
#include "core/game_utils.h"
#include "core/scene/game_extension.h"
#include "engine/physics/collider.h"
#include "engine/ui/widgets.h"
#include "support/stage_test.h"

namespace {

using ViewHelpersTest = StageTest;

TEST_F(ViewHelpersTest, SnappingAndFocusingBothBringAnItemToTheMiddle) {
    Node& canvas = Stage(R"(<canvas><scroll name="list" size="400 400" pos="50 100">
                              <node size="400 2000"><node name="item" size="100 100" pos="0 -500"/></node>
                            </scroll></canvas>)");
    Headless::Step();
    ScrollView& list = *canvas.FindDescendant("list")->Get<ScrollView>();
    const Node& item = *canvas.FindDescendant("item");
    EXPECT_FALSE(RectTransformExtension::FullyContains(list.node(), item));

    EXPECT_EQ(GameUtils::CalculatorSnap(list, item, 30, 20), Vec2(0, 480));
    list.SetNormalizedPosition(GameExtension::CalculateFocusedScrollPosition(list, item));
    EXPECT_NEAR(item.position().y, list.node().position().y, 0.01);
    EXPECT_TRUE(RectTransformExtension::FullyContains(list.node(), item));
    // 1990 lies within 200, half the view, of an end of the 2000 tall content, so it cannot reach
    // the middle and the answer stops at 1.
    EXPECT_EQ(GameExtension::CalculateFocusedScrollPosition(list, Vec2{0, 1990}).y, 1);
}

TEST_F(ViewHelpersTest, PointsInABoxLieInsideItAndFollowTheSeed) {
    BoxCollider& box = Stage(R"(<node pos="300 -200"/>)").Add<BoxCollider>();
    box.SetSize({100, 40});
    box.offset = {0, 20};
    const std::vector<Vec2> points = GameUtils::GetRandomPointInsideBoxCollider(box, 7, 50);
    ASSERT_EQ(points.size(), 50u);
    // The box centres on the node plus the offset: (300, -200 + 20) = (300, -180).
    for (Vec2 point : points) EXPECT_TRUE(Rect::Around({300, -180}, {100, 40}).Contains(point));
    EXPECT_EQ(points, GameUtils::GetRandomPointInsideBoxCollider(box, 7, 50));
    EXPECT_NE(points, GameUtils::GetRandomPointInsideBoxCollider(box, 8, 50));
}

}  // namespace
