/*
 * Drives the hero equipment popup without a window: tests grant items, tap nodes by their path,
 * let simulated time run and then read texts, sprites and visibility back. The fixture puts
 * progress and a small weapon table in place before it lays out the popup and the result popups,
 * and single tests swap in tables of their own before they open a panel. Player progress, the
 * config loader, the popup stack and the toy container are shared state, so the order of granting,
 * merging, equipping and opening decides what a view shows. Expected percentages follow from the
 * weapon rows given here, while talisman and toy figures come from the loaded game tables.
 */
#include <fmt/format.h>

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/scene/ui_stack_manager.h"
#include "core/unlocks.h"
#include "engine/particles/particle_system.h"
#include "engine/random/random.h"
#include "equipment/gear_kind.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_fuse_results.h"
#include "heroes/roster/character_model.h"
#include "heroes/traits/trait_controller.h"
#include "quests/main/quest_model.h"
#include "support/hud_fixture.h"
#include "ui/popups/popup_manager.h"
#include "ui/ui_config.h"

namespace {

// Three weapons of three levels each, which cost two copies a level and fuse by threes.
constexpr const char* THREE_WEAPONS = R"({"armors": [], "weapons": [
    {"itemID": "club", "itemName": "WEAPON_DRIFTWOOD_CLUB", "itemIcon": "icons/sword", "impactStats": ["ATK"],
     "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 10, "ownedEffect": 1}, {"equippedEffect": 20, "ownedEffect": 2, "mergeCost": 2},
                     {"equippedEffect": 30, "ownedEffect": 3, "mergeCost": 2}]}},
    {"itemID": "spade", "itemName": "WEAPON_PEAT_SPADE", "itemIcon": "icons/sword", "impactStats": ["ATK"],
     "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 50, "ownedEffect": 10}, {"equippedEffect": 60, "ownedEffect": 20, "mergeCost": 2},
                     {"equippedEffect": 70, "ownedEffect": 30, "mergeCost": 2}]}},
    {"itemID": "sickle", "itemName": "WEAPON_REED_SICKLE", "itemIcon": "icons/sword", "impactStats": ["ATK"],
     "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 50, "ownedEffect": 100}, {"equippedEffect": 80, "ownedEffect": 200, "mergeCost": 2},
                     {"equippedEffect": 90, "ownedEffect": 300, "mergeCost": 2}]}}]})";

// Holds the popup with its result popups and the helpers that open it. Tests start with quests and
// stages far enough along for the tabs and slots they use; those about locks lower the progress
// again themselves.
class HeroPopupTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Quest 70 lies beyond the rules at 24 and 50 that LockedTabsAndSlotsOnlyTellTheirRule
        // reads from the toasts.
        QuestModel::SetQuestCompleted(70);
        MainModel::highestStage.Set(200);
        ConfigLoader::instance().gearConfig = &Table<GearConfig>(THREE_WEAPONS);
        // The result popups sit on a canvas of their own with order 70. The extra single toy
        // result has its own name, so that tests can show and fill it directly, apart from the one
        // that a fuse opens; it starts inactive.
        Open(R"(<include layout="equipment/hero-popup" size="1080 1630" anchor="center"/>
            <canvas order="70">
              <include layout="equipment/results/all"/>
              <include layout="equipment/results/toy-single" name="lone-toy-result" active="false"/>
            </canvas>)");
    }

    // Looks the weapon up in the loader's present table at each call, so it follows a table that a
    // test swaps in. The id must exist there, as the result is dereferenced at once.
    static const Weapon& weapon(const std::string& id) { return *ConfigLoader::instance().gearConfig->GetWeapon(id); }

    // Lets the opening run for 0.6 seconds before a test taps or reads anything. OpenPanel builds
    // on this and adds 0.3 seconds for the panel that the tapped slot brings up.
    static void OpenPopup() {
        GameController::OpenPopup(PopupType::CharacterEquipment);
        Headless::Run(0.6);
    }
    static void OpenPanel(std::string_view slot) {
        OpenPopup();
        Tap(slot);
        Headless::Run(0.3);
    }
};

