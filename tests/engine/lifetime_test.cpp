/*
 * Steps nodes, components, routines and tweens through frames and compares what they log with
 * exact strings. Witness components append "name:step" to one shared trace, and a test can plant a
 * reaction under that same text to destroy or show nodes in the middle of the step. Routines and
 * tween callbacks write there too. Traced() hands the trace over and empties it, so a check sees
 * just what came since the previous one.
 */
#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "support/stage_test.h"

namespace {

std::string trace;

// Tells of each step of its life, and runs the test's own code in any of them.
class Witness : public Component {
public:
    void Bind(Binder& bind) override { BIND_ACTIONS(Greet, Count); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Greet() { Note("greet"); }
    void Count(int number) { Note(std::to_string(number)); }

    static inline std::map<std::string, std::function<void(Node&)>> reactions;
    int updates = 0;

private:
    void Note(const std::string& step) {
        const std::string entry = node().name() + ":" + step;
        trace += entry + " ";
        // The reaction leaves the map before it runs, so it fires once even if it brings the same
        // step about again. It may also end this component, so nothing here is used after the
        // call.
        if (const auto reaction = reactions.extract(entry)) reaction.mapped()(node());
    }
};
REGISTER_COMPONENT(Witness);

class LifetimeTest : public StageTest {
protected:
    void TearDown() override {
        // Cleared before the base tears down, so that steps logged meanwhile set off no reaction;
        // the trace is cleared after it, so that they do not reach the next test.
        Witness::reactions.clear();
        StageTest::TearDown();
        trace.clear();
    }

