/*
 * Checks the parts an on-screen guide is built from: lifting a widget above popups, swallowing
 * input, hooking a single click, clicking from code, the spotlight, the pointing hand and named
 * anchors. Each test stages markup under a filling root and steps once for layout, then judges by
 * hit tests, recorded clicks, rectangles or captured pixels. Points are measured from the screen's
 * middle with y upwards. Canvas order decides what lies on top: the guide's own layer is 1100, so
 * a widget lifted to 1102 rises above it.
 */
#include <gmock/gmock.h>

#include "engine/app/raw_input.h"
#include "engine/assets/data_files.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/guide.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "support/stage_test.h"

namespace {

using Kind = RawInput::Kind;
using testing::ElementsAre;

class GuideTest : public StageTest {
protected:
    // The added node puts several top-level elements under one root; the step lays them out so
    // that taps and hit tests meet real positions.
    void Show(const std::string& xml) {
        m_root = Stage(R"(<node anchor="fill">)" + xml + "</node>");
        Headless::Step();
    }
    // The name must exist on the stage, since the result is dereferenced at once; The needs the
    // component to be there as well.
    Node& At(std::string_view name) { return *m_root->FindDescendant(name); }
    template <typename T>
    T& The(std::string_view name) {
        return *At(name).Get<T>();
    }
    void Note(std::string_view button, std::string what) {
        // The text is captured by copy because the listener outlives this call.
        The<Button>(button).clickEvent.Subscribe([this, what] { m_log.push_back(what); });
    }
    // Hands over the log and empties it, so a check sees only the clicks since the last one.
    std::vector<std::string> Heard() { return std::exchange(m_log, {}); }

    static void Send(Kind kind, Vec2 point = {0, 0}) {
        Input::Handle({kind, point});
        // A step after each event lets it take effect before the next is sent.
        Headless::Step();
    }
    static void Tap(Vec2 point) {
        Send(Kind::Press, point);
        Send(Kind::Release, point);
    }

    Ref<Node> m_root;
    std::vector<std::string> m_log;
};

// A popup over a clipped list, and a shield between them that a guide raises.
constexpr const char* SCREEN = R"(<node anchor="fill">
      <canvas name="under" order="10">
        <node name="clip" component="Clip" size="200"><button name="b" size="600 40"/></node>
      </canvas>
      <canvas name="popup" order="60"><blocker name="modal" anchor="fill"/></canvas>
      <canvas name="veil" order="1100">
        <node name="shield" component="InputShield" anchor="fill" active="false"/>
      </canvas>
    </node>)";

}  // namespace

TEST_F(GuideTest, ALiftedWidgetRisesOverPopupsAndOutOfItsClipAndGoesBackAsItWas) {
    Show(SCREEN);
    EXPECT_EQ(Input::HitTest({0, 0}), &At("modal"));

    // The popup's blocker on order 60 covers the button on order 10; 1102 passes it.
    Lift::Raise(At("b"), 1102);
    EXPECT_EQ(Input::HitTest({0, 0}), &At("b"));
    // 250 is inside the button, which reaches 300 from the middle, but outside the clip, which
    // reaches 100. A hit here shows that lifting escapes the clip.
    EXPECT_EQ(Input::HitTest({250, 0}), &At("b"));
    EXPECT_TRUE(Lift::raised(At("b")));

    Lift::Lower(At("b"));
    EXPECT_EQ(Input::HitTest({0, 0}), &At("modal"));
    // Lifting added the sort order, so lowering must take it away again.
    EXPECT_EQ(At("b").Get<SortOrder>(), nullptr);

    // A widget with a sort order of its own gets that back.
    At("b").Add<SortOrder>().order = 7;
    Lift::Raise(At("b"), 1102);
    // A second raise must not take 1102 for the widget's own order: a single Lower still brings
    // back 7.
    Lift::Raise(At("b"), 1103);
    Lift::Lower(At("b"));
    ASSERT_NE(At("b").Get<SortOrder>(), nullptr);
    EXPECT_EQ(At("b").Get<SortOrder>()->order, 7);
    EXPECT_FALSE(Lift::raised(At("b")));
}

