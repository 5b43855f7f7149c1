/*
 * Checks which badges the bottom bar shows as the game changes beneath it. Each test unlocks a
 * feature, puts the shipped bar into a booted game, changes models or calls controllers, and reads
 * the badges by their node names. Some changes reach the bar only with a later game event or
 * notice call, so the order of the calls is part of what is tested.
 */
#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "equipment/items/skill_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/mastery/mastery_controller.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "quests/main/quest_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "support/game_fixture.h"
#include "ui/popups/popup_manager.h"

namespace {

class BadgesTest : public BootedGameFixture {
protected:
    // Meets the feature's own unlock rule, whatever the shipped tables ask for. Once the bar is
    // open, the tests follow this with a game event or a controller call before they look at the
    // badges.
    static void Reach(std::string_view feature) {
        const UnlockRule rule = Unlocks::Rule(feature);
        if (rule.conditionType == UnlockConditionType::QuestCompleted) {
            QuestModel::SetQuestCompleted(rule.conditionValue);
        } else {
            // This replaces the highest stage and does not raise it: after a feature of stage 30,
            // reaching one of stage 10 would leave 10.
            SetSavedText("highest-stage", std::to_string(rule.conditionValue));
        }
    }

    // The first call hands over the copies and the second announces them, as the tests also do
    // after gaining a ring or a toy.
    static void Collect(const std::string& itemId, int copies) {
        GameController::CollectEquippableItem(itemId, copies);
        GameController::UpdateCollectEquipableItem();
    }

    // The feature is unlocked before the bar is made, so the bar starts out knowing it. The step
    // afterwards gives it one frame.
    static void OpenBar(std::string_view unlockedFeature) {
        Reach(unlockedFeature);
        // The first zone is just two empty nodes, block-input and popups, so no real popup stands
        // beside the bar.
        Layouts::Define("test/bar", R"(<node><include layout="screen/bottom-bar"/>
            <node name="first-zone"><node name="block-input"/><node name="popups"/></node></node>)");
        Layouts::Instantiate("test/bar", Scene::root());
        Headless::Step();
    }
    // Reads the badge's own switch, not whether its parents are shown. The bar must have a node of
    // that name.
    static bool Shown(std::string_view badge) { return Scene::root().FindDescendant(badge)->active(); }
};

TEST_F(BadgesTest, TheVideoBadgeWaitsUntilTheTalismanBadgesAreOut) {
    Reach("talisman");
    OpenBar("summon");
    // The video badge is asked for while both others are out, and has to stay hidden.
    PopupManager::ActivateSummonAdsNoti(true);
    EXPECT_TRUE(Shown("summon-dot") && Shown("summon-new"));
    EXPECT_FALSE(Shown("summon-video"));

    MainModel::UpdateFistSummonTalismanStatus();
    MainModel::ClaimDailyTalisman();
    GameController::StageCompleted();
    EXPECT_TRUE(Shown("summon-dot"));
    EXPECT_FALSE(Shown("summon-new") || Shown("summon-video"));

    // The second claim puts the dot out, and the video badge appears without being asked for
    // again: the request from the start was kept all the while.
    MainModel::ClaimDailyTalisman();
    GameController::StageCompleted();
    EXPECT_FALSE(Shown("summon-dot"));
    EXPECT_TRUE(Shown("summon-video"));
    PopupManager::ActivateSummonAdsNoti(false);
    EXPECT_FALSE(Shown("summon-video"));
}

TEST_F(BadgesTest, TheSummonDotShowsTodaysFreeGemsOnceTheShopIsOpen) {
    OpenBar("summon");
    EXPECT_FALSE(Shown("summon-dot")) << "the gem page is still locked";
    Reach("shop");
    // The quest event makes the bar look again after the unlock, while the claim below needs no
    // such help.
    GameController::QuestCompleted();
    EXPECT_TRUE(Shown("summon-dot"));
    GameController::ClaimFreeDailyGem();
    EXPECT_FALSE(Shown("summon-dot"));
}

TEST_F(BadgesTest, TheHeroDotLeadsToABetterWeaponButNotToALockedTab) {
    // These points could be spent on mastery, but the test unlocks only the equipment, so they
    // must not light the dot.
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, 50);
    OpenBar("equipment");
    EXPECT_FALSE(Shown("hero-dot"));