TEST_F(HeroPopupTest, OpensOnTheRequestedTabOnceAndLeavesNothingBehind) {
    // The requested tab counts for one opening only: after the next one the weapon slot can be
    // tapped again, which takes the hero tab.
    PopupManager::charEquipmentTab = 1;
    OpenPopup();
    EXPECT_TRUE(Shown("tab-skills"));
    EXPECT_FALSE(Shown("tab-hero"));

    // With the trait tab barred from closing, a tap on another tab changes nothing. The bar does
    // not outlive the popup, as the same tap works in a later opening further down.
    TraitController::ActivateTraitTabCloseable(false);
    Tap("toggle-mastery");
    EXPECT_TRUE(Shown("tab-skills"));

    GameController::ClosePopup(PopupType::CharacterEquipment);
    OpenPanel("slot-weapon");
    ASSERT_TRUE(Shown("panel-weapon"));

    GameController::ClosePopup(PopupType::CharacterEquipment);
    // The weapon panel was still open when the popup closed, and it must not come back with the
    // next opening. The roster below is held to the same rule.
    OpenPopup();
    EXPECT_FALSE(Shown("other-panels"));

    Tap("open-roster");
    GameController::ClosePopup(PopupType::CharacterEquipment);
    OpenPopup();
    EXPECT_FALSE(Shown("change-hero"));
    Tap("toggle-mastery");
    EXPECT_TRUE(Shown("tab-mastery"));

    // A shortcut from elsewhere in the game is played as a click inside the open popup, and it has
    // to leave the mastery tab for the skills.
    GameController::FakePopupClick(PopupType::CharacterEquipment, "open-panel-skill");
    EXPECT_TRUE(Shown("tab-skills"));
    EXPECT_FALSE(Shown("tab-mastery"));
}

// A shortcut leads into a tab only once the tab is open to a tap: the lost-battle offer's way to the relics, or an
// empty skill slot of a stage that opens before the skills do.
TEST_F(HeroPopupTest, NoShortcutPassesTheLockOfATab) {
    // One quest short of the rule, read from the unlock table so that the test holds if the number
    // there changes.
    QuestModel::SetQuestCompleted(Unlocks::Rule("relics").conditionValue - 1);
    MainModel::highestStage.Set(12);
    OpenPopup();
    GameController::FakePopupClick(PopupType::CharacterEquipment, "open-panel-relic");
    EXPECT_FALSE(Shown("tab-relics"));
    EXPECT_TRUE(Shown("tab-hero"));

    GameController::ClosePopup(PopupType::CharacterEquipment);
    QuestModel::SetQuestCompleted(Unlocks::Rule("skills").conditionValue - 1);
    // The tab is asked for before the popup opens this time, the other way in besides a click;
    // while the skills are locked, the hero tab has to show instead.
    PopupManager::charEquipmentTab = 1;
    OpenPopup();
    EXPECT_FALSE(Shown("tab-skills"));
    EXPECT_TRUE(Shown("tab-hero"));

    GameController::ClosePopup(PopupType::CharacterEquipment);
    // The rule is met at exactly its value, not one beyond it.
    QuestModel::SetQuestCompleted(Unlocks::Rule("relics").conditionValue);
    OpenPopup();
    GameController::FakePopupClick(PopupType::CharacterEquipment, "open-panel-relic");
    EXPECT_TRUE(Shown("tab-relics"));
}

// The trait tab's panels and the mastery reset question close only by their own buttons: each stands on top of the
// back-key stack while it shows, so the back key reaches it and does nothing, and the hero popup stays open beneath.
TEST_F(HeroPopupTest, TheBackKeyDoesNothingOverTheTraitPanelsAndTheMasteryResetQuestion) {
    GameController::UpdateTotalGem(100);
    GameController::UpdateResource(ResourceType::TraitPoint, 100);
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, 10);
    OpenPopup();
    // Compares nodes by address, and gives null for an empty stack, which must not be peeked.
    const auto top = [] {
        return UIStackManager::stackPopup.IsEmpty() ? nullptr : UIStackManager::stackPopup.Peek().get();
    };
    // Opens a panel, presses back, and checks that it still shows and still tops the stack; only
    // its own closer takes it off. A failed ASSERT in here leaves this lambda alone, and the test
    // goes on with the next panel.
    const auto expectBackDoesNothing = [&](const char* opener, const char* panel, const char* closer) {
        Tap(opener);
        Headless::Run(0.6);
        ASSERT_TRUE(Shown(panel)) << panel;
        EXPECT_EQ(top(), &At(panel)) << panel;
        // PeekPopup stands for the back key here: it lets the topmost popup answer, which for
        // these panels means nothing happens.
        UIStackManager::PeekPopup();
        Headless::Run(0.6);
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_EQ(top(), &At(panel)) << panel;
        Tap(closer);
        Headless::Run(0.6);
        EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_NE(top(), &At(panel)) << panel;
    };

    Tap("toggle-traits");
    expectBackDoesNothing("trait-auto", "trait-auto-warning", "trait-auto-warning/cancel");
    expectBackDoesNothing("trait-set-badges", "trait-sets", "trait-sets/close");
    expectBackDoesNothing("trait-info", "trait-chances", "trait-chances/close");
    EXPECT_TRUE(Shown("trait-roll"));

    Tap("toggle-mastery");
    Headless::Run(0.6);
    for (int level = 0; level < 5; ++level) Tap("mastery-enhance");
    Tap("common-hp-1");
    Tap("mastery-enhance");
    expectBackDoesNothing("mastery-reset", "mastery-reset-question", "mastery-reset-question/cancel");
    EXPECT_TRUE(Shown("mastery-enhance"));
    // None of the taps above may have spent gems, the cancelled reset question included.
    EXPECT_EQ(MainModel::totalGem(), 100);
}

