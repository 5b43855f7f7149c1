/*
 * Drives skeletons, particle systems and timeline clips through simulated time and checks what
 * they report and where they leave their nodes. The skeleton and particle fixtures define small
 * named assets first, so that markup staged afterwards can refer to them. Skeleton tests read the
 * order of events from one shared string and the poses from named bones; particle tests count stop
 * events. Time moves either in one step of a given length, which tests large jumps, or in a run of
 * frames.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/assets/asset_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/time.h"
#include "support/stage_test.h"

namespace {

class SkeletonTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Run and hit leave y unkeyed, attack lists its events out of time order, and swing is
        // only another name for attack. The tests below rely on all three.
        AssetCache<SkeletonData>::Define("dummy", R"({"animations": {
            "idle": {"duration": 1, "bones": {"body": {"x": 10, "y": 4}, "badge": {"show": [[0, false]]}}},
            "run": {"duration": 1, "bones": {"body": {"x": 50}}},
            "hit": {"duration": 0.2, "bones": {"body": {"x": -10}, "badge": {"show": [[0, true]]}}},
            "attack": {"duration": 0.5, "events": [[0.5, "late"], [0, "early"]]},
            "swing": "attack"}})");
        skeleton = Stage(R"(<skeleton skeleton="dummy" default-mix="0" pos="9000 0"/>)").Get<Skeleton>();
        // A start adds +name, a completion -name and a clip's own event its bare name, so one
        // string shows their relative order.
        skeleton->startEvent.Subscribe([this](const std::string& name) { trace += "+" + name + " "; });
        skeleton->namedEvent.Subscribe([this](const std::string& name) { trace += name + " "; });
        skeleton->completeEvent.Subscribe([this](const std::string& name) { trace += "-" + name + " "; });
    }

    Ref<Skeleton> skeleton;
    std::string trace;
};

TEST_F(SkeletonTest, OneLongStepFiresEveryEventAndCompletionInOrder) {
    skeleton->timeScale = 0;
    // With the skeleton's scale at 0 the animation starts but no clip time passes, so not even the
    // event at 0 fires.
    skeleton->SetAnimation(0, "swing", true)->timeScale = 2;
    Headless::Run(1);
    EXPECT_EQ(trace, "+swing ");

    skeleton->timeScale = 2.2f;
    // Both scales multiply: 0.25 * 2.2 * 2 = 1.1 s of a 0.5 s clip, two whole rounds and 0.1 s of
    // a third. Events go by their time, not their place in the list, and late, on the last
    // instant, still comes before the completion.
    Scene::Step(0.25);
    EXPECT_EQ(trace, "+swing early late -swing early late -swing early ");
}

TEST_F(SkeletonTest, AQueuedAnimationFollowsAndASingleOneCompletesOnce) {
    skeleton->SetAnimation(0, "run", true);
    // A looping animation gives way to a queued one at the end of a round, here at 1 s. Hit ends
    // 0.2 s later and its last pose holds for the rest of the run.
    skeleton->AddAnimation(0, "hit", false);
    Headless::Run(3);
    EXPECT_EQ(trace, "+run -run +hit -hit ");
    EXPECT_EQ(skeleton->PoseOf("body").offset.x, -10);
}

TEST_F(SkeletonTest, ACallbackThatEndsTheAnimationEndsTheStep) {
    const std::function<void()> endings[] = {[&] { skeleton->SetAnimation(0, "idle", true); },
                                             [&] { skeleton->Hide(); }, [&] { skeleton->node().DestroyNow(); }};
    for (const auto& end : endings) {
        skeleton->Show();
        // At this scale one frame spans several rounds of attack, so a step that went on after the
        // callback would add late or a completion to the trace.
        skeleton->timeScale = 100;
        skeleton->SetAnimation(0, "attack", true);
        // Subscribed after the fixture's own listener, so early is in the trace before the ending
        // runs.
        Subscription subscription = skeleton->namedEvent.Subscribe(end);
        // Drops the +attack that SetAnimation has just added.
        trace.clear();
        Headless::Step();
        subscription.End();
        EXPECT_THAT(trace, testing::AnyOf("early ", "early +idle "));
    }
}

TEST_F(SkeletonTest, MixesBlendAndTheUpperTrackOverridesOnlyWhatItKeys) {
    skeleton->SetMix("run", "idle", 0.4f);
    skeleton->SetAnimation(0, "run", true);
    Scene::Step(0.1);
    skeleton->SetAnimation(0, "idle", true);
    Scene::Step(0.1);
    // 0.1 s into a 0.4 s mix is a quarter of the way from 50 to 10: 50 - 0.25 * 40 = 40.
    EXPECT_NEAR(skeleton->PoseOf("body").offset.x, 40, 0.01);
    Headless::Run(1);

    skeleton->SetAnimation(1, "hit", false)->onComplete = [&] { skeleton->SetEmptyAnimation(1, 0.2f); };
    Scene::Step(0.25);
    // Hit keys x alone, so y still comes from idle on the track below.
    EXPECT_EQ(skeleton->PoseOf("body").offset, Vec2(-10, 4));
    Scene::Step(0.1);
    // Halfway through the 0.2 s fade, x lies midway between hit's -10 and idle's 10.
    EXPECT_NEAR(skeleton->PoseOf("body").offset.x, 0, 0.01);
    Scene::Step(0.2);
    EXPECT_EQ(skeleton->PoseOf("body").offset, Vec2(10, 4));
}

TEST_F(SkeletonTest, PicturesSwitchWhereTheBlendPassesTheThreshold) {
    const auto shown = [&] { return !skeleton->PoseOf("badge").hidden; };
    skeleton->SetAnimation(0, "idle", true);
    skeleton->SetEmptyAnimation(1, 0);
    Scene::Step(0.05);
    EXPECT_FALSE(shown());

    const Skeleton::Entry hit = skeleton->SetAnimation(1, "hit", false);
    hit->mixDuration = 0.1f;
    hit->attachmentThreshold = 0.5f;
    skeleton->AddEmptyAnimation(1, 0.1f);
    std::vector<bool> seen;
    // The steps reach 0.04, 0.06, 0.14, 0.21, 0.24 and 0.28 s after hit is set. With a 0.1 s blend
    // in, 0.04 is below the half and 0.06 above it. Hit ends at 0.2, and only at 0.28 is the blend
    // out past its half.
    for (const double step : {0.04, 0.02, 0.08, 0.07, 0.03, 0.04}) {
        Scene::Step(step);
        seen.push_back(shown());
    }
    // In from half of its blend in, and out from half of its blend out.
    EXPECT_THAT(seen, testing::ElementsAre(false, true, true, true, true, false));

    // Without a threshold it is out as soon as the blend out begins.
    skeleton->SetAnimation(1, "hit", false);
    Scene::Step(0.01);
    EXPECT_TRUE(shown());
    skeleton->SetEmptyAnimation(1, 0.1f);
    Scene::Step(0.01);
    EXPECT_FALSE(shown());
}

TEST(SkeletonDataTest, MistakesNameTheirPlace) {
    // Each text breaks one rule and is paired with the place its error must name. An event may not
    // lie past the duration (2 in a clip of 1), and key times may not run backwards (1, then 0).
    const std::pair<const char*, const char*> cases[] = {
        {R"({"extends": "nobody"})", "extends"},
        {R"({"skins": {"a": {"art": "ui/square"}}})", "skins.a.art"},
        {R"({"animations": {"a": "b"}})", "animations.a"},
        {R"({"animations": {"a": {"duration": 1, "events": [[2, "x"]]}}})", "events[0]"},
        {R"({"animations": {"a": {"duration": 1, "bones": {"b": {"rotation": 1}}}}})", "b.rotation"},
        {R"({"animations": {"a": {"duration": 1, "bones": {"b": {"x": [[1, 0], [0, 0]]}}}}})", "x[1]"},
        {R"({"animations": {"a": {"duration": 1, "bones": {"b": {"show": [[1, true], [0, false]]}}}}})", "show[1]"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { DataNode::Parse(mistake.first).As<SkeletonData>(); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr(mistake.second)));
    }
}

class ParticleTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        AssetCache<EffectData>::Define(
            "once", R"({"duration": 0.2, "emitters": [{"sprite": "ui/circle", "burst": 3, "life": [0.1, 0.49]}]})");
        AssetCache<EffectData>::Define(
            "steady",
            R"({"duration": 1, "loop": true, "emitters": [{"sprite": "ui/circle", "rate": 10, "life": 0.5}]})");
    }

    int stops = 0;
};

TEST_F(ParticleTest, StopsAfterTheLongestLifeWhateverTheSeedAndAgainAfterReuse) {
    Node& node = Stage(R"(<particles effect="once" active="false"/>)");
    node.Get<ParticleSystem>()->stoppedEvent.Subscribe([&] {
        ++stops;
        // Hiding here and showing again in the next round restarts the effect, so each use must
        // add exactly one stop.
        node.Hide();
    });
    for (int use = 0; use < 3; ++use) {
        Random::Seed(use);
        node.Show();
        // 29 frames are 0.483 s, just under the longest life of 0.49, and the next frame reaches
        // 0.5. The stop thus follows the longest life the data allows, not the lives this seed
        // drew.
        Headless::Run(29.0 / 60);
        EXPECT_EQ(stops, use);
        Headless::Step();
        EXPECT_EQ(stops, use + 1);
    }
}

TEST_F(ParticleTest, AParentWaitsForItsLoopingChildUntilItIsStoppedAndHasDiedOut) {
    Node& node = Stage(R"(<particles effect="once" autoplay="false">
                            <particles effect="steady" autoplay="false"/>
                          </particles>)");
    auto& system = *node.Get<ParticleSystem>();
    system.stoppedEvent.Subscribe([&] { ++stops; });
    // Stopping a system that has not played must raise no event: stops is still 0 further down.
    system.Stop();
    Headless::Run(1);
    system.Play();
    Headless::Run(10.05);
    // 10 a second, each living 0.5 s, leaves 5 alive at once.
    EXPECT_EQ(node.child(0).Get<ParticleSystem>()->particleCount(), 5u);

    system.Stop();
    // 0.3 s is less than a life of 0.5, so the child's newest particles still live and hold back
    // the parent's event, though the parent's own burst is long gone.
    Headless::Run(0.3);
    EXPECT_EQ(stops, 0);
    Headless::Run(1);
    EXPECT_EQ(stops, 1);
}

struct Director : Component {
    // Makes both methods callable by name, which is how the clip's events reach them.
    void Bind(Binder& bind) override { BIND_ACTIONS(Early, Late); }
    void Early() { trace += "early "; }
    void Late() { trace += "late "; }

    std::string trace;
};
REGISTER_COMPONENT(Director);

using ClipTest = StageTest;

TEST_F(ClipTest, ATimelinePausesAndSkipsToAMarkerAndStillSendsTheLaterSignals) {
    AssetCache<ClipData>::Define("intro", R"({"duration": 4, "markers": {"skip-point": 3},
        "events": [[1, "Early"], [3, "Late"]],
        "nodes": {"actor": {"x": [[0, 0], [4, 400, "Linear"]], "active": [[0, false], [2, true]]}}})");
    Node& stage = Stage(R"(<node component="Director">
                             <node component="ClipPlayer" clip="intro"><node name="actor" pos="50 7"/></node>
                           </node>)");
    auto& player = *stage.GetInChildren<ClipPlayer>();
    Node& actor = *stage.FindDescendant("actor");

    Headless::Run(0.5);
    player.Pause();
    Headless::Run(5);
    // 0.5 s of a climb of 400 over 4 s is 50, added to the actor's own x of 50. The 5 s spent
    // paused add nothing.
    EXPECT_NEAR(actor.position().x, 100, 0.01);
    EXPECT_FALSE(actor.active());

    // Jumps to 2.9 s, past Early at 1 and the activation at 2. An event that is jumped over does
    // not fire, but the state keyed there does apply.
    player.SetTime(*player.TimeOf("skip-point") - 0.1f);
    player.Resume();
    EXPECT_TRUE(actor.active());
    Headless::Run(2);
    EXPECT_EQ(stage.Get<Director>()->trace, "late ");
    EXPECT_EQ(actor.position(), Vec2(450, 7));

    player.Play();
    EXPECT_EQ(actor.position(), Vec2(50, 7)) << "a replay must not build on the last one's end";
}

// The idle breath of the art direction: 3% over 1.2 s, eased in and out, and round again.
TEST_F(ClipTest, TheIdleBreathSwellsThreeHundredthsOverASecondAndAFifth) {
    Node& stage = Stage(R"(<node component="ClipPlayer" clip="common/breathe"/>)");
    Headless::Run(0.6);
    EXPECT_NEAR(stage.scale().x, 1.03f, 0.002f);
    Headless::Run(0.6);
    EXPECT_NEAR(stage.scale().x, 1.0f, 0.002f);
    // A third half-breath, up again, shows that the clip goes round by itself.
    Headless::Run(0.6);
    EXPECT_NEAR(stage.scale().x, 1.03f, 0.002f);
}

}  // namespace