TEST_F(GuideTest, TheShieldSwallowsPressesDragsAndTheWheelButNotTheLiftedWidget) {
    // The content is 1400 high in a box of 400, so a drag or the wheel would scroll it if the
    // shield let them through.
    Show(R"(<canvas order="10"><node size="400"><list name="list" gap="0"><button name="row" size="400"/>
              <node size="400 1000"/></list></node></canvas>
            <canvas order="1100"><node name="shield" component="InputShield" anchor="fill"/></canvas>)");
    Note("row", "row");
    ScrollView& list = The<ScrollView>("list");

    Tap({0, 0});
    Send(Kind::Press, {0, -100});
    Send(Kind::Move, {0, 100});
    Send(Kind::Release, {0, 100});
    Input::Handle({.kind = Kind::Wheel, .position = {0, 0}, .wheel = {0, -3}});
    // Gives the wheel and any leftover motion a second to show; the list must still be at its
    // starting position of 1.
    Headless::Run(1);
    EXPECT_THAT(Heard(), ElementsAre());
    EXPECT_EQ(list.normalizedPosition().y, 1);

    // 1102 is above the shield's 1100, so the row takes presses again while the shield stays up.
    Lift::Raise(At("row"), 1102);
    EXPECT_EQ(Input::HitTest({0, 0}), &At("row"));
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("row"));
}

TEST_F(GuideTest, AHookHearsOneClickWithTheWidgetsOwnActionEvenWhenThatClosesIt) {
    Show(R"(<node name="popup"><button name="close" size="100"/></node>
            <image name="picture" sprite="ui/square" size="80" pos="300 0"/>)");
    int hooked = 0;
    Note("close", "own");
    // Hides the popup during the click; the hook must hear that click all the same.
    The<Button>("close").clickEvent.Subscribe([this] { At("popup").Hide(); });
    TapHook::Attach(At("close"), [&] { ++hooked; });

    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("own"));
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(At("popup").active());

    At("popup").Show();
    Headless::Step();
    Tap({0, 0});
    EXPECT_EQ(hooked, 1) << "the hook goes after one click";

    // An image becomes a target while it is hooked, and stops being one after.
    EXPECT_EQ(Input::HitTest({300, 0}), nullptr);
    // The hooks add 1, 10 and 100, so the one counter tells which of them ran.
    TapHook::Attach(At("picture"), [&] { hooked += 10; });
    EXPECT_EQ(Input::HitTest({300, 0}), &At("picture"));
    TapHook::Detach(At("picture"));
    Tap({300, 0});
    EXPECT_EQ(hooked, 1);

    // An action may take its hook away at a step of its own; it still runs to its end, once.
    TapHook::Attach(At("picture"), [&] {
        // Detaching drops the hook while it runs, so the action has to be kept alive until it
        // returns. The second tap then finds nothing, and hooked grows from 1 to 101 only once.
        TapHook::Detach(At("picture"));
        hooked += 100;
    });
    Tap({300, 0});
    Tap({300, 0});
    EXPECT_EQ(hooked, 101);
    EXPECT_EQ(Input::HitTest({300, 0}), nullptr);
}

TEST_F(GuideTest, ASyntheticClickRunsTheWidgetsActionAndItsHook) {
    Show(R"(<button name="b" size="100"/><button name="off" size="100" interactable="false"/>)");
    int hooked = 0;
    Note("b", "own");
    Note("off", "off");
    TapHook::Attach(At("b"), [&] { ++hooked; });
    TapHook::Attach(At("off"), [&] { hooked += 10; });

    SyntheticClick(At("b"));
    SyntheticClick(At("off"));
    EXPECT_THAT(Heard(), ElementsAre("own"));
    // The hooks add 1 and 10, while the log holds own alone, since a button that is not
    // interactable runs no action.
    EXPECT_EQ(hooked, 11) << "a hook hears a click that the widget itself refuses";

    At("b").Destroy();
    // Destroy takes full effect at the next step, so At still finds the button here, yet a click
    // on it must do nothing.
    SyntheticClick(At("b"));
    EXPECT_THAT(Heard(), ElementsAre());
}