TEST_F(HeroPopupTest, LockedTabsAndSlotsOnlyTellTheirRule) {
    // At quest 8 both taps are refused, and each leaves one toast with the rule it misses.
    QuestModel::SetQuestCompleted(8);
    OpenPopup();
    Tap("toggle-skills");
    Tap("slot-earring");
    EXPECT_TRUE(Shown("tab-hero"));
    EXPECT_FALSE(Shown("other-panels"));
    EXPECT_EQ(toasts, (std::vector<std::string>{"Unlocks at Quest 24", "Unlocks at Quest 50"}));

    QuestModel::SetQuestCompleted(24);
    // The event tells the open popup about the new quest count, after which the skills tab opens.
    GameController::questCompletedEvent.Raise();
    Tap("toggle-skills");
    EXPECT_TRUE(Shown("tab-skills"));

    // A slot whose rule is met while it is shown opens at the tap rather than telling the rule again.
    Tap("toggle-hero");
    // No event is raised this time, so the slot has to read its rule when it is tapped. The toast
    // count staying at two shows that it did not tell the rule a third time.
    QuestModel::SetQuestCompleted(50);
    Tap("slot-earring");
    Headless::Run(0.3);
    EXPECT_TRUE(Shown("panel-earring"));
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(HeroPopupTest, TheBestItemIsMarkedComparedAndEquipped) {
    // One copy each puts them at their first row: equipped 10, 50 and 50, owned 1, 10 and 100.
    for (const char* id : {"club", "spade", "sickle"}) weapon(id).Grant(1);
    GameController::EquipWeapon("club", true);
    std::string pointedAt;
    // The subscription has to stand before the panel opens, because the panel points the tutorial
    // at a cell while it opens.
    GameController::updateReferenceTutorialEvent.Subscribe([&](int type, const auto& nodes) {
        if (type == static_cast<int>(TutorialUIType::SummonGear)) pointedAt = nodes.at(0)->name();
    });

    OpenPanel("slot-weapon");
    // Spade and sickle tie at 50, and the earlier one in the table is taken as the best.
    EXPECT_EQ(pointedAt, "spade");
    // The worn club is chosen as the grid is laid, which no outline sees.
    EXPECT_FALSE(Shown("panel-weapon/club/selected"));
    EXPECT_FALSE(Shown("panel-weapon/spade/selected"));
    EXPECT_FALSE(Shown("panel-weapon/higher") || Shown("panel-weapon/lower"));
    EXPECT_TRUE(Shown("panel-weapon/spade/best-choice"));
    EXPECT_TRUE(Shown("slot-weapon/noti"));

    Tap("panel-weapon/spade");
    // The spade's 50 against the worn club's 10 makes 40 more.
    EXPECT_TRUE(Text("panel-weapon/higher").ends_with("40%"));
    EXPECT_TRUE(Shown("panel-weapon/equip/noti"));
    Tap("panel-weapon/equip");
    // Owned effects count for each collected weapon, 1 + 10 + 100 = 111, and the equipped effect
    // only for the worn one, here 50.
    EXPECT_EQ(Bonus(StatsSource::Weapon, PlayerStats::ATK), 111 + 50);

    // The sickle only equals what is now worn.
    for (const char* gone : {"panel-weapon/sickle/best-choice", "panel-weapon/equip/noti", "panel-weapon/higher",
                             "panel-weapon/club/equipped", "slot-weapon/noti", "toggle-hero/noti"}) {
        EXPECT_FALSE(Shown(gone)) << gone;
    }
    // Now the spade is worn, so the club compares as 10 - 50 = -40.
    Tap("panel-weapon/club");
    EXPECT_TRUE(Text("panel-weapon/lower").ends_with("-40%"));
}

TEST_F(HeroPopupTest, TheCardNumbersItsRowAndAnUnknownWornItemLeavesTheSelectionEmpty) {
    // The rows carry levels 7, 9 and 11, unlike their positions, to tell the two numberings apart.
    ConfigLoader::instance().gearConfig = &Table<GearConfig>(R"({"armors": [], "weapons": [
        {"itemID": "club", "itemName": "WEAPON_DRIFTWOOD_CLUB", "itemIcon": "icons/sword", "impactStats": ["ATK"],
         "weaponStatsContainer": {"weaponStats": [{"level": 7, "equippedEffect": 10, "ownedEffect": 1},
                         {"level": 9, "equippedEffect": 20, "ownedEffect": 2, "mergeCost": 2},
                         {"level": 11, "equippedEffect": 30, "ownedEffect": 3, "mergeCost": 2}]}}]})");
    // Three copies cover the 2 that the second row costs but not the 4 for the third, so the merge
    // stops at the second row. The card shows that row's own level, 9, and the cell its position
    // counted from one, 2.
    weapon("club").Grant(3);
    weapon("club").Merge();
    OpenPanel("slot-weapon");
    EXPECT_EQ(Text("panel-weapon/item-card/level"), "Level 9");
    EXPECT_EQ(Text("panel-weapon/club/level"), "LV.2");
    // Nothing is worn, so the markers keep their laid-out state as the selection moves.
    EXPECT_FALSE(Shown("panel-weapon/higher"));
    EXPECT_FALSE(Shown("panel-weapon/lower"));

    UIStackManager::PeekPopup();
    // An id that the table does not hold, as the worn weapon: the panel must still open, and no
    // cell may be taken for the worn one.
    MainModel::currentWeapon.Set("gone");
    OpenPanel("slot-weapon");
    EXPECT_FALSE(Shown("panel-weapon/club/selected"));
}

