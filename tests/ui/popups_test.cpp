#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "core/scene/ui_stack_manager.h"
#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/render/canvas.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "heroes/traits/trait_controller.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"
#include "ui/popups/modal_popup.h"
#include "ui/popups/pop.h"
#include "ui/popups/popup.h"

namespace {

using Modal = SecondZonePopupType;
using Lines = std::vector<std::string>;

// Tests compare the whole list, so an unexpected entry fails them just as a missing one does.
// Those that loop over several cases clear it at the start of each round.
Lines heard;

// Shows and hides its panel at once, with no animation, so a test can check the result right after
// a tap.
class PlainPopup : public Popup {
    void Open() override { m_panel->Show(); }
    void Close() override { m_panel->Hide(); }
};

class ClaimPopup : public ModalPopup {
public:
    ClaimPopup() : ModalPopup(Modal::Blessing) {}

    void Bind(Binder& bind) override {
        // This override replaces the base's Bind, so without the call the base's own bindings
        // would not be made.
        ModalPopup::Bind(bind);
        BIND_ACTIONS(Claim);
    }

private:
    void Claim() {
        // Written on every press that gets through, before closing starts, so a second press on a
        // closing popup would leave a second "paid".
        heard.push_back("paid");
        Close();
    }
    // The back key closes without claiming, so "paid" in the list can come from the button alone.
    void OnAndroidBack() override { Close(); }
    void OnOpenComplete() override { heard.push_back("opened"); }
};

// A dialog whose one button says it was pressed.
class PressedSheet : public Component {
    void Bind(Binder& bind) override { BIND_ACTIONS(Press); }
    void Press() { heard.push_back("pressed"); }
};

REGISTER_COMPONENT(PlainPopup);
REGISTER_COMPONENT(ClaimPopup);
REGISTER_COMPONENT(PressedSheet);

// Every modal the layer knows, the claim, the offer and the shipped quit question among them; the others open the
// offer's stand-in, which no test asks for.
std::string ModalLayouts() {
    // The keys are modal names and the values are layouts. The result is spliced into the opening
    // tag of the SecondZoneManager canvas, so it has to stay a plain run of attributes.
    std::string attributes = R"(blessing="test/claim" suggest-lose="test/offer" quit-game="screen/quit-game")";
    for (const char* name : {"flying-chest",
                             "welcomeback",
                             "boss-rush-intro",
                             "boss-rush-win",
                             "gold-rush-intro",
                             "gold-rush-win",
                             "village-raid-intro",
                             "village-raid-win",
                             "dwarven-intro",
                             "dwarven-win",
                             "daily-quest",
                             "collection",
                             "lucky-spin",
                             "castle-card",
                             "collection-relic",
                             "promotion-relic",
                             "event-info",
                             "event-seven-day-diary",
                             "research",
                             "collection-detail-relic",
                             "setting",
                             "mastery-tooltips",
                             "alchemy",
                             "event-login",
                             "event-grow-up",
                             "event-guide",
                             "legion-intro",
                             "legion-win",
                             "secret-undead-room-intro",
                             "secret-undead-room-win",
                             "legion-select-character",
                             "legion-choose-option-character",
                             "mail-box",
                             "loot",
                             "treasure",
                             "astrology",
                             "angry-giant-intro",
                             "angry-giant-win",
                             "angry-giant-league",
                             "angry-giant-league-ended",
                             "suggest-login",
                             "evolution",
                             "watch-ads-get-hero",
                             "diamond-membership-suggestion",
                             "event-shop",
                             "invite-friend"}) {
        // The leading space keeps each attribute apart from the one before it, as in
        // quit-game="screen/quit-game" flying-chest="test/other".
        attributes += fmt::format(R"( {}="test/other")", name);
    }
    return attributes;
}

// The shipped bottom bar and curtains, around stand-in popups.
class PopupsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The list lives at namespace level and outlasts each fixture, so entries from an earlier
        // test would otherwise still be there.
        heard.clear();
        // Far enough for the hero and the summons, but not for the companions.
        QuestModel::SetQuestCompleted(Unlocks::Rule("companions").conditionValue - 1);
        // The quest count is set before this, one short of the companions' rule: if the rule asks
        // for N, the game starts at N - 1 and a single Add(1) unlocks them.
        Boot();

