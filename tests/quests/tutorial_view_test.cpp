#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/config_loader.h"
#include "engine/ui/guide.h"
#include "equipment/items/gear_config.h"
#include "heroes/mastery/mastery_controller.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "quests/tutorial/views/tutorial_view.h"
#include "services/tracking_manager.h"
#include "support/hud_fixture.h"

using testing::Contains;
using testing::Not;

namespace {

// The guided view over stand-ins for the buttons that the mastery tutorial leads through: out of the research room,
// the hero button, the mastery tab and its enhance button.
class TutorialViewTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Open(R"(<include layout="tutorial/view"/>
                <button name="research-close" size="100" pos="-300 0"/>
                <button name="hero" size="100" pos="-100 0"><component type="Anchor" id="nav-hero"/></button>
                <button name="mastery-tab" size="100" pos="100 0"><component type="Anchor" id="tab-mastery"/></button>
                <button name="enhance" size="100" pos="300 0"><component type="Anchor" id="mastery-enhance"/></button>)");
        // The other three buttons carry an Anchor id in the layout, but this one has none, so it
        // is handed over here under its tutorial type.
        GameController::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::MasteryBackResearch),
                                                {&At("research-close")});
        // With these two already completed, ShowTutorial has the mastery tutorial to lead through
        // instead of them.
        TutorialModel::UpdateTutorialCompleted("mini-card-55", {true, true});
        TutorialModel::UpdateSubTutorialCompleted("research-", 55, {true, true});
        GameController::UpdateResource(ResourceType::EXPShard, 5, false);
        GameController::UpdateResource(ResourceType::CommonMasteryPoint, 100, false);
    }

    // The research room is open, and the mastery tutorial leads from it to the mastery tab's enhance button.
    void LeadToEnhance() {
        // The popup has to be open before ShowTutorial, because the first step is the press that
        // leaves it.
        GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
        GameController::ShowTutorial();
        // Half a second passes before each tap so that the step can settle, and the assertion
        // stops the walk at the step where the tutorial ended too early.
        for (const char* step : {"research-close", "hero", "mastery-tab"}) {
            Headless::Run(0.5);
            ASSERT_TRUE(TutorialModel::hasTutorial);
            Tap(step);
        }
        Headless::Run(0.5);
        ASSERT_TRUE(Shown("tutorial/mask"));
        ASSERT_EQ(MainModel::battleSpeed, 0);
    }
};

}  // namespace

TEST_F(TutorialViewTest, AMasteryPressThatLevelsNothingGivesTheGameBack) {
    LeadToEnhance();
    Tap("enhance");
    Headless::Run(0.1);
    EXPECT_FALSE(TutorialModel::hasTutorial) << "the back key would stay dead";
    EXPECT_EQ(MainModel::battleSpeed, 1);
    EXPECT_FALSE(Shown("tutorial/shield"));
    EXPECT_FALSE(TutorialModel::GetStatsSubTutorial("mastery-", 55).second) << "it is offered again later";
}

TEST_F(TutorialViewTest, AMasteryPressThatLevelsANodeCompletesTheTutorial) {
    LeadToEnhance();
    // Stands in for a real upgrade: the click raises the event that reports a levelled node. That
    // event is the only difference from the test above, so it is what decides between completed
    // and offered again.
    At("enhance").Get<Button>()->clickEvent.Subscribe([] { MasteryController::onUpgradeCommonNodeEvent.Raise("atk"); });
    Tap("enhance");
    Headless::Run(0.1);
    EXPECT_TRUE(TutorialModel::GetStatsSubTutorial("mastery-", 55).second);
    EXPECT_FALSE(TutorialModel::hasTutorial);
    EXPECT_EQ(MainModel::battleSpeed, 1);
    EXPECT_FALSE(Shown("tutorial/shield"));
}

