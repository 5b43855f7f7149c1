#include "heroes/mastery/mastery_controller.h"
#include "quests/tutorial/tutorial_model.h"
#include "support/hud_fixture.h"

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
        GameController::UpdateReferenceTutorial(TutorialUIType::MasteryBackResearch, {&At("research-close")});
        TutorialModel::UpdateTutorialCompleted("mini-card-55", {true, true});
        TutorialModel::UpdateSubTutorialCompleted("research-", 55, {true, true});
        GameController::UpdateResource(ResourceType::EXPShard, 5, false);
        GameController::UpdateResource(ResourceType::CommonMasteryPoint, 100, false);
    }

    // The research room is open, and the mastery tutorial leads from it to the mastery tab's enhance button.
    void LeadToEnhance() {
        GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
        GameController::ShowTutorial();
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
    At("enhance").Get<Button>()->clickEvent.Subscribe([] { MasteryController::onUpgradeCommonNodeEvent.Raise("atk"); });
    Tap("enhance");
    Headless::Run(0.1);
    EXPECT_TRUE(TutorialModel::GetStatsSubTutorial("mastery-", 55).second);
    EXPECT_FALSE(TutorialModel::hasTutorial);
    EXPECT_EQ(MainModel::battleSpeed, 1);
    EXPECT_FALSE(Shown("tutorial/shield"));
}
