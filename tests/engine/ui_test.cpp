/*
 * Drives the user interface headlessly: layouts are shown on a canvas, raw pointer and text input
 * is fed in, and the resulting boxes, hits and events are checked. Show builds the tree and steps
 * one frame so that sizes are settled; Send, Tap and Drag step after their input so that it takes
 * effect before the next. Events land in m_log, which Heard returns and empties. Points are
 * measured from the middle of the canvas with y upwards.
 */
#include <gmock/gmock.h>

#include "engine/app/raw_input.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_links.h"
#include "engine/ui/widgets.h"
#include "support/allocations.h"
#include "support/stage_test.h"

namespace {

using Kind = RawInput::Kind;
using testing::ElementsAre;

class UiTest : public StageTest {
protected:
    void Show(const std::string& xml) {
        m_root = Stage("<canvas>" + xml + "</canvas>");
        Headless::Step();
    }
    // An element without a name attribute is found by its tag, as list and slider are below. The
    // name must exist, since the result is dereferenced.
    Node& At(std::string_view name) { return *m_root->FindDescendant(name); }
    template <typename T>
    T& The(std::string_view name) {
        return *At(name).Get<T>();
    }

    void Record(std::string_view name) {
        Button& button = The<Button>(name);
        const auto note = [this](const char* what) { return [this, what] { m_log.push_back(what); }; };
        button.enterEvent.Subscribe(note("enter"));
        button.exitEvent.Subscribe(note("exit"));
        button.clickEvent.Subscribe(note("click"));
    }
    std::vector<std::string> Heard() { return std::exchange(m_log, {}); }

    static void Send(Kind kind, Vec2 point = {0, 0}) {
        Input::Handle({kind, point});
        Headless::Step();
    }
    static void Tap(Vec2 point) {
        Send(Kind::Press, point);
        Send(Kind::Release, point);
    }
    static void Drag(Vec2 from, Vec2 to) {
        Send(Kind::Press, from);
        Send(Kind::Move, to);
        // The finger rests before letting go, so the drag ends without a throw, and the run after
        // the release gives lists and pages time to settle.
        Headless::Run(0.5);
        Send(Kind::Release, to);
        Headless::Run(1.5);
    }

    Ref<Node> m_root;
    std::vector<std::string> m_log;
};

Rect Box(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, top}};
}

}  // namespace

TEST_F(UiTest, ARowSharesItsSpareRoomAndSkipsHiddenAndLooseChildren) {
    // Inside the padding the row runs from -240 to 240. Of its 480, a takes 100, c 60 and two gaps
    // 40, which leaves b 280, from -120 to 160. The hidden and the loose child cost neither room
    // nor gap.
    Show(R"(<row size="500 100" padding="10" gap="20">
              <node name="a" size="100 40"/><node size="70" active="false"/>
              <node name="loose" style="loose" size="10"/><node name="b" anchor="fill"/><node name="c" size="60 20"/>
            </row>)");
    EXPECT_EQ(At("a").worldRect(), Box(-240, -20, -140, 20));
    EXPECT_EQ(At("b").worldRect(), Box(-120, -40, 160, 40));
    EXPECT_EQ(At("c").worldRect(), Box(180, -10, 240, 10));
    EXPECT_EQ(At("loose").position(), Vec2(0, 0));

    // With a hidden its gap goes too, so b gets 480 - 60 - 20 = 400.
    At("a").Hide();
    Headless::Step();
    EXPECT_EQ(At("b").worldRect(), Box(-240, -40, 160, 40));
}

TEST_F(UiTest, SizesTravelDownAndUpWithinOneFrame) {
    Show(R"(<column name="outer" width="300" padding="10">
              <column anchor="fill-x"><label name="text" style="body" font-size="50" line-height="1" text="a"/></column>
            </column>)");
    // One line of 50 and two paddings of 10. The longer text wraps into three lines in the 280
    // left to it, so a single step later the height is 150 + 20 = 170.
    EXPECT_EQ(At("outer").size().y, 70);
    The<Label>("text").SetText("willows willows willows");
    Headless::Step();
    EXPECT_EQ(At("outer").size().y, 170);
}