        Layouts::Define("test/claim", R"(<node name="claim" component="ClaimPopup" anchor="fill">
            <button name="panel" size="600" on-click="Claim"/></node>)");
        Layouts::Define("test/offer", R"(<node name="offer"><node name="panel"/></node>)");
        Layouts::Define("test/other", R"(<node name="other"><node name="panel"/></node>)");
        // The three panels are in the tree from the start but inactive, and the modals sit on a
        // canvas of order 60 with a mask of their own. The raw string is broken off inside that
        // canvas's tag to let the modal attributes in.
        Layouts::Define("test/popups", R"(<node>
            <include layout="screen/bottom-bar"/>
            <canvas name="first-zone"><dim name="block-input" active="false"/><node name="popups">
              <node component="PlainPopup" my-type="CharacterEquipment" panel="hero"><node name="hero" active="false"/></node>
              <node component="PlainPopup" my-type="Companion" panel="pets"><node name="pets" active="false"/></node>
              <node component="PlainPopup" my-type="Summon" panel="shop"><node name="shop" active="false"/></node>
            </node></canvas>
            <canvas component="SecondZoneManager" order="60" mask="modal-mask" )" +
                                           ModalLayouts() + R"(>
              <dim name="modal-mask" active="false"/>
            </canvas>
            <include layout="screen/curtains"/></node>)");
        Layouts::Instantiate("test/popups", Scene::root());
        // Keeps the position and drops the text, so the tests do not depend on the wording of a
        // notification.
        GameController::showNotificationEvent.Subscribe(
            [](const std::string&, int position) { heard.push_back("toast " + std::to_string(position)); });
        Headless::Step();
    }

    // Relies on the lookup passing over inactive nodes: "hero" exists from SetUp on, yet must
    // count as not shown until its popup opens. For the same reason, helpers that dereference the
    // result need a node that is active.
    static bool Shown(std::string_view name) { return Scene::FindByName(name); }
    static bool IsOn(std::string_view name) { return Scene::FindByName(name)->Get<Toggle>()->isOn(); }

    static void TapAt(Vec2 point) {
        Input::Handle({RawInput::Kind::Press, point});
        Input::Handle({RawInput::Kind::Release, point});
        Headless::Step();
    }
    // The tap goes to a point on the screen, not to the node itself, so whatever covers the node's
    // centre can take it instead.
    static void Tap(std::string_view name) { TapAt(Scene::FindByName(name)->worldRect().center()); }
    static void Back() {
        // Despite its name this acts: it closes what is on top or, with nothing open in normal
        // play, brings up the quit question. The 0.4 seconds after it let a closing animation
        // finish.
        UIStackManager::PeekPopup();
        Headless::Run(0.4);
    }
};

TEST_F(PopupsTest, TheBarKeepsOnePopupOpenAndTheBackKeyWalksOut) {
    Tap("nav-summon");
    Tap("nav-hero");
    EXPECT_TRUE(Shown("hero") && Shown("block-input"));
    EXPECT_FALSE(Shown("shop") || IsOn("nav-summon"));
    EXPECT_EQ(Scene::FindByName("nav-hero")->FindDescendant("icon")->Get<Image>()->sprite(), "ui/cross");

    // A modal over an open popup is the first to go on the back key. The hero popup stays, and so
    // does the lowered volume of 0.2.
    GameController::OpenSecondZonePopup(Modal::Blessing);
    Headless::Run(0.4);
    Back();
    EXPECT_TRUE(Shown("hero") && !Shown("claim"));
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 0.2f);

    // Between false and true the bar must not switch popups, so the tap on the summons leaves the
    // hero open.
    TraitController::changeTraitEvent.Raise(false);
    Tap("nav-summon");
    EXPECT_TRUE(Shown("hero"));
    TraitController::changeTraitEvent.Raise(true);

    Back();
    EXPECT_FALSE(Shown("hero") || Shown("block-input") || Shown("quit-game"));
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 1);

    // With nothing open, the back key asks about quitting in normal play but not in a boss rush.
    MainModel::currentPlayMode = PlayMode::BossRush;
    Back();
    EXPECT_FALSE(Shown("quit-game"));
    MainModel::currentPlayMode = PlayMode::Normal;
    Back();
    EXPECT_TRUE(Shown("quit-game"));
}

