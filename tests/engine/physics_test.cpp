/*
 * Checks the geometry of shapes on its own, then colliders on a small stage. The fixture logs the
 * enter and exit events of one detecting area as "+name" and "-name"; Frames() lets time run and
 * hands over that log. Direct queries need no such run.
 */
#include "engine/physics/collider.h"
#include "support/stage_test.h"

namespace {

TEST(ShapeTest, OverlapGoesByTheTrueOutline) {
    const Shape box = Shape::Box({0, 0}, {100, 100});
    // The corner of the box at (50, 50) is 42.4 from (80, 80), so a circle of 40 misses it and one
    // of 43 meets it. A square turned by 45 degrees reaches 70.7 sideways: from 115 down to 44.3,
    // inside the box. Just touching counts, as with circles 50 apart and radii of 20 and 30.
    const std::tuple<Shape, Shape, bool> cases[] = {
        {box, Shape::Point({50, -50}), true},
        {box, Shape::Point({51, 0}), false},
        {box, Shape::Circle({80, 80}, 40), false},
        {box, Shape::Circle({80, 80}, 43), true},
        {box, Shape::Box({115, 0}, {100, 100}), false},
        {box, Shape::Box({115, 0}, {100, 100}, 45), true},
        {box, Shape::Box({90, 90}, {100, 100}, 45), false},
        {Shape::Circle({0, 0}, 20), Shape::Circle({30, 40}, 30), true},
        {Shape::Circle({0, 0}, 20), Shape::Circle({30, 40}, 29), false},
    };
    for (const auto& [a, b, overlap] : cases) {
        EXPECT_EQ(a.Overlaps(b), overlap) << b.center.x << " " << b.radius;
        EXPECT_EQ(b.Overlaps(a), overlap);
    }
}

class PhysicsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stage = Stage(R"(<node>
            <node name="area" component="BoxCollider" size="100 100" layer="skill" detects="enemy"/>
            <node name="a" component="CircleCollider" radius="10" layer="enemy"/>
            <node name="b" component="BoxCollider" box="10 10" offset="100 0" scale="-2 2" layer="enemy"/>
            <node name="hero" component="CircleCollider" layer="hero"/>
          </node>)");
        area = At("area").Get<Collider>();
        area->enterEvent.Subscribe([this](Ref<Collider> other) { trace += "+" + other->node().name(); });
        area->exitEvent.Subscribe([this](Ref<Collider> other) { trace += "-" + other->node().name(); });
    }

    Node& At(std::string_view name) { return *stage->Find(name); }
    std::string Frames() {
        Headless::Run(0.1);
        return std::exchange(trace, {});
    }

    Ref<Node> stage;
    Ref<Collider> area;
    std::string trace;
};

TEST_F(PhysicsTest, QueriesSeeScaleLayersAndMovesOfTheSameFrame) {
    const LayerMask enemies = LayerMask::Of("enemy");
    // The scale of -2 turns the offset of 100 into -200 and the box of 10 into 20, so b covers
    // -210 to -190 and the circle reaches -209.
    EXPECT_EQ(Physics::OverlapCircle({-215, 0}, 6, enemies).size(), 1u);
    EXPECT_EQ(area->Overlaps(enemies).size(), 1u);
    At("b").SetPosition({200, 0});
    EXPECT_EQ(area->Overlaps(enemies).size(), 2u);
    At("a").Hide();
    EXPECT_EQ(area->Overlaps(LayerMask::All()).size(), 2u);
}

TEST_F(PhysicsTest, TriggersReportWhatIsAlreadyInsideAndStartAfreshAfterReuse) {
    EXPECT_EQ(Frames(), "+a");
    At("a").Hide();
    At("a").Show();
    EXPECT_EQ(Frames(), "-a+a");
    // Hiding the area drops what it held without an exit event, unlike hiding what is inside it.
    area->Hide();
    area->Show();
    EXPECT_EQ(Frames(), "+a");
    // With its radius of 10, a at 61 begins at 51, just past the edge at 50.
    At("a").SetPosition({61, 0});
    At("b").SetPosition({200, 0});
    EXPECT_EQ(Frames(), "-a+b");
    At("b").Destroy();
    EXPECT_EQ(Frames(), "");
}

TEST_F(PhysicsTest, ATriggerThatEndsOnItsFirstHitHitsNoSecond) {
    At("b").SetPosition({200, 0});
    area->enterEvent.Subscribe([this] { area->node().DestroyNow(); });
    EXPECT_EQ(Frames(), "+a");
}

TEST_F(PhysicsTest, ASolidColliderReportsWhereItTouchesApartFromItsTriggers) {
    Collider& wall = *At("hero").Get<Collider>();
    wall.collides = LayerMask::Of("enemy skill");
    std::vector<Collision> hits;
    std::string solid;
    wall.collisionEnterEvent.Subscribe([&](Collision hit) {
        hits.push_back(hit);
        solid += "+" + hit.collider->node().name();
    });
    wall.collisionStayEvent.Subscribe([&](Collision hit) { solid += "=" + hit.collider->node().name(); });
    wall.collisionExitEvent.Subscribe([&](Collision hit) { solid += "-" + hit.collider->node().name(); });
    wall.enterEvent.Subscribe([&] { solid += "trigger"; });

    At("hero").SetPosition({0, 100});
    At("a").SetPosition({0, 150});
    Headless::Step();
    Headless::Step();
    At("a").SetPosition({0, 200});
    Headless::Step();
    EXPECT_EQ(solid, "+area+a=area=a=area-a");
    ASSERT_EQ(hits.size(), 2u);
    // Normals point from the other collider towards the wall: down from a above it, up from the
    // area below.
    EXPECT_EQ(hits[1].point, Vec2(0, 145));
    EXPECT_EQ(hits[1].normal, Vec2(0, -1));
    EXPECT_EQ(hits[0].normal, Vec2(0, 1));
}

}  // namespace
