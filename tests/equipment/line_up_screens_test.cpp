/*
 * Plays the skill and companion line-ups through taps on named nodes, then compares the line-up
 * model with what is visible. The cases of the parameterised suite run once for each Screen value,
 * whose name is the prefix from which the helpers build their node paths. The fixture holds the
 * completed quests at 44, so the slot with index 2 stays shut until a test raises the count to 45.
 * Tests grant items through the model and then work the screen, so a failure can lie in either.
 * The plain tests at the end cover the unlock animation, the slot icons and the description panel.
 */
#include <fmt/format.h>

#include "castle/astrology/astrology_model.h"
#include "companions/companion_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/mergeable_item.h"
#include "equipment/views/item_look.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "support/hud_fixture.h"
#include "ui/ui_config.h"

namespace {

// One run of the parameterised suite; everything that differs between the two popups has to come
// from here.
struct Screen {
    std::string name;
    // The parameters are built before any fixture is set up, so this is a function to call inside
    // a test and not a reference to a line-up.
    const LineUp& (*lineUp)();
    PopupType popup;
    std::string tutorial;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName uses its output
// in the test's name. The text must therefore be unique and hold only letters, digits and
// underscores.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Both popups with their first two slots open.
class LineUpScreensTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Short of the quest that opens the third slots.
        QuestModel::totalQuestCompleted.Set(44);
        MainModel::highestStage.Set(20);
        Open(R"(<node size="1080 1630">
                  <include layout="equipment/hero-popup"/><include layout="companions/screen/popup"/>
                </node>
                <include layout="descriptions/descriptions"/>)");
    }
};

class EachLineUpScreenTest : public LineUpScreensTest, public testing::WithParamInterface<Screen> {
protected:
    // The run lets the popup come up before the first tap. Skills share their popup with the other
    // equipment and need one more tap to show.
    void OpenScreen() {
        GameController::OpenPopup(GetParam().popup);
        Headless::Run(0.6);
        if (GetParam().popup == PopupType::CharacterEquipment) Tap("toggle-skills");
    }

    static const LineUp& lineUp() { return GetParam().lineUp(); }
    // The index counts the line-up's items, not its slots. The cast is unchecked and relies on
    // both line-ups holding mergeable items.
    static const MergeableItem* Item(int index) { return static_cast<const MergeableItem*>(lineUp().items()[index]); }
    // The name becomes a plural here: "grid" gives "skills/grid" or "companions/grid".
    static std::string Part(std::string_view path) { return fmt::format("{}s/{}", GetParam().name, path); }
    // The model counts slots from 0 and the nodes from 1, so Slot(0) is "skill-slot-1".
    static std::string Slot(int index) { return fmt::format("{}-slot-{}", GetParam().name, index + 1); }
    static std::string Detail(std::string_view path = "dialog") {
        return fmt::format("{}-detail/{}", GetParam().name, path);
    }
    static std::string Cell(int index) { return Part("grid/" + Item(index)->itemID); }

    // Needs the grid to be visible, as the detail is reached through the item's cell. The wait
    // lets the dialog open before its button is tapped.
    static void TapInDetail(int index, std::string_view button) {
        Tap(Cell(index));
        Headless::Run(0.4);
        Tap(Detail(button));
    }
};

TEST_P(EachLineUpScreenTest, AnEmptySlotTakesTheLastSpareItemAndALockedOneTellsItsRule) {
    Item(3)->Grant(1);
    OpenScreen();
    Tap(Slot(1));
    // The only owned item has just gone into slot 1, so this tap finds nothing to place and the
    // slot keeps its mark.
    Tap(Slot(0));
    EXPECT_EQ(lineUp().ItemIn(1), Item(3));
    EXPECT_EQ(lineUp().ItemIn(0), nullptr);
    EXPECT_TRUE(Shown(Slot(0) + "/noti"));
    EXPECT_FALSE(Shown(Slot(1) + "/noti"));

    // Items 0 and 1 are now both spare while item 3 is placed. The slot must end up with item 1,
    // though item 0 has far more copies.
    Item(0)->Grant(50);
    Item(1)->Grant(1);
    Tap(Slot(2));
    EXPECT_EQ(toasts, std::vector{lineUp().UnlockHint(2)});
    EXPECT_EQ(lineUp().ItemIn(2), nullptr);

    // The count goes up before the call, so whatever the call refreshes already sees 45.
    QuestModel::totalQuestCompleted.Set(45);
    GameController::QuestCompleted();
    Tap(Slot(2));
    EXPECT_EQ(lineUp().ItemIn(2), Item(1));
}