TEST_F(PopupsTest, ALockedFeatureOnlyTellsItsRuleUntilItUnlocks) {
    Tap("nav-hero");
    Tap("nav-companions");
    GameController::FakePopupClick(PopupType::Companion);
    // The tap on the bar gives position 0 and the click faked from elsewhere gives position 1.
    // Neither may close the hero popup that is already open.
    EXPECT_EQ(heard, (Lines{"toast 0", "toast 1"}));
    EXPECT_FALSE(IsOn("nav-companions") || Shown("pets"));
    EXPECT_TRUE(Shown("hero"));

    // The padlock comes off, and nothing but the badge shows up in its place.
    const auto shownOnToggle = [] {
        std::set<std::string> names;
        Scene::FindByName("nav-companions")->Visit([&](Node& node) {
            if (node.activeInScene() && node.name() != "companions-dot") names.emplace(node.name());
        });
        return names;
    };
    std::set<std::string> unlocked = shownOnToggle();
    // The erase does two jobs: its count of 1 proves the padlock was showing, and what remains is
    // the exact set expected after unlocking.
    ASSERT_EQ(unlocked.erase("lock"), 1u);
    // The total has to rise before the event is raised, so that whoever listens reads the new
    // count.
    QuestModel::totalQuestCompleted.Add(1);
    GameController::questCompletedEvent.Raise();
    Headless::Run(0.2);
    EXPECT_EQ(shownOnToggle(), unlocked);
    GameController::FakePopupClick(PopupType::Companion);
    EXPECT_TRUE(Shown("pets") && !Shown("hero"));
    Tap("nav-companions");
    EXPECT_FALSE(MainModel::hasPopupDisplayed());
}

TEST_F(PopupsTest, TheModeListKeepsTheBattleLoudAndAStageRuleLocksAgainWhenTheStageFallsBack) {
    Tap("nav-modes");
    EXPECT_TRUE(MainModel::hasFirstZonePopupDisplayed && !Shown("block-input"));
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 1);
    Tap("nav-hero");
    EXPECT_TRUE(Shown("block-input"));
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 0.2f);

    const int threshold = Unlocks::Rule("magic-items").conditionValue;
    const auto locked = [] { return Scene::FindByName("nav-magic")->FindDescendant("lock")->active(); };
    ASSERT_TRUE(locked());
    // Both directions are tried, each through a different event. With a rule of 10, stage 10
    // unlocks on a completed stage, then stage 9 locks again on a completed quest.
    for (const auto& [stage, afterQuest, isLocked] :
         {std::tuple{threshold, false, false}, {threshold - 1, true, true}}) {
        MainModel::currentStage.Set(stage);
        afterQuest ? GameController::questCompletedEvent.Raise() : GameController::stageCompleteEvent.Raise();
        EXPECT_EQ(locked(), isLocked) << stage;
    }
}

