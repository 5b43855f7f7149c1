#include <gmock/gmock.h>

#include "core/game_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/guide.h"
#include "quests/tutorial/tutorial_model.h"
#include "support/hud_fixture.h"

namespace {

// The mastery tab on its own, on the common tree with points to spend.
class MasteryViewTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameController::UpdateResource(ResourceType::CommonMasteryPoint, 100, false);
        Open(R"(<include layout="mastery/tab"/>)");
        Headless::Run(0.3);
    }
};

}  // namespace

// A step of the hold reaches a tutorial step that waits on the button through its hook, once; the button's own click
// is the finger's alone.
TEST_F(MasteryViewTest, AHeldEnhanceUnderATutorialRunsOnlyItsHook) {
    ASSERT_TRUE(Shown("mastery-enhance"));
    Node& enhance = At("mastery-enhance");
    int hooked = 0;
    int clicked = 0;
    TapHook::Attach(enhance, [&] { ++hooked; });
    const Subscription heard = enhance.Get<Button>()->clickEvent.Subscribe([&] { ++clicked; });
    TutorialModel::hasTutorial = true;

    Press("mastery-enhance");
    Headless::Run(1);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(clicked, 0);
    Release();
    Headless::Step();
    TutorialModel::hasTutorial = false;
}