TEST_F(UiTest, ARefilledGridIsRightBeforeTheOldCellsAreGone) {
    Show(R"(<grid name="grid" width="350" gap="10"><node size="100"/><node size="100"/></grid>)");
    Node& grid = At("grid");
    // The old cells are still there when the new ones are laid out, so the grid has to pass over
    // them. Three cells of 100 with their gaps fit into 350, and the fourth opens a second row:
    // 100 + 10 + 100 = 210.
    grid.DestroyChildren();
    for (int i = 0; i < 4; ++i) grid.CreateChild(std::to_string(i)).SetSize({100, 100});
    UiLayout::Flush();
    EXPECT_EQ(grid.size().y, 210);
    EXPECT_EQ(At("0").position(), Vec2(-110, 55));
    EXPECT_EQ(At("3").position(), Vec2(-110, -55));
}

TEST_F(UiTest, AGridGivenACellSizeLaysEveryChildInACellOfItAndTheLargestChildDecidesAgainWhenItIsLetGo) {
    Show(R"(<grid name="grid" width="350" gap="10"><node name="a" size="50"/><node name="b" size="80"/></grid>)");
    Grid& grid = The<Grid>("grid");
    grid.SetCellSize({100, 120});
    grid.SetColumns(2);
    UiLayout::Flush();
    EXPECT_EQ(At("a").size(), Vec2(100, 120));
    EXPECT_EQ(At("b").size(), Vec2(100, 120));
    EXPECT_EQ(At("b").position().x - At("a").position().x, 110);

    grid.SetCellSize({0, 0});
    // The grid had resized its children to the cell, so they need sizes of their own again before
    // the largest, 80 plus the gap of 10, can set the spacing.
    At("a").SetSize({50, 50});
    At("b").SetSize({80, 80});
    UiLayout::Flush();
    EXPECT_EQ(At("a").size(), Vec2(50, 50));
    EXPECT_EQ(At("b").position().x - At("a").position().x, 90);
}

TEST_F(UiTest, ThePointerActsAsAFinger) {
    Show(R"(<button name="b" style="primary"/>)");
    Record("b");

    Send(Kind::Move);
    EXPECT_THAT(Heard(), ElementsAre());
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("enter", "click", "exit"));
    // Leaving the button before the release gives an exit and no click.
    Drag({0, 0}, {400, 0});
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));
    Send(Kind::Press);
    Send(Kind::Cancel);
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));

    Send(Kind::Press);
    At("b").Hide();
    Headless::Step();
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));
    // This release ends the hidden button's press; its silence is checked by the next Heard, which
    // lists just the tap that follows.
    Send(Kind::Release);

    At("b").Show();
    The<Button>("b").SetInteractable(false);
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));
}

TEST_F(UiTest, AButtonMayDestroyItselfWhenClicked) {
    Show(R"(<button name="b" style="primary"/>)");
    // Subscribed before Record, so the button is gone when Record's own note is due: click is
    // still heard, exit no longer.
    The<Button>("b").clickEvent.Subscribe([this] { At("b").DestroyNow(); });
    Record("b");
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("enter", "click"));
}

TEST_F(UiTest, HitTestingHonoursClipsBlockersAndLifting) {
    Show(R"(<node component="Clip" size="200"><button name="b" size="600 40"/></node>
            <image sprite="ui/square" anchor="fill"/><blocker name="wall" anchor="fill" active="false"/>)");
    // The button's box ends at 20, so it takes presses some way outside it. At 250 it is cut off
    // by the 200 wide clip, and the image catches nothing.
    EXPECT_EQ(Input::HitTest({0, 45}), &At("b"));
    EXPECT_EQ(Input::HitTest({250, 0}), nullptr);
    At("wall").Show();
    EXPECT_EQ(Input::HitTest({0, 0}), &At("wall"));
    // A sort order lifts the button above the wall and out of its parent's clip as well.
    At("b").Add<SortOrder>().order = 5;
    EXPECT_EQ(Input::HitTest({250, 0}), &At("b"));
}