namespace {

// The gear tutorial over stand-ins for its buttons, due at quest 8 with the gems of a big summon.
class GearTutorialTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::string buttons = "<include layout=\"tutorial/view\"/>";
        int x = -450;
        for (const char* id : {"nav-summon", "summon-gear", "summon-close", "nav-hero", "slot-weapon", "slot-armor"}) {
            // Argument 0 fills both the node's name, which Tap and At look up, and its Anchor id,
            // so one string serves the test and the tutorial. Centres run from -450 to 300 in
            // steps of 150, which leaves 70 between buttons 80 wide.
            buttons += fmt::format(
                R"(<button name="{0}" size="80" pos="{1} 0"><component type="Anchor" id="{0}"/></button>)", id, x);
            x += 150;
        }
        Open(buttons);
        for (const char* key : {"complete-quest-0", "enhance-atk-1", "enhance-hp-2", "enhance-hp-recovery-4"}) {
            TutorialModel::UpdateTutorialCompleted(key, {true, true});
        }
        QuestModel::totalQuestCompleted.Set(8);
        GameController::UpdateTotalGem(TutorialView::GEM_SUMMON_BIG);
    }

    // The node the mask points at, or null while the mask is not active in the scene. Callers
    // compare addresses, so the result must be the very node that At returns.
    static const Node* Lit() {
        const Spotlight* mask = At("tutorial/mask").Get<Spotlight>();
        return mask->node().activeInScene() ? mask->target().get() : nullptr;
    }

    // Leads from the summon button to the hero button and returns where the mask goes next.
    static const Node* AfterTheHeroButton() {
        // EXPECT_EQ is used since the fatal ASSERT macros cannot stand in a function that returns
        // a value; a wrong step is reported and the walk goes on.
        for (const char* step : {"nav-summon", "summon-gear", "summon-close", "nav-hero"}) {
            Headless::Run(0.6);
            EXPECT_EQ(Lit(), &At(step));
            Tap(step);
        }
        Headless::Run(0.6);
        return Lit();
    }
};

}  // namespace

TEST_F(GearTutorialTest, ASlotWithSomethingBetterToWearIsLedToAndOneWithNothingIsPassedBy) {
    // Nothing to put on: both slots are passed by, and the hero button closes the screen at once.
    GameController::ShowTutorial();
    // The hero button is lit a second time, now as the way out, because neither slot-weapon nor
    // slot-armor has anything to offer.
    EXPECT_EQ(AfterTheHeroButton(), &At("nav-hero"));
    EXPECT_TRUE(TutorialModel::GetStatsTutorial("summon-gear-8").first) << "the summon press is saved";
    Tap("nav-hero");
    Headless::Run(0.1);
    EXPECT_FALSE(TutorialModel::hasTutorial);
    EXPECT_EQ(MainModel::battleSpeed, 1);
    const std::vector<std::string> events = TrackingManager::QueuedEventNames();
    EXPECT_THAT(events, Contains("Q8_SUMMON_GEAR_STEP_13")) << "the last step counts as the step after it";
    EXPECT_THAT(events, Not(Contains("Q8_SUMMON_GEAR_STEP_-1")));
}

TEST_F(GearTutorialTest, AFreshRunLeadsToTheWeaponEvenWithOneWorn) {
    const std::vector<const Weapon*> weapons = ConfigLoader::instance().gearConfig->GetAllWeapons();
    // Front and back must be two different weapons: one is worn and the other is left over as the
    // better choice.
    ASSERT_GE(weapons.size(), 2u);
    MainModel::CollectEquippableItem(weapons.front()->itemID, 1);
    MainModel::CollectEquippableItem(weapons.back()->itemID, 1);
    GameController::EquipWeapon(weapons.front()->itemID, true);
    // Without a better weapon on hand the slot would be passed by as in the test above, so this is
    // checked before the tutorial starts.
    ASSERT_TRUE(MainModel::FindBestUnlockedWeaponAvailable());
    GameController::ShowTutorial();
    EXPECT_EQ(AfterTheHeroButton(), &At("slot-weapon"));
}