TEST_F(GuideTest, TheSpotlightOpensAWindowAroundTheLaidOutTargetAndFadesIn) {
    Show(R"(<canvas order="1100"><node name="light" component="Spotlight" anchor="fill" color="#00000099"
              active="false"><node name="outline"/></node></canvas>
            <canvas order="10"><row name="bar" anchor="bottom" pos="0 100" gap="10">
              <node size="50"/><node name="target" size="100 60" active="false"/></row></canvas>)");
    Spotlight& light = The<Spotlight>("light");
    // The colour's last byte is its alpha: 0x99 is 153 of 255, or 0.6.
    const float full = 0x99 / 255.0f;

    At("target").Show();  // not laid out yet: the spotlight lays it out first
    light.Show(At("target"));
    const Rect target = At("target").worldRect();
    EXPECT_EQ(target.size(), Vec2(100, 60));
    // The window adds 10 on every side of the target: 100 + 20 by 60 + 20.
    EXPECT_EQ(light.window().size(), Vec2(120, 80));
    EXPECT_EQ(light.window().center(), target.center());
    EXPECT_EQ(At("outline").worldRect(), light.window());
    EXPECT_EQ(light.alpha(), 0);

    // Half the alpha after 0.2 s means a fade of 0.4 s, so the 0.5 s reached below is past its
    // end.
    Headless::Run(0.2);
    EXPECT_NEAR(light.alpha(), full / 2, 0.03) << "a linear fade";
    Headless::Run(0.3);
    EXPECT_FLOAT_EQ(light.alpha(), full);

    // The window follows its target, and the veil stays when the target goes.
    At("bar").SetAnchoredPosition({0, 300});
    Headless::Step();
    EXPECT_EQ(light.window().center(), At("target").worldRect().center());
    At("target").Destroy();
    Headless::Step();
    EXPECT_FALSE(light.target());
    EXPECT_TRUE(At("light").active());
    light.Hide();
    EXPECT_FALSE(At("light").active());
}

TEST_F(GuideTest, TheHandPointsFromInsideItsTargetAndStepsHomeBeforeTheTargetIsDestroyed) {
    Show(R"(<node name="home"><node name="hand" component="GuideHand" active="false"/></node>
            <node name="popup"><node name="target" size="80" pos="200 0"/></node>)");
    GuideHand& hand = The<GuideHand>("hand");
    // The hand becomes a child of its target. It then moves along with it, but would also be
    // destroyed along with it.
    hand.PointAt(At("target"));
    EXPECT_EQ(At("hand").parent(), &At("target"));
    EXPECT_TRUE(At("hand").activeInScene());
    EXPECT_EQ(At("hand").position(), At("target").position());

    // A Ref turns empty when its node is destroyed, so it can tell whether the hand got away in
    // time.
    const Ref<Node> handNode = &At("hand");
    // The popup goes, not the target itself: the hand must also notice the loss of an ancestor.
    At("popup").Destroy();
    Headless::Step();
    ASSERT_TRUE(handNode);
    EXPECT_EQ(handNode->parent(), &At("home"));
    EXPECT_FALSE(handNode->active());
    EXPECT_FALSE(hand.target());
}

TEST_F(GuideTest, AnchorsAreFoundByNameHiddenOrNotAndDestroyedOnesAreAbsent) {
    Show(R"(<node name="popup" active="false"><button name="buy"><component type="Anchor" id="buy-button"/></button>
            </node>)");
    EXPECT_EQ(Anchor::Find("buy-button"), &At("buy"));
    EXPECT_EQ(Anchor::Find("sell-button"), nullptr);

    const Ref<Node> handle = &At("buy");
    At("popup").Destroy();
    // Until the next step the handle still points to the node, but Present and Find already treat
    // it as gone, even though it was the parent that was destroyed.
    EXPECT_FALSE(Present(handle));
    EXPECT_EQ(Anchor::Find("buy-button"), nullptr);
    Headless::Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(Present(handle));
}

TEST_F(GuideTest, TheVeilDarkensAllButTheWindow) {
    Show(
        R"(<canvas order="10"><image sprite="ui/square" anchor="fill"/><node name="target" size="100" pos="200 300"/></canvas>
            <canvas order="1100"><node name="light" component="Spotlight" anchor="fill" color="#0d0a1cc8"
              active="false"/></canvas>)");
    The<Spotlight>("light").Show(At("target"));
    // Longer than the fade, so the veil has its full alpha in the picture.
    Headless::Run(1);
    const Pixels picture = Display::Offscreen().Capture(Renderer::DrawScene);
    const auto at = [&](int x, int y) {
        // Picture rows count from the top while y counts upwards, hence the minus. The mask drops
        // the alpha byte.
        return picture.argb[static_cast<size_t>((picture.height / 2 - y) * picture.width + picture.width / 2 + x)] &
               0xffffff;
    };
    EXPECT_EQ(at(200, 300), 0xffffffu) << "the window is clear";
    // The window is the target plus 10 all round: x from 140 to 260, y from 240 to 360. The points
    // (200, 200), (300, 300) and (100, 300) lie 40 outside it on three sides.
    for (const Vec2 dark :
         {Vec2{0, 0}, Vec2{200, 200}, Vec2{-500, 900}, Vec2{500, -900}, Vec2{300, 300}, Vec2{100, 300}}) {
        // White under the veil's blue of 0x1c at alpha 0xc8 gives 28 * 200 / 255 + 255 * 55 / 255,
        // about 77, which is below 0x60 = 96.
        EXPECT_LT(at(dark.x, dark.y) & 0xff, 0x60u) << dark.x << " " << dark.y;
    }
}