// A hit test keeps what it gathered while nothing that catches the pointer changes, and each change below moves what a
// press in the middle meets at once, the idle frames after it gathering nothing.
TEST_F(UiTest, HitTestingFollowsEveryChangeOfWhatCatchesThePointer) {
    Show(R"(<button name="b" size="100"/>
            <node name="holder" size="100" pos="500 0">
              <node name="wall" size="100" component="Blocker CanvasGroup"/>
            </node>
            <node name="frame" component="Clip" size="100" pos="60 0"><blocker name="clipped" size="1100"/></node>)");
    // The steps build on one another, so their order matters. At the outset clipped spans the
    // middle, but its frame only shows from 10 to 110; grown to 200 wide, the frame starts at -40
    // and lets it through.
    const struct {
        const char* change;
        std::function<void()> make;
        const char* hit;
    } changes[] = {
        {"nothing", [] {}, "b"},
        {"a parent moved over", [&] { At("holder").SetAnchoredPosition({0, 0}); }, "wall"},
        {"let the pointer through", [&] { The<CanvasGroup>("wall").SetBlocksRaycasts(false); }, "b"},
        {"stopped it again", [&] { The<CanvasGroup>("wall").SetBlocksRaycasts(true); }, "wall"},
        {"a clip grew", [&] { At("frame").SetSize({200, 100}); }, "clipped"},
        {"a clip moved away", [&] { At("frame").SetAnchoredPosition({500, 0}); }, "wall"},
        {"reordered", [&] { At("b").SetAsLastSibling(); }, "b"},
        {"lifted", [&] { At("holder").Add<SortOrder>(1); }, "wall"},
        {"lowered", [&] { The<SortOrder>("holder").SetOrder(-1); }, "b"},
        {"switched off", [&] { The<Button>("b").SetEnabled(false); }, "wall"},
        {"switched on", [&] { The<Button>("b").SetEnabled(true); }, "b"},
        {"doomed", [&] { At("b").Destroy(); }, "wall"},
        {"hidden", [&] { At("holder").Hide(); }, ""},
        {"shown", [&] { At("holder").Show(); }, "wall"},
    };
    for (const auto& [change, make, hit] : changes) {
        make();
        const Node* found = Input::HitTest({0, 0});
        EXPECT_EQ(found ? found->name() : "", hit) << change;
        Headless::Step();
        // Taken after a step has absorbed the change, so the idle frames alone could still raise
        // the count.
        const uint64_t gathered = Input::hitChanges();
        Headless::Run(0.1);
        EXPECT_EQ(Input::hitChanges(), gathered) << "after " << change << ", idle frames gather again";
    }
    // A node destroyed at the end of the frame leaves nothing behind in what was gathered.
    EXPECT_EQ(Input::HitTest({0, 0}), &At("wall"));
    At("holder").DestroyNow();
    EXPECT_EQ(Input::HitTest({0, 0}), nullptr);
}

// The camera carries the world under a still pointer, and a hit test follows it with nothing in the world moving.
TEST_F(UiTest, HitTestingFollowsTheCamera) {
    Node& camera = Scene::root().CreateChild("camera");
    camera.Add<Camera>();
    Node& rock = Scene::root().CreateChild("rock");
    rock.SetSize({100, 100});
    rock.Add<Blocker>();
    Headless::Step();
    EXPECT_EQ(Input::HitTest({0, 0}), &rock);
    // With the camera at 300 the rock, still at 0 in the world, appears 300 to the left.
    camera.SetPosition({300, 0});
    EXPECT_EQ(Input::HitTest({0, 0}), nullptr);
    EXPECT_EQ(Input::HitTest({-300, 0}), &rock);
}

TEST_F(UiTest, TogglesTellOfRealChangesAtOnceAndOffBeforeOn) {
    Show(R"(<tabs><tab name="a" on="true"/><tab name="b" shows="page"/></tabs><node name="page"/>)");
    for (const std::string name : {"a", "b"}) {
        The<Toggle>(name).changedEvent.Subscribe([this, name](bool on) { m_log.push_back(name + (on ? "+" : "-")); });
    }
    EXPECT_FALSE(At("page").active());

    // a is on already, so neither the tap nor SetOn changes anything, and a tap does not switch it
    // off.
    Tap(At("a").position());
    The<Toggle>("a").SetOn(true);
    EXPECT_THAT(Heard(), ElementsAre());
    The<Toggle>("b").SetOn(true);
    EXPECT_THAT(Heard(), ElementsAre("a-", "b+"));
    EXPECT_TRUE(At("page").active());

    // Silent means no event from either tab, yet b still goes off.
    The<Toggle>("a").SetOnSilently(true);
    EXPECT_THAT(Heard(), ElementsAre());
    EXPECT_FALSE(The<Toggle>("b").isOn());
}