TEST_P(EachLineUpScreenTest, ASlotThatHoldsAnItemStaysOpenWhereItsRuleNoLongerHolds) {
    // A save from a table that opened the third slot by stage, short of the quest that opens it now.
    Item(0)->Grant(1);
    Item(1)->Grant(1);
    // Equip on the model does not ask the slot's rule, which is how the test fills a slot that the
    // screen would refuse.
    lineUp().Equip(*Item(0), 2, true);
    OpenScreen();
    // IsSlotAvailable answers for the rule alone, while IsSlotUnlocked also holds for a slot that
    // is filled.
    EXPECT_TRUE(lineUp().IsSlotUnlocked(2));
    EXPECT_FALSE(Shown(Slot(2) + "/lock"));
    EXPECT_FALSE(lineUp().IsSlotAvailable(2));

    // A tap on a filled slot opens the detail of its item instead of placing another.
    Tap(Slot(2));
    Tap(Detail("remove"));
    EXPECT_EQ(lineUp().ItemIn(2), nullptr);
    EXPECT_FALSE(lineUp().IsSlotUnlocked(2)) << "emptied, it waits for its rule";
}

TEST_P(EachLineUpScreenTest, EquipAsksForASlotBeforeTheTutorialAndWhenAllAreFull) {
    // Item 3 is left out on purpose; it is the one that is not owned.
    for (int i = 0; i < 3; ++i) Item(i)->Grant(1);
    OpenScreen();
    TapInDetail(3, "equip");
    EXPECT_TRUE(Shown(Detail())) << "an item that is not owned";
    // PeekPopup closes the top popup, as the last test of this file checks, and so frees the grid
    // for the next tap.
    UIStackManager::PeekPopup();

    // Until the tutorial is done, equipping hides the grid and puts a hand on the open slots, even
    // though both are empty. The tap on slot 0 ends the choice.
    TapInDetail(0, "equip");
    EXPECT_FALSE(Shown(Part("grid")));
    EXPECT_TRUE(Shown(Slot(1) + "/hand"));
    EXPECT_FALSE(Shown(Slot(2) + "/hand"));
    Tap(Slot(0));
    EXPECT_FALSE(Shown(Slot(1) + "/hand"));

    // From here an item goes straight into a free slot, which is slot 1 since slot 0 holds item 0.
    TutorialModel::UpdateTutorialCompleted(GetParam().tutorial, {true, true});
    TapInDetail(1, "equip");
    EXPECT_EQ(lineUp().ItemIn(1), Item(1));
    // The pick that went straight into its slot is kept, but a stage won after it asks for no slot.
    GameController::stageCompleteEvent.Raise();
    EXPECT_TRUE(Shown(Part("grid")));
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(Shown(Slot(slot) + "/hand")) << slot;

    // Both open slots are full, so the player has to choose again. Item 2 pushes item 0 out, and
    // the equipped mark has to move with it.
    TapInDetail(2, "equip");
    Tap(Slot(0));
    EXPECT_EQ(lineUp().ItemIn(0), Item(2));
    EXPECT_FALSE(Shown(Cell(0) + "/equipped"));
    EXPECT_TRUE(Shown(Cell(2) + "/equipped"));

    // Removing empties only the item's own slot; the other slot keeps its item.
    TapInDetail(1, "remove");
    EXPECT_EQ(lineUp().ItemIn(0), Item(2));
    EXPECT_EQ(lineUp().ItemIn(1), nullptr);
}

TEST_P(EachLineUpScreenTest, ClosingThePopupEndsTheDetailAndThePlacing) {
    Item(0)->Grant(1);
    OpenScreen();
    // The popup is closed twice, first with the detail open and then while a slot is being chosen,
    // and neither state may survive the reopening.
    Tap(Cell(0));
    ASSERT_TRUE(Shown(Detail()));
    GameController::ClosePopup(GetParam().popup);
    OpenScreen();
    EXPECT_FALSE(Shown(Detail()));

    TapInDetail(0, "equip");
    ASSERT_TRUE(Shown(Slot(0) + "/hand"));
    GameController::ClosePopup(GetParam().popup);
    OpenScreen();
    EXPECT_TRUE(Shown(Part("grid")));
    EXPECT_FALSE(Shown(Slot(0) + "/hand"));
}

TEST_P(EachLineUpScreenTest, OnlyEnhanceAllFusesAtTheTopLevelAndTheScreenShowsWhatCameOfIt) {
    int copies = 0;
    // Adds up the merge costs from level 0 to GetMaxLevel() - 1, so there are plenty of copies
    // left to fuse.
    for (int level = 0; level < Item(0)->GetMaxLevel(); ++level) copies += Item(0)->GetMergeCostByLevel(level);
    Item(0)->Grant(copies);
    // The level is set directly and not reached by merging. The same call serves skill ids as well
    // as companion ids.
    GameController::UpdateCompanionLevel(Item(0)->itemID, Item(0)->GetMaxLevel() - 1);
    OpenScreen();
    const std::string totalBefore = Text(Part("total"));
    EXPECT_TRUE(Shown(Part("enhance-all/noti")));

    // The single enhance must not turn copies of item 0 into item 1.
    TapInDetail(0, "enhance");
    EXPECT_EQ(Item(1)->amount(), 0);
    Tap(Detail("close"));

    Tap(Part("enhance-all"));
    EXPECT_GT(Item(1)->level(), 0) << "the fused copies are merged in the same pass";
    EXPECT_FALSE(Shown(Cell(1) + "/lock"));
    EXPECT_FALSE(Shown(Part("enhance-all/noti")));
    EXPECT_NE(Text(Part("total")), totalBefore);
    // Items 0 and 1 are the only ones owned by now, so the total is the sum of their two owned
    // effects.
    EXPECT_EQ(Text(Part("total")),
              ItemLook::Effect(PlayerStats::ATK, Item(0)->GetOwnedEffect() + Item(1)->GetOwnedEffect()));
}