    static Node& Family() {
        return Stage(R"(<node name="a" component="Witness"><node name="b" component="Witness"/></node>)");
    }
    static std::string Traced() { return std::exchange(trace, {}); }
};

Routine Forever() {
    for (;;) co_await NextFrame();
}

Routine CountChildrenNextFrame(Ref<Node> list) {
    co_await NextFrame();
    trace += fmt::format("{} at {}", list->childCount(), list->child(list->childCount() - 1).position().x);
}

TEST_F(LifetimeTest, AnyStepMayEndTheWholeTree) {
    // Each key is the step in which the whole tree is destroyed. Only what was enabled is
    // disabled: ended in b:create, b logs destroy but no disable, while a logs both.
    const std::pair<const char*, const char*> cases[] = {
        {"a:create", "a:create a:destroy "},
        {"a:enable", "a:create a:enable a:disable a:destroy "},
        {"b:create", "a:create a:enable b:create a:disable a:destroy b:destroy "},
        {"a:start", "a:create a:enable b:create b:enable a:start a:disable b:disable a:destroy b:destroy "},
    };
    for (const auto& [step, expected] : cases) {
        Witness::reactions[step] = [](Node&) { Scene::FindByName("a")->DestroyNow(); };
        Family();
        // Start comes with a frame, not with the creation, so the a:start case needs this step.
        Headless::Step();
        EXPECT_EQ(Traced(), expected);
        EXPECT_EQ(Scene::root().childCount(), 0);
    }
}

TEST_F(LifetimeTest, AChildThatTakesItsParentAlongEndsOnce) {
    const Ref<Node> a = Family();
    // b is already ending when it destroys its parent, whose end reaches b again; b must still log
    // one disable and one destroy.
    Witness::reactions["b:disable"] = [](Node& b) { b.parent()->DestroyNow(); };
    Traced();
    a->child(0).Destroy();
    Headless::Step();
    EXPECT_FALSE(a);
    EXPECT_THAT(Traced(), testing::EndsWith("b:disable a:disable a:destroy b:destroy "));
}

TEST_F(LifetimeTest, AComponentThatNeverHearsOfAHidingKeepsItsRoutines) {
    Node& a = Family();
    const RoutineHandle ofA = a.Get<Witness>()->StartRoutine(Forever());
    const RoutineHandle ofB = a.child(0).Get<Witness>()->StartRoutine(Forever());
    // Show runs inside Hide, after a was told and before b was, so b logs neither step. The
    // routine of a stops with the disable and does not come back with the enable.
    Witness::reactions["a:disable"] = [](Node& node) { node.Show(); };
    Traced();
    a.Hide();
    EXPECT_EQ(Traced(), "a:disable a:enable ");
    EXPECT_FALSE(ofA.running());
    EXPECT_TRUE(ofB.running());
}

TEST_F(LifetimeTest, ReuseStartsOnceAndUpdatesOnceAFrame) {
    Node& node = Scene::root().CreateChild("n", false);
    const Witness& witness = node.Add<Witness>();
    EXPECT_EQ(Traced(), "");
    // Each use enables the node twice before its one frame. Start waits for the first frame and is
    // not repeated in the second use, and two frames give two updates, not four.
    for (int use = 0; use < 2; ++use) {
        node.Show();
        node.Hide();
        node.Show();
        Headless::Step();
        node.Hide();
    }
    EXPECT_EQ(Traced(),
              "n:create n:enable n:disable n:enable n:start n:disable n:enable n:disable n:enable n:disable ");
    EXPECT_EQ(witness.updates, 2);
}

TEST_F(LifetimeTest, ARemovedComponentLeavesLookUpsAndMessagesAtOnce) {
    Node& node = Scene::root().CreateChild("n");
    const Ref<Witness> first = node.Add<Witness>();
    const Ref<Witness> second = node.Add<Witness>();
    const RoutineHandle routine = first->StartRoutine(Forever());
    Traced();
    EXPECT_TRUE(node.SendMessage("Count", 7));
    EXPECT_FALSE(node.SendMessage("Unknown"));

    // No frame passes from here on: the Ref, the routine, Get and messages must all drop the
    // component at once.
    first->Remove();
    EXPECT_FALSE(first || routine.running());
    EXPECT_EQ(node.Get<Witness>(), second.get());
    EXPECT_THROW(first->Greet(), std::logic_error);
    node.SendMessage("Greet");
    EXPECT_EQ(Traced(), "n:7 n:7 n:disable n:destroy n:greet ");
}

TEST_F(LifetimeTest, ADelayedEndComesAlsoToAHiddenNodeAndToleratesAnEarlierOne) {
    const Ref<Node> hidden = Scene::root().CreateChild("hidden", false);
    const Ref<Node> early = Scene::root().CreateChild("early");
    hidden->DestroyAfter(1);
    early->DestroyAfter(1);
    early->Destroy();
    // The delay of 1 falls between 0.9 and 1.1 seconds.
    Headless::Run(0.9);
    EXPECT_TRUE(hidden);
    Headless::Run(0.2);
    EXPECT_FALSE(hidden);
}

TEST_F(LifetimeTest, WhatATapRefillsIsGoneAndLaidOutAFrameLater) {
    Node& row = Stage(R"(<row size="300 100" gap="0"><node size="100"/><node size="100"/><node size="100"/></row>)");
    Headless::Step();
    row.DestroyChildren();
    for (int i = 0; i < 2; ++i) row.CreateChild("cell").SetSize({100, 100});
    // A frame later the old cells no longer count, and two cells of 100 centred in the row lie at
    // -50 and 50.
    Routines::Start(CountChildrenNextFrame(row));
    Headless::Step();
    EXPECT_EQ(Traced(), "2 at 50");
}

TEST_F(LifetimeTest, ReparentingKeepsThePlaceOnRequestAndFollowsTheNewParentsActivity) {
    Node& top = Stage(R"(<node><node name="mirror" pos="100 0" scale="-2 2" rotation="90" active="false"/>
                         <node name="n" component="Witness" pos="10 20" size="40 10"/></node>)");
    Node& node = top.child(1);
    const Vec2 corner = node.transform().Apply(node.rect().max);
    Traced();
    // With true the place in the world is kept, even under a mirrored and turned parent; a corner
    // would also show a wrong size or angle. Without it, below, the local position is kept
    // instead.
    node.SetParent(top.child(0), true);
    EXPECT_LT(glm::distance(node.transform().Apply(node.rect().max), corner), 0.001f);
    EXPECT_EQ(Traced(), "n:disable ");

    const Vec2 local = node.localPosition();
    node.SetParent(top);
    EXPECT_EQ(node.localPosition(), local);
    EXPECT_EQ(Traced(), "n:enable ");
}

Routine WaitForEach(RoutineHandle other, const bool* open) {
    co_await EndOfFrame();
    trace += fmt::format("end@{} ", Time::frame());
    co_await Frames(2);
    trace += fmt::format("frames@{} ", Time::frame());
    co_await Until([open] { return *open; });
    trace += "open ";
    co_await other;
    trace += "joined ";
    co_await RealSeconds(0.5);
    trace += "real ";
    co_await Seconds(0.5);
    trace += "game ";
}

TEST_F(LifetimeTest, EachKindOfWaitEndsForItsOwnReason) {
    bool open = false;
    const RoutineHandle other = Routines::Start(Forever());
    Routines::Start(WaitForEach(other, &open));
    Headless::Run(1);
    EXPECT_EQ(Traced(), "end@1 frames@3 ");
    open = true;
    Headless::Run(1);
    EXPECT_EQ(Traced(), "open ");
    other.Stop();
    // The pause separates the last two waits: RealSeconds runs out during it, while Seconds does
    // not count until it is lifted. The stop above counts as an end for the routine that awaits
    // the other.
    Time::SetPaused(true);
    Headless::Run(2);
    EXPECT_EQ(Traced(), "joined real ");
    Time::SetPaused(false);
    Headless::Run(0.6);
    EXPECT_EQ(Traced(), "game ");
}

TEST_F(LifetimeTest, ATweenMayCompleteItselfFromAnyCallback) {
    // Kill with true completes the tween from inside its own callback; a single "complete " shows
    // that it does not complete again.
    for (const auto hook : {&Tween::OnStart, &Tween::OnUpdate, &Tween::OnStepComplete}) {
        Node& node = Scene::root().CreateChild("n");
        const Tween tween = Tween::MoveX(node, 10, 0.1f).OnComplete(&node, [] { trace += "complete "; });
        (tween.*hook)(&node, [&] { Tween::Kill(node, true); });
        Headless::Run(0.5);
        EXPECT_EQ(node.position().x, 10);
        EXPECT_EQ(Traced(), "complete ");
    }
}

TEST_F(LifetimeTest, ATweenOutlivesTheOwnerOfItsCallbackAndASequenceTheTargetOfAStep) {
    Node& stays = Scene::root().CreateChild("stays");
    Node& goes = Scene::root().CreateChild("goes");
    Tween::Sequence(&stays)
        .Append(Tween::MoveX(goes, 10, 0.2f))
        .Append(Tween::MoveX(stays, 10, 0.2f))
        .OnComplete(&goes, [] { trace += "dangling "; });
    // This ends the target halfway through the first step of 0.2 seconds. The sequence still goes
    // on to the second, while the callback owned by the lost node is dropped.
    goes.DestroyAfter(0.1f);
    Headless::Run(0.5);
    EXPECT_EQ(stays.position().x, 10);
    EXPECT_EQ(Traced(), "");
}

TEST_F(LifetimeTest, SwingsEndWhereTheyBeganAndEveryEaseAtItsGoal) {
    Node& node = Stage(R"(<node pos="3 4" scale="2"/>)");
    Tween::PunchScale(node, {1, 1}, 0.5f);
    Tween::ShakePosition(node, 0.5f, {20, 20});
    Headless::Run(0.1);
    EXPECT_TRUE(node.scale() != Vec2(2) && node.position() != Vec2(3, 4));
    Headless::Run(0.5);
    EXPECT_TRUE(node.scale() == Vec2(2) && node.position() == Vec2(3, 4));

    // From 3 to 103 and back, 0.1 seconds each way. Near the turn 0.2 is allowed, but the end must
    // be exactly the start.
    for (const Ease ease : ValuesOf<Ease>()) {
        Tween::MoveX(node, 103, 0.1f).Ease(ease).Loops(2, LoopType::Yoyo);
        Headless::Run(0.1);
        EXPECT_NEAR(node.position().x, 103, 0.2) << NameOf(ease);
        Headless::Run(0.1);
        EXPECT_EQ(node.position().x, 3) << NameOf(ease);
    }
}

}  // namespace
