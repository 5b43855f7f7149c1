/*
 * Drives the settings popup of a booted game as a player would: a test finds nodes by name, clicks
 * or types, runs headless time so the screens can react, then reads the scene or the game's global
 * state. The fixture opens the popup before every test, and its static helpers carry the clicks,
 * the typing and the hidden tap sequence that opens the debug panel. The time passed to each run
 * matters, because the taps are judged by the pauses between them and panels need time to open and
 * close.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/scene/ui_stack_manager.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "quests/main/quest_model.h"
#include "services/localization_manager.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"
#include "ui/debug/popup_cheat.h"

namespace {

class SettingsTest : public BootedGameFixture {
protected:
    // The account flag and both layouts are set up before the popup opens, so it finds them there.
    // The short run lets it appear before a test clicks.
    void SetUp() override {
        BootedGameFixture::SetUp();
        RemoteConfig::activateLogInAccount = true;
        Layouts::Instantiate("screen/modals", Scene::root());
        Layouts::Instantiate("screen/curtains", Scene::root());
        GameController::OpenSecondZonePopup(SecondZonePopupType::Setting, false);
        Headless::Run(0.1);
    }

    static bool Shown(std::string_view name) { return Scene::FindByName(name); }
    // The node must exist and carry a Button, as neither lookup is checked.
    static void Click(std::string_view name) { Scene::FindByName(name)->Get<Button>()->Click(); }
    static void Type(std::string_view field, std::string_view text) {
        Scene::FindByName(field)->Get<InputField>()->SetText(text);
    }

    // Taps the three areas in order with the same pause after each.
    static void TapHidden(double pause) {
        for (const char* area : {"left", "center", "right"}) {
            Click(area);
            Headless::Run(pause);
        }
        // Longer than the sequence waits for its next tap, so a later call starts again from the
        // first area.
        Headless::Run(1.1);
    }

    static void OpenDebugPanel() {
        MainModel::canActiveCheat = true;
        TapHidden(0);
    }
};

TEST_F(SettingsTest, OnlyAWebAddressIsOpenedAsTheCommunityLink) {
    // The scheme counts in either case, but it must begin the text, and a space spoils the
    // address.
    const std::pair<const char*, bool> cases[] = {{"https://fen.example/a?b=1", true},
                                                  {"HTTP://fen.example", true},
                                                  {"file:///etc/passwd", false},
                                                  {"https://a b", false},
                                                  {"run:https://a", false},
                                                  {"", false}};
    // The browser callback may outlive the test body, so it shares ownership of the list.
    const auto opened = std::make_shared<std::vector<std::string>>();
    Platform::Get().device->browser = [opened](const std::string& address, auto) { opened->push_back(address); };
    for (const auto& [link, opens] : cases) {
        opened->clear();
        RemoteConfig::linkCommunity = link;
        Click("button-community");
        // Expects one copy of the link exactly as configured, or an empty list when it must be
        // refused.
        EXPECT_EQ(*opened, std::vector<std::string>(opens ? 1 : 0, link));
    }
}

TEST_F(SettingsTest, AConfirmedLanguageIsSavedBeforeTheGameStartsAgain) {
    MFLocalizationManager::instance();
    Click("button-language");
    // The first round cancels: the question goes away and nothing quits. The second picks the same
    // language again and confirms.
    Click("language-es");
    Click("cancel");
    Headless::Run(0.3);
    EXPECT_FALSE(Application::quitRequested() || Shown("panel-confirm-quit"));

    Click("language-es");
    Click("ok");
    Headless::Run(0.1);
    EXPECT_TRUE(Application::restartRequested());
    EXPECT_EQ(MFLocalizationManager::currentLocale(), Localization::IndexOf("es"));
}

// The language panel, its question and the debug panel close by their own buttons alone: over them the back key
// does nothing, and the settings stay open beneath.
TEST_F(SettingsTest, TheBackKeyDoesNothingOverItsPanels) {
    Click("button-language");
    Headless::Run(0.3);
    Click("language-es");
    Headless::Run(0.3);
    // The question lies over the language panel, so it has to be closed first for the panel to
    // reach the top of the stack.
    for (const char* panel : {"panel-confirm-quit", "panel-language"}) {
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_EQ(UIStackManager::stackPopup.Peek().get(), Scene::FindByName(panel)) << panel;
        // One side is a string_view so that the text is compared; two plain pointers would compare
        // addresses.
        const char* closer = panel == std::string_view("panel-language") ? "close" : "cancel";
        // Searched for beneath the panel itself, so a button of the same name in another open
        // panel is not clicked instead.
        Scene::FindByName(panel)->FindDescendant(closer)->Get<Button>()->Click();
        Headless::Run(0.5);
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    EXPECT_TRUE(Shown("button-language"));
    EXPECT_FALSE(Application::restartRequested());

    OpenDebugPanel();
    ASSERT_TRUE(Shown("cheat"));
    UIStackManager::PeekPopup();
    Headless::Run(0.5);
    EXPECT_TRUE(Shown("cheat"));
    EXPECT_EQ(UIStackManager::stackPopup.Peek().get(), Scene::FindByName("cheat"));
    EXPECT_TRUE(Shown("button-language"));
}

// Unlinked, the sign-in button stands over an empty id; linked, the id shows alone.
TEST_F(SettingsTest, TheAccountShowsItsIdEmptyUntilLinked) {
    // Looks the label up afresh on each call, because the settings are opened again between the
    // two readings.
    const auto id = [] { return Scene::FindByName("user-id")->FindDescendant("id")->Get<Label>()->text(); };
    ASSERT_TRUE(Shown("user-id") && Shown("button-google-sign-in"));
    EXPECT_EQ(id(), "");

    Click("button-google-sign-in");
    Headless::Run(5);
    ASSERT_TRUE(Shown("panel-quit"));
    Click("close");
    Headless::Run(0.5);
    GameController::OpenSecondZonePopup(SecondZonePopupType::Setting, false);
    Headless::Run(0.1);
    EXPECT_TRUE(Shown("user-id") && !Shown("button-google-sign-in"));
    EXPECT_NE(id(), "");
}

// The back key is pressed twice: right after the link starts, and again once the closing panel is
// up. Neither press may dismiss that panel or leave the loading mask on.
TEST_F(SettingsTest, TheBackKeyCannotLeaveALinkHalfDone) {
    Click("button-google-sign-in");
    UIStackManager::PeekPopup();
    Headless::Run(5);
    UIStackManager::PeekPopup();
    Headless::Run(0.5);
    EXPECT_TRUE(Shown("panel-quit"));
    EXPECT_FALSE(Scene::FindByName("loading-mask")->child(0).active());
}

// The quick taps fail without the flag, and with it a pause of 1.1 is too slow while 0.8 is
// enough, so the limit lies between the two.
TEST_F(SettingsTest, TheHiddenTapsNeedTheCodeAndSpeed) {
    TapHidden(0.5);
    EXPECT_FALSE(Shown("cheat"));
    MainModel::canActiveCheat = true;
    TapHidden(1.1);
    EXPECT_FALSE(Shown("cheat"));
    TapHidden(0.8);
    EXPECT_TRUE(Shown("cheat"));
}

// The row keeps its place in the sequence while it is hidden, for as long as the pause allows.
TEST_F(SettingsTest, TheHiddenTapsKeepTheirPlaceWhileTheRowIsAway) {
    MainModel::canActiveCheat = true;
    Node& taps = *Scene::FindByName("left")->parent();
    // With the 0.1 after the row returns, the gap before the last tap is 0.5 in the first round
    // and 1.3 in the second.
    for (const auto& [away, opens] : {std::pair{0.4, true}, {1.2, false}}) {
        Click("left");
        Click("center");
        taps.Hide();
        Headless::Run(away);
        taps.Show();
        Headless::Run(0.1);
        Click("right");
        EXPECT_EQ(Shown("cheat"), opens) << away;
        // The first round opens the panel; left open, it would make the second round's check fail.
        if (Node* panel = Scene::FindByName("cheat")) panel->Hide();
        Headless::Run(1.1);
    }
}

// The panel offers its own commands and no others: a referral, say, can only be reported from outside the game.
TEST_F(SettingsTest, TheDebugPanelOffersOnlyItsOwnCommands) {
    OpenDebugPanel();
    std::vector<std::string> buttons;
    // The lambda takes itself as an argument in order to recurse. It stops at a dropdown, so
    // buttons inside one are not counted as commands.
    const auto gather = [&](const auto& self, const Node& node) -> void {
        if (node.Get<Dropdown>()) return;
        if (node.Get<Button>()) buttons.emplace_back(node.name());
        for (const auto& child : node.children()) self(self, *child);
    };
    for (const auto& child : Scene::FindByName("cheat")->children()) gather(gather, *child);
    // Sorted so that the order of the nodes in the panel does not matter.
    std::ranges::sort(buttons);
    EXPECT_EQ(buttons, (std::vector<std::string>{"close", "collect", "grant", "next-day", "set-progress", "set-stats",
                                                 "set-summons"}));
}

// The value entered replaces the bonus instead of adding to it: Ring starts at 20 and is 50 after
// two clicks, not 70 or 120. Weapon keeps whatever it had.
TEST_F(SettingsTest, TheDebugPanelSetsABonusToTheValueEntered) {
    OpenDebugPanel();
    GameController::UpdateBonusStats(StatsSource::Ring, PlayerStats::ATK, 20);
    const double ignored = Bonus(StatsSource::Weapon, PlayerStats::ATK);
    Type("field-stats", "50");
    Click("set-stats");
    Click("set-stats");
    EXPECT_EQ(Bonus(StatsSource::Ring, PlayerStats::ATK), 50);
    EXPECT_EQ(Bonus(StatsSource::Evolution, PlayerStats::ATK), 50);
    EXPECT_EQ(Bonus(StatsSource::Weapon, PlayerStats::ATK), ignored);
}

TEST_F(SettingsTest, TheDebugPanelRefusesUnusableNumbers) {
    OpenDebugPanel();
    Type("field-game-speed", "5");
    // Only the last amount is usable. 1e999 is too large for a double, and one nan or infinity let
    // through would spoil the total of 7.
    for (const char* amount : {"nan", "inf", "1e999", "", "7"}) {
        Type("field-resource", amount);
        Click("grant");
    }
    EXPECT_EQ(MainModel::GetResource(ResourceType::EXPShard), 7);
    EXPECT_EQ(MainModel::battleSpeed, 3);

    // Each later pair has one bad half, and the good half is refused with it: the stage stays 12
    // rather than 30, and the quests stay 4 rather than 9.
    for (const auto& [stage, quests] : {std::pair{"12", "4"}, {"-1", "9"}, {"30", "-2"}}) {
        Type("field-stage", stage);
        Type("field-quest", quests);
        Click("set-progress");
    }
    EXPECT_EQ(MainModel::currentStage(), 12);
    EXPECT_EQ(QuestModel::totalQuestCompleted(), 4);

    // A multiplier below 1 is taken, and leaves the summons as they are.
    Type("field-summon", "-3");
    Click("set-summons");
    EXPECT_EQ(PopupCheat::cheatSummonAmount, -3);
    Type("field-summon", "x");
    // Text that is no number leaves the last accepted amount in place.
    Click("set-summons");
    EXPECT_EQ(PopupCheat::cheatSummonAmount, -3);
}

}  // namespace
