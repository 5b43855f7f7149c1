#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "modes/core/mode_controller.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"
#include "ui/popups/popup_manager.h"

namespace {

class BadgesTest : public BootedGameFixture {
protected:
    static void OpenBar(std::string_view unlockedFeature) {
        QuestModel::SetQuestCompleted(Unlocks::Rule(unlockedFeature).conditionValue);
        Layouts::Define("test/bar", R"(<node><include layout="screen/bottom-bar"/>
            <node name="first-zone"><node name="block-input"/><node name="popups"/></node></node>)");
        Layouts::Instantiate("test/bar", Scene::root());
        Headless::Step();
    }
    static bool Shown(std::string_view badge) { return Scene::root().FindDescendant(badge)->active(); }
};

TEST_F(BadgesTest, TheVideoBadgeWaitsUntilTheTalismanBadgesAreOut) {
    SetSavedText("highest-stage", std::to_string(Unlocks::Rule("talisman").conditionValue));
    OpenBar("summon");
    PopupManager::ActivateSummonAdsNoti(true);
    EXPECT_TRUE(Shown("summon-dot") && Shown("summon-new"));
    EXPECT_FALSE(Shown("summon-video"));

    MainModel::UpdateFistSummonTalismanStatus();
    MainModel::ClaimDailyTalisman();
    GameController::StageCompleted();
    EXPECT_TRUE(Shown("summon-dot"));
    EXPECT_FALSE(Shown("summon-new") || Shown("summon-video"));

    MainModel::ClaimDailyTalisman();
    GameController::StageCompleted();
    EXPECT_FALSE(Shown("summon-dot"));
    EXPECT_TRUE(Shown("summon-video"));
    PopupManager::ActivateSummonAdsNoti(false);
    EXPECT_FALSE(Shown("summon-video"));
}

TEST_F(BadgesTest, TheHeroDotLeadsToABetterWeaponButNotToALockedTab) {
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, 50);
    OpenBar("equipment");
    EXPECT_FALSE(Shown("hero-dot"));

    GameController::CollectEquippableItem("weapon-01", 1);
    GameController::UpdateCollectEquipableItem();
    EXPECT_TRUE(Shown("hero-dot"));
    GameController::EquipWeapon("weapon-01", true);
    EXPECT_FALSE(Shown("hero-dot"));
}

TEST_F(BadgesTest, TheDungeonBadgeStaysWhileAnyModeHasANotice) {
    OpenBar("modes");
    ModeController::UpdateModeNotice(PlayMode::BossRush, true);
    ModeController::UpdateModeNotice(PlayMode::GoldRush, false);
    EXPECT_TRUE(Shown("modes-new"));
    ModeController::UpdateModeNotice(PlayMode::BossRush, false);
    EXPECT_FALSE(Shown("modes-new"));
}

}  // namespace
