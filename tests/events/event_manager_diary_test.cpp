/*
 * Checks that game events raised through the controllers end up as diary progress, with an
 * EventManager node in the scene as the only link set up between the two. Each test starts from a
 * begun event on its first day, raises an upgrade, win or level-up, and reads the saved count back
 * through Progress. Days are indexed from 0 there, while DaysPassed counts from 1, so DaysPassed 2
 * goes with index 1.
 */
#include <string>

#include "castle/looting/loot_controller.h"
#include "castle/treasures/treasure_controller.h"
#include "core/game_utils.h"
#include "equipment/rings/ring_controller.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "support/hud_fixture.h"

namespace {

using enum EventDiaryQuestPropertyType;

// The first day has one quest for each kind the tests raise. The second repeats only the legion
// quest, so a win after midnight has a quest to count for.
constexpr const char* DIARY = R"({
  "questTypes": [],
  "sevenDayQuest": [
    {"dayQuestData": [
      {"id": "recovery", "questType": "EnhanceHPRecovery", "requirementValue": 5, "rewardAmount": 200},
      {"id": "gear", "questType": "SummonGear", "requirementValue": 5, "rewardAmount": 200},
      {"id": "legion", "questType": "TryHeroLegion", "requirementValue": 1, "rewardAmount": 200},
      {"id": "looting", "questType": "ReachLooting", "requirementValue": 3, "rewardAmount": 200},
      {"id": "ring", "questType": "Enhancering", "requirementValue": 2, "rewardAmount": 200},
      {"id": "treasure", "questType": "EnhanceTreasure", "requirementValue": 2, "rewardAmount": 200}]},
    {"dayQuestData": [{"id": "legion-2", "questType": "TryHeroLegion", "requirementValue": 1, "rewardAmount": 200}]},
    {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []}
  ]})";

// Gives -1 both when the day has no record and when the kind is missing from it, which tells
// "never counted" apart from a stored 0. Kinds are keyed by their enum number written as text.
int Progress(int day, EventDiaryQuestPropertyType kind) {
    const auto* kinds = EventDiaryModel::m_processOfQuests().Find(day);
    return kinds ? kinds->Get(std::to_string(static_cast<int>(kind)), -1) : -1;
}

// The event manager turns the game's progress into diary progress by kind, and opens a day at each UTC midnight.
class EventManagerDiaryTest : public HudFixture {
protected:
    void Configure() override { EventDiaryModel::Init(Table<EventDiaryConfig>(DIARY)); }
    void SetUp() override {
        HudFixture::SetUp();
        Open(R"(<node component="EventManager"/>)");
        EventDiaryModel::BeginEvent();
        EventDiaryController::UpdateDaysPassed();
    }
};

TEST_F(EventManagerDiaryTest, ForwardsStatsLegionWinsLootingAndRingsByKind) {
    GameController::UpgradeMainStats(PlayerStats::HPRecovery);
    // A stat quest records the level reached, not the number of upgrades.
    EXPECT_EQ(Progress(0, EnhanceHPRecovery), MainModel::GetStatsLevel(PlayerStats::HPRecovery));
    // Stats past double shot have no diary quests: triple shot, the next, would land on the gear summons.
    GameController::UpgradeMainStats(PlayerStats::TripleShot);
    EXPECT_EQ(Progress(0, SummonGear), -1);

    GameController::WinBattle(PlayMode::Legion);
    EXPECT_EQ(Progress(0, TryHeroLegion), 1);
    LootController::levelUpLootingEvent.Raise(2);
    // The event carries 2 and the diary records 3, one more than its argument.
    EXPECT_EQ(Progress(0, ReachLooting), 3);
    RingController::enhanceRingEvent.Raise("ring");
    RingController::enhanceRingEvent.Raise("ring");
    // Rings count upgrades, so the same ring raised twice makes 2.
    EXPECT_EQ(Progress(0, Enhancering), 2);
    // Legion at 1 of 1, looting at 3 of 3 and rings at 2 of 2 have met their requirements.
    EXPECT_TRUE(EventDiaryModel::CheckHasRewardTabDay(0));
}

// An upgrade that names no treasure counts for nothing, as a relic upgrade that names none does not.
TEST_F(EventManagerDiaryTest, TreasureUpgradesCountOnlyWhenTheyNameATreasure) {
    TreasureController::onUpgradeTreasureEvent.Raise("");
    EXPECT_EQ(Progress(0, EnhanceTreasure), -1);
    TreasureController::onUpgradeTreasureEvent.Raise("sickle");
    EXPECT_EQ(Progress(0, EnhanceTreasure), 1);
}

TEST_F(EventManagerDiaryTest, MidnightOpensTheNextDayWhileTheGameRuns) {
    ASSERT_EQ(EventDiaryModel::DaysPassed(), 1);
    // Two seconds past the day's end puts the clock clearly inside the next day.
    Clock::Fix(GameUtils::EndOfDay(Clock::Now()).AddSeconds(2));
    GameController::UpdateDailyLogin();
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 2);
    GameController::WinBattle(PlayMode::Legion);
    EXPECT_EQ(Progress(1, TryHeroLegion), 1);
}

}  // namespace
