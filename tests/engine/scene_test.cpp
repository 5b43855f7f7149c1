/*
 * Checks node lifetimes, cloning, layouts, scene loading, routines and tweens by stepping the
 * scene by hand. Probe components write their life events into the shared trace string, and Traced
 * hands that string out and empties it, so an expectation covers only what happened since the last
 * call. Tests build nodes from inline XML through Make or directly under the scene root, then
 * advance time with Run or Scene::Step.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/data_files.h"
#include "engine/scene/layouts.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

std::string trace;
Event<int> pingEvent;

struct Seat {
    Ref<Node> at;
    int price = 0;

    void Bind(Binder& bind) { BIND(at, price); }
};

class Probe : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_seats, m_onPoke);
        BIND_OPTIONAL(m_bestFriend);
        BIND_ACTIONS(Note);
    }
    void OnCreate() override {
        Note("create");
        // Listening starts at creation, not at enabling, so a hidden probe still hears pings.
        Listen(pingEvent, &Probe::OnPing);
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) { trace += node().name() + ":" + what + " "; }

    Ref<Node> m_bestFriend;
    std::vector<Seat> m_seats;
    Actions m_onPoke;

private:
    void OnPing() { Note("ping"); }
};
REGISTER_COMPONENT(Probe);

class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The trace is cleared after the reset, so that nothing a probe writes while being torn
        // down leaks into the test.
        Restart::ResetEverything();
        trace.clear();
    }
    void TearDown() override { Restart::ResetEverything(); }

    static Node& Make(std::string_view xml) {
        Layouts::Define("probe", xml);
        return Layouts::Instantiate("probe", Scene::root());
    }
    static void Run(double seconds) {
        // Rounds to whole frames: 0.1 s gives 6 steps, 1.75 s gives 105.
        for (long i = std::lround(seconds * 60); i > 0; --i) Scene::Step(1.0 / 60);
    }
    static std::string Traced() { return std::exchange(trace, {}); }
};

TEST_F(SceneTest, LifeRunsInDistinctStepsAndCascades) {
    Ref<Node> a = Make(R"(<node name="a" component="Probe"><node name="b" component="Probe"/>
                          <node name="c" component="Probe" active="false"/></node>)");
    // c starts inactive, so it is neither created nor enabled, and start has to wait for the first
    // step.
    EXPECT_EQ(Traced(), "a:create a:enable b:create b:enable ");
    Run(0.1);
    a->Hide();
    pingEvent.Raise(1);
    a->Show();
    Run(0.1);
    EXPECT_EQ(Traced(), "a:start b:start a:disable b:disable a:ping b:ping a:enable b:enable ");

    // The held pointer keeps the component usable after its node is destroyed, though it no longer
    // hears pings.
    const std::shared_ptr<Probe> held = Hold(*a->Find("b")->Get<Probe>());
    a->Destroy();
    // Destroy leaves the node in place until a step has run, so the reference is still good here.
    EXPECT_TRUE(a);
    Run(0.1);
    pingEvent.Raise(1);
    held->Note("held");
    EXPECT_FALSE(a);
    EXPECT_EQ(Traced(), "a:disable b:disable a:destroy b:destroy b:held ");
}

TEST_F(SceneTest, AListenerDestroyedDuringADeliveryIsSkipped) {
    Ref<Node> victim;
    // This subscriber is added before the probe exists, so it runs first and destroys the probe
    // while the same ping is still being delivered.
    pingEvent.Subscribe([&] { victim->DestroyNow(); });
    victim = Make(R"(<node name="v" component="Probe"/>)");
    Traced();
    pingEvent.Raise(1);
    EXPECT_EQ(Traced(), "v:disable v:destroy ");
}

TEST_F(SceneTest, ClonesRemapInnerReferencesAndKeepOuterOnes) {
    Node& hall = Make(R"xml(<node name="hall" component="Probe"><node name="door"/>
        <node name="table" component="Probe" on-poke="Note(own); ..:Note(outer)">
          <field name="seats"><item at="door" price="3"/></field><node name="best-friend"/></node></node>)xml");
    Node& copy = hall.Find("table")->Clone(hall);
    copy.SetName("copy");
    const Probe& probe = *copy.Get<Probe>();
    // The friend lies inside the table and is remapped to the copy's own child; the door lies
    // outside, so the copy still points at the original.
    EXPECT_EQ(probe.m_bestFriend.get(), &copy.child(0));
    EXPECT_EQ(probe.m_seats.at(0).at.get(), hall.Find("door"));
    EXPECT_EQ(probe.m_seats.at(0).price, 3);
    Traced();
    probe.m_onPoke.Invoke();
    EXPECT_EQ(Traced(), "copy:own hall:outer ");
}

TEST_F(SceneTest, IncludesTakeParametersContentAndChanges) {
    Layouts::Define("frame", R"(<node params="title; gap=10" size="400 200"><node name="$title" if="$title"/>
                                <node name="body" anchor="fill" inset="$gap"><slot/></node></node>)");
    // No title is passed, so the node depending on it is left out. Width 600 less two gaps of 10
    // puts body's right edge at 290, and the inset of 5 ends ok at 285.
    Node& frame = Make(R"(<include layout="frame" width="600"><set path="body" tag="set"/>
                          <node name="ok" anchor="bottom-right" size="100 40" inset="5"/></include>)");
    EXPECT_EQ(frame.childCount(), 1);
    EXPECT_EQ(frame.child(0).tag(), "set");
    EXPECT_EQ(frame.Find("body/ok")->worldRect(), (Rect{{185, -85}, {285, -45}}));
    frame.SetSize({800, 200});
    EXPECT_EQ(frame.Find("body/ok")->position(), Vec2(385, -85));
}

TEST_F(SceneTest, LayoutErrorsGiveFileAndLine) {
    for (const char* wrong :
         {"<node colour='1'/>", "<node component='Nobody'/>", "<node style='none'/>", "<nothing/>",
          "<node component='Probe' best-friend='gone'/>", "<node component='Probe' on-poke='Gone'/>",
          "<include layout='probe'/>", "<node size='wide'/>"}) {
        EXPECT_THAT([&] { Make(fmt::format("<node>\n{}</node>", wrong)); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr("layouts/probe.xml:2")))
            << wrong;
    }
}

TEST_F(SceneTest, LoadingSparesOnlyWhatIsKept) {
    Ref<Node> old = Make(R"(<node><node name="kept" pos="5 0"/></node>)");
    Ref<Node> kept = old->Find("kept");
    kept->KeepAcrossScenes();
    // Two children remain under the root: the freshly loaded tree and the kept node, which
    // outlives its old parent.
    Scene::Load("probe");
    Run(0.1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scene::root().childCount(), 2);
}

Routine Count(int* ticks) {
    for (;; ++*ticks) co_await RealSeconds(1);
}

Routine Inner(Ref<Node> node) {
    co_await NextFrame();
    // Hiding the node stops the routine that is running this very line; the code carries on to the
    // next co_await, and Outer is not resumed.
    node->Hide();
    trace += "ran-on ";
    co_await NextFrame();
    trace += "too-far ";
}

Routine Outer(Ref<Node> node) {
    trace += "at-once ";
    co_await Tween::MoveX(node, 10, 0.1f);
    co_await Inner(node);
    trace += "too-far ";
}

TEST_F(SceneTest, RepeatedWaitsDoNotDrift) {
    int ticks = 0;
    // Steps of 0.07 seldom land on a whole second. Were a wait timed from the frame that ended the
    // last one, a tick would take 15 steps, 1.05 s, and only about 4762 would fit.
    Routines::Start(Count(&ticks));
    while (Time::real() < 5000.5) Scene::Step(0.07);
    EXPECT_EQ(ticks, 5000);
}

TEST_F(SceneTest, ARoutineStoppedFromInsideRunsOnToItsNextWait) {
    Node& node = Scene::root().CreateChild("n");
    const RoutineHandle handle = node.Add<Component>().StartRoutine(Outer(node));
    EXPECT_EQ(Traced(), "at-once ");
    Run(1);
    EXPECT_EQ(Traced(), "ran-on ");
    EXPECT_EQ(node.position().x, 10);
    EXPECT_FALSE(handle.running());
}

TEST_F(SceneTest, TweensFreezeLoopAndDieWithTheirTarget) {
    Node& node = Scene::root().CreateChild("n");
    int steps = 0;
    const Tween tween = Tween::MoveX(node, 100, 1).Ease(Ease::Linear).Delay(0.5f).Loops(-1, LoopType::Yoyo);
    tween.OnStepComplete(&node, [&] { ++steps; });
    // After the 0.5 s delay 1.25 s remain: one loop to 100, then a quarter of the way back, to 75.
    Run(1.75);
    tween.TimeScale(0);
    Run(1);
    EXPECT_NEAR(node.position().x, 75, 0.01);
    EXPECT_EQ(steps, 1);
    node.DestroyNow();
    Run(0.1);
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(Tween::count(), 0u);
    tween.Complete();
}

TEST_F(SceneTest, SequencesRunInOrderAndCanBeKilledFromTheirOwnCallback) {
    Node& node = Scene::root().CreateChild("n");
    Tween::Scale(node, 2, 0).OnComplete(&node, [] { trace += "instant "; });
    Tween::Sequence(&node)
        .Append(Tween::MoveX(node, 10, 0.2f))
        .Join(Tween::MoveY(node, 4, 0.1f))
        .AppendCallback([&] { Tween::Kill(node); })
        .Append(Tween::MoveX(node, 99, 0.1f))
        .OnComplete(&node, [] { trace += "complete "; });
    // One step spans the whole 0.3 s sequence, so the kill at 0.2 s has to take effect inside that
    // step, before the move to 99 and the completion callback.
    Scene::Step(0.3);
    Run(1);
    EXPECT_EQ(node.position(), Vec2(10, 4));
    EXPECT_EQ(Traced(), "instant ");
}

}  // namespace