    Collect("weapon-01", 1);
    EXPECT_TRUE(Shown("hero-dot"));
    GameController::EquipWeapon("weapon-01", true);
    EXPECT_FALSE(Shown("hero-dot"));
}

TEST_F(BadgesTest, TheHeroDotLeadsToAnEmptySkillSlotAnEnhancementAndAMasteryPoint) {
    OpenBar("mastery");
    const Skill& skill = *ConfigLoader::instance().skillConfig->GetAllSkills().front();
    Collect(skill.itemID, 1);
    EXPECT_TRUE(Shown("hero-dot"));
    GameController::EquipSkill(skill.itemID, 0, true);
    EXPECT_FALSE(Shown("hero-dot"));

    // With the skill's slot filled, twenty more copies light the dot again, now for an
    // enhancement.
    Collect(skill.itemID, 20);
    EXPECT_TRUE(Shown("hero-dot"));
    skill.Merge();
    // Merging a skill is followed by this notice before the dot is checked; the companion test
    // below does without one.
    GameController::UpdateEquippableItemNotification(&skill);
    EXPECT_FALSE(Shown("hero-dot"));

    const MasteryNode& root = *MasteryModel::ChooseCurrentNode(MasteryTab::Common);
    // Exactly the price of one node is given, so that enhancing it leaves no point for the dot to
    // lead to.
    GameController::UpdateResource(ResourceType::CommonMasteryPoint, root.GetCost());
    EXPECT_TRUE(Shown("hero-dot"));
    MasteryController::EnhanceCommonNode(root.GetName(), {{ResourceType::CommonMasteryPoint, root.GetCost()}});
    EXPECT_FALSE(Shown("hero-dot"));
}

TEST_F(BadgesTest, TheFirstRingAndTheFirstToyAreNewUntilOneIsWorn) {
    OpenBar("ring");
    EXPECT_FALSE(Shown("hero-new"));
    RingController::CreateNewRing(0, 1);
    // A new ring waits in currentRing until it is collected, and only then is it among the ring
    // data that the next lines read.
    RingController::CollectRing(*RingModel::currentRing);
    GameController::UpdateCollectEquipableItem();
    EXPECT_TRUE(Shown("hero-new"));
    RingController::EquipRing(RingModel::ringDatasContainer().ringDatas.front().ringDataID, true);
    EXPECT_FALSE(Shown("hero-new"));

    // The ring is still worn here, so the tag shows that the first toy is judged apart from the
    // rings.
    const ToyHandle toy = ToyController::CreateToy(ToyModel::toyConfig->toys.front());
    GameController::UpdateCollectEquipableItem();
    EXPECT_TRUE(Shown("hero-new"));
    ToyController::EquipToy(toy->toyDataID, "character-1", true);
    EXPECT_FALSE(Shown("hero-new"));
}

TEST_F(BadgesTest, TheCompanionDotLeadsToAnEmptySlotAndAnEnhancement) {
    OpenBar("always");
    EXPECT_FALSE(Shown("companions-dot"));
    Reach("companions");
    GameController::StageCompleted();
    // The test has given no companion yet; the dot comes with the unlocked feature and its empty
    // slot.
    EXPECT_TRUE(Shown("companions-dot"));

    const MergeableItem& companion = *CompanionModel::config->GetAllCompanions().front();
    Collect(companion.itemID, 1);
    CompanionController::EquipCompanion(0, companion.itemID, true);
    EXPECT_FALSE(Shown("companions-dot"));
    Collect(companion.itemID, 20);
    EXPECT_TRUE(Shown("companions-dot"));
    companion.Merge();
    EXPECT_FALSE(Shown("companions-dot"));
}

