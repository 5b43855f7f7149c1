/*
 * Tests small helpers of the scene one at a time: the hand-over between animations, repeated
 * impulses, the hurt flash, forwarded contacts, one-way edges and routines started from static
 * code. A test stages a layout, lets headless frames run and reads the state in which the
 * components are left. Components find each other through the layout, by sharing a node or by
 * paths such as ".." for the parent.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/skeleton/skeleton.h"
#include "services/scene/continuous_impulse.h"
#include "services/scene/coroutine_helper.h"
#include "services/scene/hurt_flash_effect.h"
#include "services/scene/one_way_colliders.h"
#include "services/scene/sprite_shape.h"
#include "services/scene/trigger_2d_helper.h"
#include "support/stage_test.h"

namespace {

using testing::ElementsAre;
using SceneUtilitiesTest = StageTest;

// Its actions are bound so that a layout can name them as a method. Each appends who was met to
// one list, so the tests check the order of contacts too.
class ContactCounter : public Component {
public:
    void Bind(Binder& bind) override { BIND_ACTIONS(OnTouch, OnBump); }
    void OnTouch(CollisionData contact) {
        touched.push_back(contact.sender->name() + ">" + contact.other()->node().name());
    }
    void OnBump(Collision hit) { touched.push_back("bump " + hit.collider->node().name()); }

    std::vector<std::string> touched;
};
REGISTER_COMPONENT(ContactCounter);

TEST_F(SceneUtilitiesTest, AStatePlaysItsTransitionFirstAndClearsTheOtherTriggers) {
    Node& hero = Stage(R"(
        <node component="Skeleton" skeleton="hero">
          <component type="Animator" entry-states="rest">
            <field name="transitions"><item from="rest" to="go" trigger="start"/></field>
          </component>
          <component type="AnimationHandler">
            <field name="states-and-animations">
              <item state-name="rest" animations="idle" loop="true"/><item state-name="go" animations="run" loop="true"/>
            </field>
            <field name="state-transitions"><item from="idle" to="run" transition="attack"/></field>
          </component>
          <component type="StateMachineHandler" ignore-trigger-auto-clear="kept"/>
        </node>)");
    Headless::Step();
    // Of the three, start drives the change of state, kept is on the handler's list of exceptions
    // and stray is neither, so only kept may survive. The way from idle to run leads through
    // attack, which has ended 1.1 seconds later.
    for (const char* trigger : {"start", "kept", "stray"}) hero.Get<Animator>()->SetTrigger(trigger);
    Headless::Step();
    EXPECT_EQ(hero.Get<Skeleton>()->animationName(), "attack");
    EXPECT_THAT(hero.Get<Animator>()->triggers(), ElementsAre("kept"));
    Headless::Run(1.1);
    EXPECT_EQ(hero.Get<Skeleton>()->animationName(), "run");
}

TEST_F(SceneUtilitiesTest, AContinuousImpulseRepeatsUntilItsTimeIsUp) {
    ContinuousImpulse& impulse = *Stage(R"(<node component="Camera ContinuousImpulse"/>)").Get<ContinuousImpulse>();
    Headless::Run(1);
    EXPECT_EQ(impulse.LastEventTime, 0);
    impulse.Active(true, 1);
    Headless::Run(3);
    // Switched on at 1 second for 1 second, the impulse ends near 2. The margin accepts a last
    // event from 1.79 to 2.01, though the run goes on to 4.
    EXPECT_NEAR(impulse.LastEventTime, 1.9, 0.11);
}

TEST_F(SceneUtilitiesTest, ANegativeFlashCountFlashesThreeTimes) {
    Node& hero =
        Stage(R"(<node component="Skeleton HurtFlashEffect" skeleton="hero" flash-count="-1" interval="0.1"/>)");
    hero.Get<HurtFlashEffect>()->Flash();
    // Half an interval puts each reading in the middle of a phase: 0.05, 0.25 and 0.45 find the
    // flash on, and 0.65 shows that no fourth one comes.
    Headless::Run(0.05);
    std::vector<float> fills;
    for (int i = 0; i < 7; ++i, Headless::Run(0.1)) fills.push_back(hero.Get<Skeleton>()->paint().flash);
    EXPECT_THAT(fills, ElementsAre(1, 0, 1, 0, 1, 0, 0));
}

TEST_F(SceneUtilitiesTest, ContactsAreForwardedForTheLayersOfTheMask) {
    // The trap detects both circles, but its helper's mask lets just the enemy through. The sender
    // is the trap itself, and the action is called on the parent.
    Node& field = Stage(R"(
        <node component="ContactCounter">
          <node name="trap" component="CircleCollider" detects="hero enemy">
            <component type="Trigger2DHelper" layer-mask="enemy">
              <field name="on-trigger-enter2-d"><item sender="." game-object=".." method="OnTouch"/></field>
            </component>
          </node>
          <node name="friend" component="CircleCollider" layer="hero"/>
          <node name="foe" component="CircleCollider" layer="enemy"/>
        </node>)");
    Headless::Run(0.1);
    EXPECT_THAT(field.Get<ContactCounter>()->touched, ElementsAre("trap>foe"));
}

TEST_F(SceneUtilitiesTest, SolidContactsAreForwardedWithTheirRecord) {
    Node& field = Stage(R"(
        <node component="ContactCounter">
          <node name="wall" component="CircleCollider" collides="hero enemy">
            <component type="Trigger2DHelper">
              <field name="on-collision-enter2-d">
                <item game-object=".." method="OnBump"/><item sender="." game-object=".." method="OnTouch"/>
              </field>
              <field name="on-collision-exit2-d"><item game-object=".." method="OnBump"/></field>
            </component>
          </node>
          <node name="friend" component="CircleCollider" layer="hero"/>
        </node>)");
    Headless::Run(0.1);
    // Moving the friend far off ends the contact, which adds the last entry. The two before it
    // come from one contact and follow the order of the items.
    field.Find("friend")->SetPosition({500, 0});
    Headless::Run(0.1);
    EXPECT_THAT(field.Get<ContactCounter>()->touched, ElementsAre("bump friend", "wall>friend", "bump friend"));
}

TEST_F(SceneUtilitiesTest, OnlyTheTopOfAClockwiseShapeBecomesAnEdge) {
    // With y upwards, both lists are the same square, the first clockwise and the second not. The
    // path holds indices, not points: 0 and 1 are the upper corners.
    EXPECT_THAT(ShapeOneWayCollider::GetPaths({{0, 1}, {2, 1}, {2, 0}, {0, 0}}), ElementsAre(ElementsAre(0, 1)));
    EXPECT_THAT(ShapeOneWayCollider::GetPaths({{0, 1}, {0, 0}, {2, 0}, {2, 1}}), testing::IsEmpty());

    Node& hill = Stage(R"(<node component="SpriteShape ShapeCircle ShapeOneWayCollider"/>)");
    hill.Get<ShapeCircle>()->UpdateCirCle();
    Headless::Step();
    EXPECT_EQ(hill.Get<SpriteShape>()->points.size(), 15u);
    Node& ring = Stage(R"(<node component="SpriteShape ShapeCircle" open-ended="true" radius="1" pice-cut="2"/>)");
    ring.Get<ShapeCircle>()->UpdateCirCle();
    EXPECT_EQ(ring.Get<SpriteShape>()->points.size(), 2u);
    ASSERT_EQ(hill.GetAll<OneWayEdge>().size(), 1u);
    for (const Vec2 point : hill.Get<OneWayEdge>()->points) EXPECT_GT(point.y, 4);

    Node& bare = Stage(R"(<node component="ShapeOneWayCollider"/>)");
    Headless::Step();
    EXPECT_TRUE(bare.GetAll<OneWayEdge>().empty());
}

// Routines of static code share one host, made on first use, and go on over a change of scene.
TEST_F(SceneUtilitiesTest, StaticRoutinesShareOneHostThatOutlivesTheScene) {
    CoroutineHelper::Stop({});
    int ticks = 0;
    // The counter is a parameter because a coroutine's frame keeps its parameters, but not the
    // captures of the lambda it comes from.
    const auto count = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await Seconds(0.1);
        }
    };
    const RoutineHandle first = CoroutineHelper::NewCoroutine(count(ticks));
    CoroutineHelper::NewCoroutine(count(ticks));
    EXPECT_EQ(ticks, 2);
    Layouts::Define("other-scene", "<node/>");
    Scene::Load("other-scene");
    Headless::Run(0.25);
    const auto& roots = Scene::root().children();
    EXPECT_EQ(std::ranges::count_if(roots, [](const auto& node) { return node->name() == "corountine"; }), 1);
    // Each routine ticks at once and then every 0.1 seconds: 2 at the start and at least 2 more
    // each in 0.25 seconds make 6. Below, the one left adds at most 3, where both would add 4 or
    // more.
    EXPECT_GE(ticks, 6);
    CoroutineHelper::Stop(first);
    const int before = ticks;
    Headless::Run(0.25);
    EXPECT_LE(ticks - before, 3);
}

}  // namespace