TEST_F(PopupsTest, ModalsWaitTheirTurn) {
    // The same modal is asked for twice, and both requests must be kept. The first shows at once,
    // and the other two wait behind it.
    for (const Modal type : {Modal::Blessing, Modal::QuitGame, Modal::Blessing}) {
        GameController::OpenSecondZonePopup(type, false);
    }
    // The quit question is still waiting here, so closing it must neither drop it from the queue
    // nor touch the claim on screen.
    GameController::CloseSecondZonePopup(Modal::QuitGame);
    Headless::Run(0.4);
    EXPECT_TRUE(Shown("claim") && heard.empty());
    Back();
    EXPECT_TRUE(Shown("quit-game") && !Shown("claim"));

    GameController::CloseSecondZonePopup(Modal::QuitGame, false);
    // Checked with no time run in between: closing with false must bring the next modal on at
    // once.
    EXPECT_TRUE(Shown("claim") && !Shown("quit-game"));
    Headless::Run(0.4);
    // The first claim, opened with false, reported nothing. The second, coming from the queue,
    // does report that it finished opening.
    EXPECT_EQ(heard, Lines{"opened"});
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 0.2f);
    Back();
    EXPECT_FALSE(Shown("modal-mask") || MainModel::hasPopupDisplayed());
    EXPECT_FLOAT_EQ(MainModel::battleVolume, 1);
}

TEST_F(PopupsTest, AClosingModalTakesNoSecondTap) {
    GameController::OpenSecondZonePopup(Modal::Blessing, false);
    Headless::Run(0.1);
    TapAt({0, 0});
    // Makes sure the popup is still on its way out, as otherwise the second tap would hit nothing
    // and the test would prove nothing.
    ASSERT_TRUE(Shown("claim"));
    TapAt({0, 0});
    EXPECT_EQ(heard, Lines{"paid"});
}

// A shrinking panel answers its buttons up to the moment it is gone, unless it asks to ignore them; either way it
// is hidden at the end, and a panel that ignored them takes them again once it springs back in.
TEST_F(PopupsTest, AShrinkingPanelTakesTapsUnlessItIgnoresThem) {
    Layouts::Define("test/sheet", R"(<canvas order="90"><node name="sheet" component="PressedSheet" anchor="fill">
        <dim/><button name="sheet-button" size="600" on-click="Press"/></node></canvas>)");
    Layouts::Instantiate("test/sheet", Scene::root());
    // Both nodes are looked up while active and kept by reference, since the sheet is inactive
    // after each Pop::Out and a lookup by name would miss it.
    Node& sheet = *Scene::FindByName("sheet");
    Node& button = *Scene::FindByName("sheet-button");
    const Vec2 centre = button.worldRect().center();
    for (const Pop::Taps taps : {Pop::Taps::Taken, Pop::Taps::Ignored}) {
        heard.clear();
        Pop::In(sheet, button);
        Headless::Run(0.3);
        Pop::Out(sheet, button, Pop::SECONDS, taps);
        // Stops just after the shrinking starts, while the centre of the button is still under the
        // tap.
        Headless::Run(0.02);
        TapAt(centre);
        EXPECT_EQ(heard, taps == Pop::Taps::Taken ? Lines{"pressed"} : Lines{});
        Headless::Run(0.3);
        EXPECT_FALSE(sheet.active());
    }
    heard.clear();
    Pop::In(sheet, button);
    Headless::Run(0.3);
    TapAt(centre);
    EXPECT_EQ(heard, Lines{"pressed"});
}

TEST_F(PopupsTest, TheOfferAfterDefeatsWaitsForAFreeScreenAndComesOnce) {
    Tap("nav-hero");
    GameController::showSuggestLoseEvent.Raise();
    // Raised twice while the hero popup is open, yet one offer must come of it: after it is closed
    // below, no second one follows.
    GameController::showSuggestLoseEvent.Raise();
    Headless::Run(0.2);
    EXPECT_FALSE(Shown("offer"));

    Back();
    EXPECT_TRUE(Shown("offer"));
    GameController::CloseSecondZonePopup(Modal::SuggestLose, false);
    Headless::Run(0.2);
    EXPECT_FALSE(Shown("offer"));
    GameController::showSuggestLoseEvent.Raise();
    EXPECT_TRUE(Shown("offer"));
}