TEST_F(HeroPopupTest, OnlyTheCellsBarTakesTheReadyLookTheDetailKeepsItsOwn) {
    // Three copies at the first row, which costs nothing, leave 3 spare against a price of 2,
    // hence "3/2" and a bar that is ready.
    weapon("club").Grant(3);
    OpenPanel("slot-weapon");
    Tap("panel-weapon/club");
    ASSERT_EQ(Text("panel-weapon/item-card/amount"), "3/2");
    EXPECT_EQ(At("panel-weapon/club/copies/fill").Get<Image>()->sprite(), UIConfig::Get().GetItemProgressSprite(true));
    EXPECT_EQ(At("panel-weapon/item-card/copies/fill").Get<Image>()->sprite(), "ui/bar-blue");
}

TEST_F(HeroPopupTest, ACompanionResultGivesBothLevelsAsPlainNumbersWhereGearHasOneLine) {
    const Companion& companion = *CompanionModel::config->GetAllCompanions().front();
    companion.Grant(1);
    // Levels are stored from zero and shown from one: the old level 0 reads 1 and the new level 2
    // reads 3.
    GameController::UpdateCompanionLevel(companion.itemID, 2);
    weapon("club").Grant(3);
    weapon("club").Merge();

    // Finds a label in the first cell of a result popup. The cells are made when the result is
    // shown, so it may only be called after that.
    const auto cell = [](std::string_view popup, const char* label) -> Node& {
        return *At(fmt::format("{}/item-container", popup)).child(0).Find(label);
    };
    GameController::ShowEnhanceResult({EnhanceResult{.item = &companion, .lastLevel = 0}});
    Headless::Run(0.5);
    EXPECT_EQ(cell("companion-result", "last-level").Get<Label>()->plainText(), "1");
    EXPECT_EQ(cell("companion-result", "current-level").Get<Label>()->plainText(), "3");
    EXPECT_FALSE(cell("companion-result", "level-text").active());

    // The same kind of cell switches the other way for gear: its one line is on and the pair of
    // numbers is off.
    GameController::ShowEnhanceResult({EnhanceResult{.item = &weapon("club"), .lastLevel = 0}});
    Headless::Run(0.5);
    EXPECT_TRUE(cell("weapon-result", "level-text").active());
    EXPECT_FALSE(cell("weapon-result", "last-level").active());
}

