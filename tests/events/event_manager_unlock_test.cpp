#include "core/unlocks.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "quests/main/quest_model.h"
#include "support/hud_fixture.h"

namespace {

// The event manager opens the grow-up chain and the guide when their rules first hold, at the start or on a quest
// or stage completed, and moves the running guide on with each stage.
class EventManagerUnlockTest : public HudFixture {
protected:
    void Start(int quests) {
        QuestModel::SetQuestCompleted(quests);
        Open(R"(<node component="EventManager" grow-up-condition="event-grow-up" guide-condition="event-guide"/>)");
        Headless::Run(0.5);
    }
    static void CompleteQuest(int total) {
        QuestModel::SetQuestCompleted(total);
        GameController::QuestCompleted();
    }
    static int Quests(std::string_view feature) { return Unlocks::Rule(feature).conditionValue; }
};

TEST_F(EventManagerUnlockTest, EachEventOpensWhenItsRuleFirstHolds) {
    Start(0);
    EXPECT_EQ(EventGuideModel::eventStatus(), EventStatus::InValid);
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::InValid);
    CompleteQuest(Quests("event-guide"));
    EXPECT_EQ(EventGuideModel::eventStatus(), EventStatus::Valid);
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::InValid);
    CompleteQuest(Quests("event-grow-up"));
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::Valid);
}

TEST_F(EventManagerUnlockTest, AFinishedEventNeverStartsAgain) {
    EventGrowUpModel::UpdateEventStatus(EventStatus::Done);
    EventGuideModel::eventStatus.Set(EventStatus::Done);
    Start(Quests("event-grow-up"));
    CompleteQuest(Quests("event-grow-up") + 1);
    GameController::StageCompleted();
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::Done);
    EXPECT_EQ(EventGuideModel::eventStatus(), EventStatus::Done);
}

TEST_F(EventManagerUnlockTest, TheRunningGuideMovesOnWithStagesButNotWithQuests) {
    Start(Quests("event-guide"));
    ASSERT_EQ(EventGuideModel::eventStatus(), EventStatus::Valid);
    const int unlocked = EventGuideModel::indexQuestCurrent();
    MainModel::currentStage.Set(40);
    CompleteQuest(Quests("event-guide") + 1);
    EXPECT_EQ(EventGuideModel::indexQuestCurrent(), unlocked);
    GameController::StageCompleted();
    EXPECT_GT(EventGuideModel::indexQuestCurrent(), unlocked);
}

TEST_F(EventManagerUnlockTest, OnlyTheChainsOwnHeroCountsTowardsItsLevelQuests) {
    Start(Quests("event-grow-up"));
    ASSERT_EQ(EventGrowUpModel::eventStatus(), EventStatus::Valid);
    const std::string& target = EventGrowUpModel::config->characterIdTarget;
    const int before = EventGrowUpModel::GetProgressQuest(EventGrowUpQuestPropertyType::ReachTargetHeroLevel);
    CharacterController::increaseCharacterLevelEvent.Raise("character-3");
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(EventGrowUpQuestPropertyType::ReachTargetHeroLevel), before);
    CharacterModel::IncreaseCharacterLevel(target, 6);
    CharacterController::increaseCharacterLevelEvent.Raise(target);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(EventGrowUpQuestPropertyType::ReachTargetHeroLevel),
              CharacterModel::CharacterLevel(target));
}

// The new mark of an entry in the event list shows and stays as it is: no swell comes and goes on it.
TEST_F(EventManagerUnlockTest, AnEntrysNewMarkInTheEventListStandsStill) {
    EventGrowUpModel::UpdateEventStatus(EventStatus::Valid);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventInfo, false);
    Headless::Run(0.5);
    ASSERT_TRUE(Shown("grow-up-entry/noti-new"));
    const float width = At("grow-up-entry/noti-new").worldRect().size().x;
    for (int frame = 0; frame < 60; ++frame) {
        Headless::Run(0.05);
        ASSERT_FLOAT_EQ(At("grow-up-entry/noti-new").worldRect().size().x, width) << "after frame " << frame;
    }
}

// The HUD button's claim dot turns on with an event's call and is measured again only when an event's own screen
// closes: the list's closing leaves it, and the campaign's start draws the marks that the button holds back.
TEST_F(EventManagerUnlockTest, TheEventButtonsDotIsMeasuredAgainOnlyWhenAnEventsScreenCloses) {
    QuestModel::SetQuestCompleted(Quests("events"));
    Open(R"(<include layout="events/button"/>)");
    EXPECT_FALSE(Shown("open-events/noti"));
    GameController::startModeEvent.Raise(PlayMode::Normal, 0);
    ASSERT_TRUE(Shown("open-events"));
    EXPECT_FALSE(Shown("open-events/noti"));
    EventGrowUpController::ShowNoti();
    EXPECT_TRUE(Shown("open-events/noti"));
    GameController::closeSecondZonePopupEvent.Raise(SecondZonePopupType::EventInfo, true);
    EXPECT_TRUE(Shown("open-events/noti"));
    GameController::closeSecondZonePopupEvent.Raise(SecondZonePopupType::EventGrowUp, true);
    EXPECT_FALSE(Shown("open-events/noti"));
    GameController::startModeEvent.Raise(PlayMode::Legion, 0);
    EXPECT_FALSE(Shown("open-events"));
}

}  // namespace