TEST_F(GuideTest, TheHandDrawsOverTheRowsAfterItsTargetButUnderTheScreensAbove) {
    Show(R"(<canvas order="20"><node name="rows" anchor="fill">
              <node name="target" size="100" pos="0 100"/>
              <image name="next" sprite="ui/square" size="300 100" color="#ff0000"/>
            </node></canvas>
            <canvas order="30"><image name="popup" sprite="ui/square" size="100" pos="300 0" color="#0000ff"/></canvas>
            <canvas order="1100"><node name="hand" component="GuideHand" active="false">
              <image sprite="ui/square" size="40 80" pos="0 -100" color="#00ff00"/></node></canvas>)");
    const auto colourAt = [](Vec2 point) {
        // Steps first, so that the picture shows the layout after the latest move.
        Headless::Step();
        const Pixels picture = Display::Offscreen().Capture(Renderer::DrawScene);
        const auto x = static_cast<size_t>(picture.width / 2 + static_cast<int>(point.x));
        const auto y = static_cast<size_t>(picture.height / 2 - static_cast<int>(point.y));
        return picture.argb[y * picture.width + x] & 0xffffff;
    };
    GuideHand& hand = The<GuideHand>("hand");
    // The art hangs 100 below the hand, so pointing at (0, 100) puts green on (0, 0), in the
    // middle of the red row that follows the target.
    hand.PointAt(At("target"));
    EXPECT_EQ(colourAt({0, 0}), 0x00ff00u) << "over the next row";
    EXPECT_EQ(Input::HitTest({0, 100}), nullptr) << "the hand takes no taps of its own";

    // Within a popup's reach the popup covers it.
    At("target").SetAnchoredPosition({300, 100});
    hand.PointAt(At("target"));
    // The art now falls on the blue popup. Its canvas has order 30 against the target's 20, and
    // the 1100 of the canvas the hand came from no longer counts.
    EXPECT_EQ(colourAt({300, 0}), 0x0000ffu);

    hand.Rest();
    EXPECT_EQ(At("hand").Get<SortOrder>(), nullptr);
}

// A hand leans the way its widget asks while it stays on the screen; by the side it would leave, it leans the other
// way. A lean it does not know is an error that names its place.
TEST_F(GuideTest, AHandLeansAsItsWidgetAsksUnlessThatCarriesItOffTheScreen) {
    Show(R"(<canvas order="10">
              <node name="middle" size="100" pos="0 0"><component type="Anchor" id="middle" hand-lean="right"/></node>
              <node name="side" size="100" pos="480 0"><component type="Anchor" id="side" hand-lean="right"/></node>
              <node name="small" size="100" pos="400 0">
                <component type="Anchor" id="small" hand-lean="right" hand-scale="0.5"/></node>
            </canvas>
            <canvas order="1100"><node name="hand" component="GuideHand" active="false">
              <image name="art" sprite="ui/square" size="130 150" pivot="0.3 0.98" pos="30 -28"/></node></canvas>)");
    GuideHand& hand = The<GuideHand>("hand");
    // Read before PointAt, while the hand's parent is still the canvas that spans the screen;
    // afterwards the parent is the target.
    const Rect screen = At("hand").parent()->worldRect();
    hand.PointAt(At("middle"));
    EXPECT_GT(At("art").worldRect().center().x, 0) << "it leans right, as asked";

    // The art reaches 30 + 0.7 * 130 = 121 to the right of the hand. From 480 that is 601, past
    // the edge, so it must turn to the left.
    hand.PointAt(At("side"));
    const Rect mirrored = At("art").worldRect();
    EXPECT_LT(mirrored.center().x, 480);
    EXPECT_LE(mirrored.max.x, screen.max.x);

    hand.PointAt(At("small"));
    const Rect small = At("art").worldRect();
    EXPECT_GT(small.center().x, 400) << "small enough to lean right and stay on the screen";
    EXPECT_LE(small.max.x, screen.max.x);
    // A hand-scale of 0.5 halves the art's width of 130, and its right edge comes to about 400 +
    // 60.5.
    EXPECT_NEAR(small.width(), 65, 0.5);

    EXPECT_THAT([] { Stage("<node>\n<node><component type=\"Anchor\" id=\"x\" hand-lean=\"up\"/></node></node>"); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr(":2")));
}