// A result cell shows the item's own icon, also for a skill whose cast bar draws another picture.
TEST_F(HeroPopupTest, AResultCellShowsTheItemsOwnIconNotASkillsCastBarPicture) {
    ConfigLoader::instance().skillConfig = &Table<SkillConfig>(R"({"common": [
        {"itemID": "bolts", "itemName": "SKILL_MARSH_BOLTS", "itemIcon": "items/skills/marsh-bolts",
         "itemDisplay": "items/skills/black-ice", "impactStats": ["ATK"], "skillPrefab": "skills/strike-lightning",
         "skillStatsContainer": {"skillStats": [{"attack": 1, "ownedEffect": 1, "timeCd": 5, "mergeCost": 0},
                                                {"attack": 2, "ownedEffect": 2, "timeCd": 5, "mergeCost": 2}]}}]})");
    const Skill& skill = *ConfigLoader::instance().skillConfig->GetSkill("bolts");
    // Two of the three copies pay for the second row, so the result has a real level to show.
    skill.Grant(3);
    skill.Merge();

    GameController::ShowEnhanceResult({EnhanceResult{.item = &skill, .lastLevel = 0}});
    Headless::Run(0.5);
    EXPECT_EQ(At("skill-result/item-container").child(0).Find("icon")->Get<Image>()->sprite(),
              "items/skills/marsh-bolts");
}

// From the fifth row on, each row completed climbs the container by one row; the next showing starts again from the
// top row, not from where the last one climbed to.
TEST_F(HeroPopupTest, AnEnhanceResultClimbsARowAtTheTwentyFifthAndThirtiethCellAndStartsTheNextFromTheTop) {
    weapon("club").Grant(3);
    weapon("club").Merge();
    const Node& container = At("weapon-result/item-container");
    // The resting height is read before the first showing, as climbing moves this very node.
    const float top = container.localPosition().y;
    const std::vector<EnhanceResult> thirty(30, EnhanceResult{.item = &weapon("club"), .lastLevel = 0});

    GameController::ShowEnhanceResult(thirty);
    // Just before the twenty-fifth cell completes the fifth row, the container must not have
    // moved. Half a second later it has climbed one row, 122 units.
    Headless::Run(2.35);
    EXPECT_FLOAT_EQ(container.localPosition().y, top);
    Headless::Run(0.5);
    EXPECT_FLOAT_EQ(container.localPosition().y, top + 122);
    // The second climb, under way; at its end the view settles on its last row again.
    Headless::Run(0.2);
    EXPECT_GT(container.localPosition().y, top + 122);
    Headless::Run(1);

    // The next showing begins while the container stands two rows up; it has to return to the top
    // and drop the thirty old cells, leaving only its own one.
    UIStackManager::PeekPopup();
    GameController::ShowEnhanceResult({EnhanceResult{.item = &weapon("club"), .lastLevel = 0}});
    Headless::Run(0.1);
    EXPECT_FLOAT_EQ(container.localPosition().y, top);
    EXPECT_EQ(container.childCount(), 1);
}

// The items a fuse gives come in with their pop alone: the result brings no burst of its own at them.
TEST_F(HeroPopupTest, AFuseResultBringsNoBurstOfItsOwnToTheItemsItGives) {
    // Eight copies reach the top row, and 2 of them stay behind as paid for the rows before it.
    // The other 6 fuse by threes into 2 spades.
    weapon("club").Grant(8);
    OpenPanel("slot-weapon");
    Tap("panel-weapon/enhance-all");
    Headless::Run(0.1);
    int bursts = 0;
    // Looks at each of twenty steps over one second, since a short burst could begin and end
    // between two distant looks.
    for (int step = 0; step < 20; ++step) {
        At("fuse-result/received").Visit([&](Node& node) {
            if (node.activeInScene() && node.Get<ParticleSystem>()) ++bursts;
        });
        Headless::Run(0.05);
    }
    EXPECT_EQ(Text("fuse-result/received/amount"), "2");
    EXPECT_EQ(bursts, 0);
}