TEST_P(EachLineUpScreenTest, OnlyTheCellsBarTakesTheReadyLookTheDetailKeepsItsOwn) {
    Item(0)->Grant(Item(0)->GetMergeCostByLevel(0) + Item(0)->GetMergeCostByLevel(1) + 1);
    OpenScreen();
    Tap(Cell(0));
    // Without an item that is ready, the two bars would have no reason to differ and the checks
    // below would say nothing.
    ASSERT_TRUE(Item(0)->CheckEnhanceable().canEnhance);
    const SpriteName& ready = UIConfig::Get().GetItemProgressSprite(true);
    EXPECT_EQ(At(Cell(0) + "/copies/fill").Get<Image>()->sprite(), ready);
    EXPECT_EQ(At(Detail("item-card/copies/fill")).Get<Image>()->sprite(), "ui/bar-blue");
}

// The prefix is empty, so the tests are told apart by the ending that PrintTo supplies, such as
// "/skill".
INSTANTIATE_TEST_SUITE_P(, EachLineUpScreenTest,
                         testing::Values(Screen{"skill", LineUp::Skills, PopupType::CharacterEquipment,
                                                TutorialKey("91229b97-8ef4-4d31-bcf4-05c217f4dd4e", 24)},
                                         Screen{"companion", LineUp::Companions, PopupType::Companion,
                                                TutorialKey("bece1eaf-65e5-4373-9168-01ade89962a2", 35)}),
                         testing::PrintToStringParamName());

TEST_F(LineUpScreensTest, TheUnlockAnimationTidiesUpAfterItself) {
    GameController::OpenPopup(PopupType::Companion);
    Node& slot = At("companion-slot-2");
    const int children = slot.childCount();
    slot.Get<LineUpSlot>()->PlayAnimUnlock();
    Headless::Run(0.6);
    EXPECT_TRUE(Shown("companion-slot-2/skeleton-unlock"));
    Headless::Run(1.5);
    EXPECT_FALSE(Shown("companion-slot-2/skeleton-unlock"));
    // An equal count shows that the animation's node is removed and not merely hidden.
    EXPECT_EQ(slot.childCount(), children);
}

TEST_F(LineUpScreensTest, AnEquippedCompanionShowsItsIconAtItsOwnSizeAndNothingMore) {
    // Sets the slots directly, without granting the companion; "none" marks an empty slot.
    CompanionModel::currentCompanions.Set({"companion-sprig", "none", "none", "none", "none"});
    GameController::OpenPopup(PopupType::Companion);
    Headless::Run(0.6);
    const Image& icon = *At("companion-slot-1/icon").Get<Image>();
    EXPECT_TRUE(Shown("companion-slot-1/icon"));
    EXPECT_EQ(icon.node().size(), icon.nativeSize());
    EXPECT_EQ(At("companion-slot-1/perch").GetInChildren<Skeleton>(), nullptr);
}

// A skill's icon is drawn at its own size and shrunk by the layout to stay inside the rim of its rarity frame.
TEST_F(LineUpScreensTest, AnEquippedSkillShowsItsIconAtItsOwnSizeWithinItsFrame) {
    const auto* skill = static_cast<const MergeableItem*>(LineUp::Skills().items()[0]);
    skill->Grant(1);
    LineUp::Skills().Equip(*skill, 0, true);
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Headless::Run(0.6);
    Tap("toggle-skills");
    const Node& icon = At("skill-slot-1/icon");
    ASSERT_TRUE(Shown("skill-slot-1/icon"));
    EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize());
    // A node's size leaves out its scale, hence the product: in a slot 200 wide the icon must be
    // drawn narrower than 170.
    EXPECT_LT(icon.size().x * icon.scale().x, 0.85f * At("skill-slot-1").size().x) << "clear of the rim";
}

TEST_F(LineUpScreensTest, ACompanionRewardIsDescribedWithTheTypeThatAStarLendsIt) {
    // An id that matches no companion must leave the panel closed.
    GameController::showEquippableDescriptionEvent.Raise("nobody", EquippableItemType::Companion);
    EXPECT_FALSE(Shown("panel-companion"));

    AstrologyModel::astrologyCompanionTag.Edit([](auto& tags) { tags["companion-sprig"] = "sky"; });
    GameController::showEquippableDescriptionEvent.Raise("companion-sprig", EquippableItemType::Companion);
    Headless::Step();
    const auto chips = At("panel-companion/container-type").GetAllInChildren<Label>();
    // Stops the test before the indexing below if a chip is missing. The companion's own type
    // comes first and the lent one second, capitalised and with the star's sprite in front.
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[0]->text(), "Plant");
    EXPECT_EQ(chips[1]->text(), "<sprite name=\"item_astrology_bonus\">Sky");

    UIStackManager::PeekPopup();
    EXPECT_FALSE(Shown("panel-companion"));
}

}  // namespace