TEST_F(BadgesTest, TheCastleDotFollowsOnlyItsOwnEvents) {
    // Brings the tickets to 19 whatever the new player holds: with 5 held, 14 are added. That is
    // one short of the 20 that light the dot.
    CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, 19 - CastleModel::GetCardTicket(FlipCardMode::Pickaxe));
    OpenBar("cards");
    EXPECT_FALSE(Shown("castle-dot"));

    // The twentieth ticket alone does not refresh the bar, nor does an elixir change of 0 or the
    // closing of another feature's popup.
    CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, 1);
    GameController::UpdateResource(ResourceType::Elixir, 0);
    GameController::CloseSecondZonePopup(SecondZonePopupType::Evolution);
    EXPECT_FALSE(Shown("castle-dot"));
    // A real gain of elixir makes the bar look again, and it finds the twentieth ticket.
    GameController::UpdateResource(ResourceType::Elixir, 1);
    EXPECT_TRUE(Shown("castle-dot"));

    // Back at 19 the dot goes out though the elixir is still held, so it was the ticket that had
    // lit it.
    CastleModel::UpdateCardTicket(FlipCardMode::Pickaxe, -1);
    GameController::CloseSecondZonePopup(SecondZonePopupType::CastleCard);
    EXPECT_FALSE(Shown("castle-dot"));
}

TEST_F(BadgesTest, TheCastleTagGivesWayToTheDotExceptForAstrology) {
    OpenBar("alchemy");
    EXPECT_TRUE(Shown("castle-dot"));
    EXPECT_FALSE(Shown("castle-new"));

    // With the daily elixir claimed the dot has nothing to show, and the tag that it held back
    // appears.
    AlchemyModel::ClaimDailyElixir();
    GameController::StageCompleted();
    EXPECT_FALSE(Shown("castle-dot"));
    EXPECT_TRUE(Shown("castle-new"));

    Reach("astrology");
    AlchemyController::RenewAlchemy();
    // Once astrology is open and still unused, its tag stands beside the dot instead of giving
    // way.
    EXPECT_TRUE(Shown("castle-dot") && Shown("castle-new"));
    AstrologyModel::observeTime.Set(1);
    // Setting the time changes only the model here; the event is raised by hand so that the bar
    // hears of it.
    AstrologyController::updateObserveTimeEvent.Raise();
    EXPECT_FALSE(Shown("castle-new"));
}

TEST_F(BadgesTest, TheMagicItemDotStaysUntilOneIsSeenAndOneWasEverWorn) {
    OpenBar("magic-items");
    EXPECT_FALSE(Shown("magic-dot"));
    MagicItemController::SummonMagicItem(1);
    const MagicItemRef item = MagicItemModel::newItemDatas.at(0);
    MagicItemController::UpdateNotice();
    EXPECT_TRUE(Shown("magic-dot"));

    // Seeing the item is not enough while none has ever been worn; the dot goes out only after the
    // equip below.
    MagicItemController::SetOldItem(item);
    MagicItemController::UpdateNotice();
    EXPECT_TRUE(Shown("magic-dot"));
    MagicItemController::EquipMagicItem(item);
    MagicItemController::UpdateNotice();
    EXPECT_FALSE(Shown("magic-dot"));
}

TEST_F(BadgesTest, TheTicketDotCountsOnlyUnlockedModes) {
    OpenBar("always");
    EXPECT_FALSE(Shown("modes-dot"));
    Reach("boss-rush");
    ModeController::UpdateNotiModeRemain();
    EXPECT_TRUE(Shown("modes-dot"));

    // Takes away as many tickets as there are entries, so the test holds for any shipped number.
    ModeModel::UpdateTicket(PlayMode::BossRush, -ModeModel::CountEntries(PlayMode::BossRush));
    ModeController::UpdateNotiModeRemain();
    EXPECT_FALSE(Shown("modes-dot"));
}

TEST_F(BadgesTest, TheDungeonBadgeStaysWhileAnyModeHasANotice) {
    OpenBar("modes");
    ModeController::UpdateModeNotice(PlayMode::BossRush, true);
    // Withdrawing a notice that gold rush never had must not clear the one from boss rush: notices
    // are kept by mode.
    ModeController::UpdateModeNotice(PlayMode::GoldRush, false);
    EXPECT_TRUE(Shown("modes-new"));
    ModeController::UpdateModeNotice(PlayMode::BossRush, false);
    EXPECT_FALSE(Shown("modes-new"));
}

}  // namespace