TEST_F(HeroPopupTest, EnhanceAllFusesOnwardsAndShowsTheFuseBeforeTheLevels) {
    weapon("club").Grant(8);
    OpenPanel("slot-weapon");
    Tap("panel-weapon/enhance-all");
    Headless::Run(1);
    EXPECT_EQ(Text("fuse-result/received/amount"), "2");
    // The level result has to wait until the fuse result is closed.
    EXPECT_FALSE(Shown("weapon-result/bg"));
    // Both rows show an item at its picture's own size.
    for (const char* row : {"fuse-result/fused", "fuse-result/received"}) {
        const Node& icon = *At(row).FindDescendant("icon");
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << row;
    }

    Tap("fuse-result/button-close");
    EXPECT_TRUE(Shown("weapon-result/bg"));
    EXPECT_FALSE(Shown("armor-result/bg"));
    // The total before counts the club at 1 and the new spade at 10. Afterwards the club stands at
    // its third row with 3, and the spade's 2 copies have paid for its second row with 20, which
    // makes 23.
    EXPECT_EQ(Text("weapon-result/last-value-text"), "ATK +11%");
    EXPECT_EQ(Text("weapon-result/current-value-text"), "+23%");

    // The back key cuts the reveal short, and only then reaches the panel.
    UIStackManager::PeekPopup();
    Headless::Run(2);
    // The cut-off result must not go on filling while it is closed, so two seconds later it still
    // holds no cell and its close button is still off.
    EXPECT_EQ(At("weapon-result/item-container").childCount(), 0);
    EXPECT_FALSE(At("weapon-result/button-close").active());
    EXPECT_TRUE(Shown("panel-weapon/spade/selected"));
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Shown("other-panels"));
}

TEST_F(HeroPopupTest, AFuseWithoutALevelLeavesNothingStale) {
    // Four copies take the club to its top row. Two more make 6, of which 2 are bound by the rows
    // before the top, so 4 are spare against a fuse price of 3. A fuse is then possible but no
    // level, so the panel has to refresh from the fuse alone.
    weapon("club").Grant(4);
    weapon("club").Merge();
    weapon("club").Grant(2);
    GameController::EquipWeapon("club", true);
    OpenPanel("slot-weapon");
    ASSERT_EQ(Text("panel-weapon/item-card/amount"), "4/3");
    ASSERT_FALSE(Shown("toggle-hero/noti"));
    // Not yet collected, the spade's cell writes no level.
    ASSERT_EQ(Text("panel-weapon/spade/level"), "");

    Tap("panel-weapon/enhance-all");
    // The fuse gives up the odd fourth copy too, so nothing spare is left.
    EXPECT_EQ(Text("panel-weapon/item-card/amount"), "0/3");
    EXPECT_EQ(Text("panel-weapon/club/amount"), "MAX");
    // The club's 3 at its top row and the new spade's 10 at its first.
    EXPECT_EQ(Text("panel-weapon/total"), "ATK +13%");
    EXPECT_FALSE(Shown("panel-weapon/spade/lock"));
    EXPECT_EQ(Text("panel-weapon/spade/level"), "LV.1");
    // One spade copy cannot pay the 2 for its second row, and the club has no spare ones, so there
    // is nothing left to enhance.
    EXPECT_FALSE(Shown("panel-weapon/enhance-all/noti"));
    // The spade's 50 beats the 30 of the worn club, so the marks come up from the cell to the tab.
    for (const char* mark : {"panel-weapon/spade/best-choice", "slot-weapon/noti", "toggle-hero/noti"}) {
        EXPECT_TRUE(Shown(mark)) << mark;
    }
}