TEST_F(UiTest, AListScrollsByDragAndWheelAndStaysWithinItsEnds) {
    Show(R"(<list anchor="center" size="400" gap="0"><button name="b" size="400"/><node size="400 1000"/></list>)");
    Record("b");
    ScrollView& list = The<ScrollView>("list");
    EXPECT_EQ(list.normalizedPosition().y, 1);

    // The content is 1400 high in a view of 400, so 1000 can scroll, and a drag of 200 takes the
    // position from 1 at the top to 0.8. The list takes over the finger, so the button gets no
    // click.
    Drag({0, -100}, {0, 100});
    EXPECT_NEAR(list.normalizedPosition().y, 0.8, 0.001);
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));

    Drag({0, 150}, {0, -900});
    EXPECT_NEAR(list.normalizedPosition().y, 1, 0.001);

    Input::Handle({Kind::Wheel, {0, 0}, {0, -20}});
    Headless::Run(1.5);
    EXPECT_NEAR(list.normalizedPosition().y, 0, 0.001);

    // What remains is just as high as the view, so the list must return from its far end.
    list.content().child(1).Destroy();
    Headless::Run(1.5);
    EXPECT_NEAR(At("b").position().y, 0, 0.01);
}

TEST_F(UiTest, PagesComeToRestInTheMiddle) {
    Show(
        R"(<pages size="600 300"><row><node size="300"/><node name="second" size="300"/><node size="300"/></row></pages>)");
    PageView& pages = The<PageView>("pages");
    pages.pageChangedEvent.Subscribe([this](int page) { m_log.push_back(std::to_string(page)); });
    pages.SetPage(0, false);

    // Dragging 60 of a 300 wide page is too little to turn it, 200 is enough. Page 9 is brought
    // down to the last, 2.
    Drag({100, 0}, {40, 0});
    Drag({100, 0}, {-100, 0});
    EXPECT_NEAR(At("second").position().x, 0, 0.01);
    pages.SetPage(9);
    EXPECT_THAT(Heard(), ElementsAre("1", "2"));
}

TEST_F(UiTest, FieldsTakeTextOnlyWhileFocusedAndSlidersFollowTheFinger) {
    Show(R"(<input max-length="3"/><slider pos="0 300" max="10" step="1"/>)");
    const auto type = [](const char* text) { Input::Handle({.kind = Kind::Text, .text = text}); };
    // Nothing is focused yet, so this letter is lost.
    type("x");
    Tap({0, 0});
    // The newline is dropped and c exceeds the limit of 3. The ñ counts as one letter, and
    // Backspace removes it whole, though it takes two bytes in UTF-8.
    type("a\nbñc");
    EXPECT_EQ(The<InputField>("input").text(), "abñ");
    Send(Kind::Backspace);

    // Pressing the slider takes the focus from the field. The finger ends 200 above the slider,
    // which still follows it sideways.
    Drag({-190, 300}, {85, 500});
    type("x");
    EXPECT_EQ(The<InputField>("input").text(), "ab");
    EXPECT_EQ(The<Slider>("slider").value(), 7);
}

TEST_F(UiTest, OnlyTheLinkedWordsOfALabelTakeATap) {
    // The link tag is escaped for the XML parser and so reaches the label's text as markup.
    Show(R"(<label name="text" style="body" component="TextLinks" text="willows &lt;link=terms>willows&lt;/link>"/>)");
    The<TextLinks>("text").linkEvent.Subscribe([this](const std::string& id) { m_log.push_back(id); });
    Tap({-60, 0});
    EXPECT_THAT(Heard(), ElementsAre());
    Tap({60, 0});
    EXPECT_THAT(Heard(), ElementsAre("terms"));
}

TEST_F(UiTest, AnIdleFrameAllocatesNothing) {
    Layouts::Instantiate("ui/kit", Scene::root());
    // The first frames may allocate while the kit settles; only those after them are counted.
    Headless::Run(0.1);
    EXPECT_EQ(CountAllocations([] { Headless::Run(0.1); }), 0);
}