// The battle, both bars and the popups go dark together; only the wait for an account stands over the fade.
TEST_F(PopupsTest, TheFadeDarkensTheWholeScreen) {
    const int fade = Scene::FindByName("scene-fade")->Get<Canvas>()->order;
    for (const Canvas* canvas : Scene::root().GetAllInChildren<Canvas>()) {
        if (canvas->node().name() == "loading-mask") continue;
        // The fade is left out because its order cannot be less than itself.
        if (canvas->node().name() != "scene-fade") EXPECT_LT(canvas->order, fade) << canvas->node().path();
    }
}

// It blocks the screen and says nothing.
TEST_F(PopupsTest, TheLoadingMaskComesAndGoesWithItsEvent) {
    Node& mask = Scene::FindByName("loading-mask")->child(0);
    // Each value is sent twice to show that calls are not counted: with a counter, true, true,
    // false would leave the mask on, but the first false must already hide it.
    for (const bool active : {true, true, false, false}) {
        GameController::ActivateLoadingMask(active);
        EXPECT_EQ(mask.active(), active);
    }
    GameController::ActivateLoadingMask(true);
    EXPECT_TRUE(mask.GetAllInChildren<Label>().empty());
}

TEST_F(PopupsTest, TheFadeFollowsTheBattleSpeedButEndsWhilePaused) {
    const Image& mask = *Scene::FindByName("transition-mask")->Get<Image>();
    // A fade of 1 second takes 1 / 2 = 0.5 seconds at double speed. At speed 0 it cannot be
    // divided that way and runs its plain 1 second.
    for (const auto& [speed, darkAfter] : {std::pair{2.f, 0.5}, {0.f, 1.0}}) {
        heard.clear();
        MainModel::battleSpeed = speed;
        GameController::SceneTransition(1, [] { heard.push_back("replaced"); });
        // Asked for while the first fade is under way, this takes its place, so "replaced" must
        // never be heard. Its action also checks that it runs when the mask is fully black.
        GameController::SceneTransition(1, [&] {
            const Color black{0, 0, 0, 1};
            heard.push_back(mask.color() == black ? "dark" : "light");
        });
        Headless::Run(darkAfter - 0.1);
        EXPECT_TRUE(heard.empty());
        Headless::Run(1.2);
        EXPECT_EQ(heard, Lines{"dark"});
        EXPECT_EQ(mask.alpha(), 0);
    }
}

TEST_F(PopupsTest, AFadeWithNothingToRunStillLightensAgain) {
    const Image& mask = *Scene::FindByName("transition-mask")->Get<Image>();
    // The fade's length is scaled by the battle speed, so speed 1 keeps the times below in plain
    // seconds.
    MainModel::battleSpeed = 1;
    GameController::SceneTransition(0.2f, {});
    // Dark is reached at 0.2 seconds, so at 0.25 the mask is on its way back and still visible,
    // and by 0.45 it must be clear.
    Headless::Run(0.25);
    EXPECT_GT(mask.alpha(), 0);
    Headless::Run(0.2);
    EXPECT_EQ(mask.alpha(), 0);
}

}  // namespace

// Under the finger a toggle lights up, and a locked one darkens; the light goes when the finger leaves or lifts.
TEST_F(PopupsTest, APressedToggleLightsUpAndALockedOneDarkens) {
    // SetUp leaves the hero unlocked and the companions locked, so the pair covers both kinds of
    // toggle.
    for (const auto& [toggle, mask] : {std::pair{"nav-hero", "hold-image"}, {"nav-companions", "lock-mask"}}) {
        Node& bar = *Scene::FindByName(toggle);
        Input::Handle({RawInput::Kind::Press, bar.worldRect().center()});
        Headless::Step();
        EXPECT_TRUE(bar.FindDescendant(mask)->active()) << toggle;
        Input::Handle({RawInput::Kind::Release, bar.worldRect().center()});
        Headless::Step();
        // Both masks are checked for either toggle, so that one left lit by mistake is caught as
        // well as the one expected.
        EXPECT_FALSE(bar.FindDescendant("hold-image")->active() || bar.FindDescendant("lock-mask")->active()) << toggle;
    }
}