// The before line adds the enhanced items at their old levels first and the others after them, in single precision:
// 0.1 + 0.1 + 2.8 comes to 3, where 0.1 + 2.8 + 0.1 falls just short of it and would read 2.
TEST_F(HeroPopupTest, TheBeforeTotalAddsTheEnhancedItemsFirst) {
    // The club stands last in the table although it is the enhanced item, so adding in table order
    // would give the sum that falls short.
    ConfigLoader::instance().gearConfig = &Table<GearConfig>(R"({"armors": [], "weapons": [
        {"itemID": "reed", "itemName": "WEAPON_DRIFTWOOD_CLUB", "itemIcon": "icons/sword", "impactStats": ["ATK"],
         "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 1, "ownedEffect": 0.1}]}},
        {"itemID": "spade", "itemName": "WEAPON_PEAT_SPADE", "itemIcon": "icons/sword", "impactStats": ["ATK"],
         "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 1, "ownedEffect": 2.8}]}},
        {"itemID": "club", "itemName": "WEAPON_REED_SICKLE", "itemIcon": "icons/sword", "impactStats": ["ATK"],
         "weaponStatsContainer": {"weaponStats": [{"equippedEffect": 1, "ownedEffect": 0.1},
                                                  {"equippedEffect": 2, "ownedEffect": 1, "mergeCost": 2}]}}]})");
    weapon("reed").Grant(1);
    weapon("spade").Grant(1);
    weapon("club").Grant(3);
    weapon("club").Merge();

    GameController::ShowEnhanceResult({EnhanceResult{.item = &weapon("club"), .lastLevel = 0}});
    Headless::Run(2);
    EXPECT_EQ(Text("weapon-result/last-value-text"), "ATK +3%");
    // 0.1 + 2.8 + 1 comes to 3.9 and reads 3: the total is cut to a whole number, not rounded.
    EXPECT_EQ(Text("weapon-result/current-value-text"), "+3%");
}

TEST_F(HeroPopupTest, TalismanTotalsAreSplitByStat) {
    // The fixture swaps only the weapon table, so the totals below depend on the talismans of the
    // loaded one.
    const TalismanConfig& talismans = *ConfigLoader::instance().talismanConfig;
    talismans.GetTalisman("talisman-uncommon-1")->Grant(1);
    talismans.GetTalisman("talisman-uncommon-2")->Grant(8);
    OpenPanel("slot-talisman");
    Tap("panel-talisman/enhance-all");
    EXPECT_EQ(Text("talisman-result/last-value-text"), "HP +5%");
    EXPECT_EQ(Text("talisman-result/current-value-text"), "+7%");
}

TEST_F(HeroPopupTest, AnEmptiedSlotLeavesItsIconAndFrameFullyTransparent) {
    ConfigLoader::instance().talismanConfig->GetTalisman("talisman-uncommon-1")->Grant(1);
    GameController::EquipTalisman("talisman-uncommon-1", true);
    OpenPopup();
    EXPECT_EQ(At("slot-talisman/icon").Get<Image>()->alpha(), 1);
    EXPECT_EQ(At("slot-talisman/frame").Get<Image>()->alpha(), 1);

    // The popup stays open, so the slot has to follow the change by itself. Alpha 0 hides icon and
    // frame without switching their nodes off.
    GameController::EquipTalisman("talisman-uncommon-1", false);
    EXPECT_EQ(At("slot-talisman/icon").Get<Image>()->alpha(), 0);
    EXPECT_EQ(At("slot-talisman/frame").Get<Image>()->alpha(), 0);
}

TEST_F(HeroPopupTest, TheToySlotFollowsAFuseOfTheWornToy) {
    const ToyHandle toy = ToyController::CreateToy(*ToyModel::toyConfig->GetToy("toy-common-1"));
    OpenPopup();
    // The notice stands for a toy that could be worn while the slot is empty, and it goes as soon
    // as that toy is put on.
    EXPECT_TRUE(Shown("slot-toy/notice"));
    ToyController::EquipToy(toy->toyDataID, CharacterModel::currentCharacter(), true);
    EXPECT_FALSE(Shown("slot-toy/notice"));

    // Fuses the toy directly, with no others to use up. The handle stays the same and its toy
    // becomes another one, so the slot must redraw although the worn handle did not change.
    ToyController::FuseToy({toy}, {});
    EXPECT_EQ(At("slot-toy/frame").Get<Image>()->sprite(), "ui/frame-uncommon");
    // The worn toy stands in its slot at its own size.
    EXPECT_EQ(At("slot-toy/icon").size(), At("slot-toy/icon").Get<Image>()->nativeSize());
    EXPECT_EQ(At("slot-toy/icon").size(), Vec2(128, 128));
}

TEST_F(HeroPopupTest, AFusedToyTakesItsNewLookInItsCellAndCard) {
    const ToyHandle toy = ToyController::CreateToy(*ToyModel::toyConfig->GetToy("toy-common-1"));
    OpenPanel("slot-toy");
    ToyController::FuseToy({toy}, {});
    // Read after the fuse, because the handle now leads to the new toy, whose id also names the
    // cell looked up below.
    const Toy& fused = *toy->GetToy();
    ASSERT_EQ(fused.rarity, ItemRarity::Uncommon);
    for (const std::string& shown : {"panel-toy/" + fused.itemID, std::string("panel-toy/toy-card/picture")}) {
        const Node& icon = *At(shown).FindDescendant("icon");
        EXPECT_EQ(icon.Get<Image>()->sprite(), fused.itemIcon) << shown;
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << shown;
        EXPECT_EQ(At(shown).FindDescendant("frame")->Get<Image>()->sprite(), "ui/frame-uncommon") << shown;
    }
}

// Every common toy has two results, so a second draw at the fuse would often give another toy than the one shown.
TEST_F(HeroPopupTest, AFuseGivesTheToyThatItsPreviewShows) {
    const Toy& common = *ToyModel::toyConfig->GetToy("toy-common-1");
    ASSERT_EQ(common.targetFuseToys.size(), 2u);
    OpenPopup();
    // A single seed could draw the same toy twice by luck; eight seeds make a second draw very
    // likely to show.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::Seed(seed);
        for (int i = 0; i < 3; ++i) ToyController::CreateToy(common);
        Tap("slot-toy");
        Headless::Run(0.3);
        Tap("panel-toy/toy-common-1");
        Tap("panel-toy/fuse");
        Headless::Run(0.4);
        // The promised picture is noted before the fuse, which replaces the view.
        const std::string shown = At("fuse-panel/preview/result/picture/icon").Get<Image>()->sprite();
        // The first cell is the target; the other two go into the slots.
        for (int cell : {1, 2}) {
            // The three cells share one name, and a path finds only one of them, so the other two
            // are pressed by their place in the grid.
            Input::Handle(
                {RawInput::Kind::Press, At("fuse-panel/toy-common-1").parent()->child(cell).worldRect().center()});
            Headless::Run(0.05);
            Release();
            Headless::Run(0.4);
            Tap("info-panel/ok");
            Headless::Run(0.3);
        }
        Tap("fuse-panel/fuse");
        Headless::Run(0.4);
        // A copy of the list, so that the handle stays at hand while RemoveToy empties the
        // container itself. The next seed needs it empty, or its count of one toy would be off.
        const std::vector<ToyHandle> kept = ToyModel::toyDataContainer().toyDatas;
        ASSERT_EQ(kept.size(), 1u);
        ASSERT_NE(kept[0]->GetToy(), nullptr);
        EXPECT_EQ(kept[0]->GetToy()->itemIcon, shown) << "seed " << seed;
        Tap("toy-single/button-close");
        Headless::Run(0.4);
        ToyController::RemoveToy(kept[0]);
        UIStackManager::PeekPopup();
        Headless::Run(0.4);
    }
}

TEST_F(HeroPopupTest, AFusedToyIsComparedWithTheRarityItHad) {
    const ToyConfig& toys = *ToyModel::toyConfig;
    // The result takes the old rarity from this shared value, so it is set before Init reads it.
    ToyModel::lastToyFusedRarity = ItemRarity::Exotic;
    Node& result = At("lone-toy-result");
    result.Show();
    result.Get<ToyFuseSuccessSingle>()->Init(*ToyController::CreateToy(*toys.GetToy("toy-exotic-1")));
    EXPECT_EQ(Text("lone-toy-result/max-level/last"),
              "Lv " + std::to_string(toys.GetToyRarityConfig(ItemRarity::Exotic)->GetMaxLevel()));

    // Hiding the canvas also closes the result for good: showing the canvas again must not bring
    // it back.
    result.parent()->Hide();
    result.parent()->Show();
    EXPECT_FALSE(result.active());
}

// A toy's result grows in and then holds still: its wheel of light does not turn and nothing sparkles.
TEST_F(HeroPopupTest, AToyResultMovesOnlyAsItGrowsIn) {
    Node& single = At("lone-toy-result");
    single.Show();
    single.Get<ToyFuseSuccessSingle>()->Init(*ToyController::CreateToy(*ToyModel::toyConfig->GetToy("toy-common-1")));
    OpenPanel("slot-toy");
    Node& several = At("toy-multiple");
    several.Show();
    // Both results are left alone for two seconds, time enough for a turning wheel to leave
    // rotation 0.
    Headless::Run(2);
    for (Node* popup : {&single, &several}) {
        EXPECT_EQ(popup->FindDescendant("rays")->rotation(), 0) << popup->name();
        EXPECT_EQ(popup->GetInChildren<ParticleSystem>(), nullptr) << popup->name();
    }
}

}  // namespace
