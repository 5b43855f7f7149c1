#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "castle/treasures/treasure_model.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/prefs_codec.h"
#include "core/save/value_text.h"
#include "engine/app/application.h"
#include "engine/assets/data_files.h"
#include "engine/assets/data_node.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "relics/relics/relic_model.h"
#include "support/game_fixture.h"

namespace {

using enum EventDiaryQuestPropertyType;

// Day 0 asks for a login and two gear summons of one kind; day 1 for a summon and a stage; day 2 for a summon; the
// other days for nothing that the tests report.
constexpr const char* DIARY = R"({
  "questTypes": [{"questType": "SummonGear", "localeQuestDesKey": "DIARY_QUEST_SUMMON_GEAR"}],
  "sevenDayQuest": [
    {"dayQuestData": [
      {"id": "login", "questType": "WeeklyLogins", "requirementValue": 2, "rewardAmount": 200},
      {"id": "gear-10", "questType": "SummonGear", "requirementValue": 10, "rewardAmount": 200},
      {"id": "gear-20", "questType": "SummonGear", "requirementValue": 20, "rewardAmount": 200}]},
    {"dayQuestData": [
      {"id": "gear-5", "questType": "SummonGear", "requirementValue": 5, "rewardAmount": 200},
      {"id": "stage", "questType": "ClearStage", "requirementValue": 112, "rewardAmount": 200}]},
    {"dayQuestData": [{"id": "gear-30", "questType": "SummonGear", "requirementValue": 30, "rewardAmount": 200}]},
    {"dayQuestData": [{"id": "ads", "questType": "WatchAds", "requirementValue": 1, "rewardAmount": 200}]},
    {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []}
  ]})";

int Progress(int day, EventDiaryQuestPropertyType kind) {
    const auto* kinds = EventDiaryModel::m_processOfQuests().Find(day);
    return kinds ? kinds->Get(std::to_string(static_cast<int>(kind)), -1) : -1;
}

class EventDiaryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    void Configure() override { EventDiaryModel::Init(Table<EventDiaryConfig>(DIARY)); }

    // Opens the diary as its popup's first showing does.
    static void Begin() {
        ASSERT_TRUE(EventDiaryModel::BeginEvent());
        EventDiaryController::UpdateDaysPassed();
    }

    // The next UTC midnight and a bit, as a restart on a new day sees it.
    void NextDay() { Restart((GameUtils::EndOfDay(Clock::Now()) - Clock::Now()).totalSeconds() + 60); }
};

TEST_F(EventDiaryTest, NothingCountsBeforeTheFirstOpenAndTheHudCallsTheDiaryNew) {
    EventDiaryController::UpdateProcessQuest(SummonGear, 50);
    EXPECT_EQ(Progress(0, SummonGear), -1);
    EXPECT_EQ(Progress(0, WeeklyLogins), 1);
    EXPECT_FALSE(EventDiaryModel::CheckNotiEvent());
    EXPECT_TRUE(EventDiaryModel::ShowHintNewEvent());
}

TEST_F(EventDiaryTest, TheFirstOpenCountsTodaysLoginAndADayOpensAtEachUtcMidnight) {
    Clock::Fix(DateTime{2026, 4, 15, 23, 59});
    Begin();
    EXPECT_FALSE(EventDiaryModel::ShowHintNewEvent());
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 1);
    EXPECT_EQ(Progress(0, WeeklyLogins), 2);
    EXPECT_TRUE(EventDiaryModel::CheckNotiEvent());

    NextDay();
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 2);
    EXPECT_EQ(Progress(0, WeeklyLogins), 3);
    EXPECT_EQ(Progress(1, WeeklyLogins), 1) << "day 1 has no login quest to count it";
    for (int day = 0; day < 9; ++day) NextDay();
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 7);
}

// Notes, as the user data loads, whether the treasures and the relics had rebuilt their bonuses when the diary marked
// a quest.
class EventDiaryLoadTest : public EventDiaryTest {
protected:
    void Configure() override {
        EventDiaryTest::Configure();
        m_watch = EventDiaryController::showNotiEvent.Subscribe([this](int) {
            m_rebuilt.emplace_back(TreasureModel::versionModify() == Application::version,
                                   RelicModel::versionModify() == Application::version);
        });
    }

    Subscription m_watch;
    std::vector<std::pair<bool, bool>> m_rebuilt;
};

// The first start of a day after an update counts the diary's new day before the treasures and the relics rebuild.
TEST_F(EventDiaryLoadTest, ANewDayIsCountedBeforeTheRebuildsOfAnUpdate) {
    Begin();
    SetSavedText("modify-treasure", "0.0.1");
    SetSavedText("user-data-modify-relic", "0.0.1");
    m_rebuilt.clear();
    NextDay();
    ASSERT_FALSE(m_rebuilt.empty()) << "the day's login reaches the login quest";
    for (const auto& [treasures, relics] : m_rebuilt) {
        EXPECT_FALSE(treasures);
        EXPECT_FALSE(relics);
    }
    EXPECT_EQ(TreasureModel::versionModify(), Application::version);
    EXPECT_EQ(RelicModel::versionModify(), Application::version);
}

// A clock set back before the start still shows the first tab, never a negative one.
TEST_F(EventDiaryTest, AClockBeforeTheStartOpensTheFirstDay) {
    Begin();
    Clock::Fix(Clock::Now().AddDays(-3));
    EventDiaryController::UpdateDaysPassed();
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 1);
    Restart();
    EXPECT_EQ(EventDiaryModel::DaysPassed(), 1);
}

// Two quests of one kind on a day share the day's count: a report adds once, then each quest sees whether it is
// reached.
TEST_F(EventDiaryTest, AReportCountsOnceOnEachOpenDayThatHasAnUnclaimedQuestOfItsKind) {
    Begin();
    NextDay();
    NextDay();
    ASSERT_EQ(EventDiaryModel::DaysPassed(), 3);
    int marked = 0;
    const Subscription counting = EventDiaryController::showNotiEvent.Subscribe([&marked](int) { ++marked; });
    EventDiaryController::UpdateProcessQuest(SummonGear, 10);
    EXPECT_EQ(Progress(0, SummonGear), 10);
    EXPECT_EQ(Progress(1, SummonGear), 10);
    EXPECT_EQ(Progress(2, SummonGear), 10);
    EXPECT_EQ(Progress(3, SummonGear), -1);
    EXPECT_EQ(marked, 2) << "gear-10 and gear-5 are reached, gear-20 and gear-30 not";
    EXPECT_EQ(SavedText(EventDiaryConstant::PROCESS_OF_QUESTS).substr(0, 13), "0:1-4,10-10;1");

    // Claimed on day 1, the kind stops counting there.
    EventDiaryController::UpdateQuestCompleted(1, "gear-5");
    EventDiaryController::UpdateProcessQuest(SummonGear, 10);
    EXPECT_EQ(Progress(0, SummonGear), 20);
    EXPECT_EQ(Progress(1, SummonGear), 10);
    EXPECT_EQ(Progress(2, SummonGear), 20);
}

// A quest may be of a kind that nothing reports: it loads, is listed on its day and never counts.
TEST(EventDiaryTable, TakesAQuestOfAKindThatNothingReports) {
    for (const char* kind : {"None", "All"}) {
        const auto quest =
            DataNode::Parse(
                fmt::format(R"({{"id": "q", "questType": "{}", "requirementValue": 1, "rewardAmount": 5}})", kind))
                .As<DayDiaryQuestData>();
        EXPECT_TRUE(quest.IsUsable()) << kind;
    }
}

TEST_F(EventDiaryTest, ASetKindKeepsTheLastAmountEvenWhenItIsLower) {
    Begin();
    NextDay();
    EventDiaryController::UpdateProcessQuest(ClearStage, 120);
    EventDiaryController::UpdateProcessQuest(ClearStage, 105);
    EXPECT_EQ(Progress(1, ClearStage), 105);
    EXPECT_FALSE(EventDiaryModel::CheckHasRewardTabDay(1));
    EventDiaryController::UpdateProcessQuest(ClearStage, 112);
    EXPECT_TRUE(EventDiaryModel::CheckHasRewardTabDay(1));
}

// A claim pays its gems as it is saved, in the same frame, so that a quit during the reveal loses nothing.
TEST_F(EventDiaryTest, ClaimsAndReceiveAllPayTheirGemsAtOnce) {
    Begin();
    EventDiaryController::UpdateProcessQuest(SummonGear, 25);
    const double before = MainModel::totalGem();
    EXPECT_EQ(EventDiaryModel::ReceiveAll(), 3);
    EventDiaryController::ShowReward(TypePopupReward::ReceiveAll, 3, 200);
    EXPECT_EQ(MainModel::totalGem(), before + 600);
    EXPECT_EQ(EventDiaryModel::totalQuestCompleted(), 3);
    EXPECT_EQ(EventDiaryModel::ReceiveAll(), 0);
    EXPECT_FALSE(EventDiaryModel::CheckNotiEvent());

    Restart();
    EXPECT_EQ(MainModel::totalGem(), before + 600);
    EXPECT_EQ(EventDiaryModel::totalQuestCompleted(), 3);
    EXPECT_EQ(EventDiaryModel::ReceiveAll(), 0);
}

TEST_F(EventDiaryTest, TheDiaryRunsUntilOneSecondAfterItsEnd) {
    Begin();
    const std::string stored = EventDiaryModel::endTime();
    const DateTime end = DateTime::FromEpochSeconds(*ParseValueText<double>(stored));
    // An end damaged into the far future neither shortens the diary nor opens it again once it has ended.
    const char* const damaged[] = {"2147483647", "9223372036854775807", "1e308"};
    Clock::Fix(end.AddDays(-1));
    for (const char* text : damaged) {
        EventDiaryModel::endTime.Set(text);
        EXPECT_TRUE(EventDiaryModel::HasEvent()) << text;
        EXPECT_NEAR(EventDiaryModel::SecondsLeft(), 86'400, 1) << text;
    }
    EventDiaryModel::endTime.Set(stored);
    Clock::Fix(end.AddSeconds(1));
    EXPECT_TRUE(EventDiaryModel::HasEvent());
    Clock::Fix(end.AddSeconds(2));
    EXPECT_FALSE(EventDiaryModel::HasEvent());
    EventDiaryController::UpdateProcessQuest(SummonGear, 50);
    EXPECT_EQ(Progress(0, SummonGear), -1);
    for (const char* text : damaged) {
        EventDiaryModel::endTime.Set(text);
        EXPECT_FALSE(EventDiaryModel::HasEvent()) << text;
    }
}

// A clock set back before the start, forty days or ten years, counts down no more than the diary's thirty days.
TEST_F(EventDiaryTest, AClockSetBackCountsNoMoreThanThirtyDays) {
    Begin();
    for (double days : {40.0, 3650.0}) {
        Clock::Fix(StartTime().AddDays(-days));
        EXPECT_EQ(EventDiaryModel::SecondsLeft(), 30 * 86'400.0) << days;
        EXPECT_TRUE(EventDiaryModel::HasEvent());
    }
    Clock::Fix(StartTime().AddDays(29));
    EXPECT_EQ(EventDiaryModel::SecondsLeft(), 86'400.0);
}

TEST_F(EventDiaryTest, ProgressTextRoundTripsAndADamagedOneIsSetAsideAndReseeded) {
    // A repeated day keeps its first entry whole, and a repeated kind its first value.
    const DiaryProgress read = DiaryProgressCodec::Read("0:1-2,2-305,1-9;1:1-1;0:1-7,3-4");
    EXPECT_EQ(DiaryProgressCodec::ToString(read), "0:1-2,2-305;1:1-1");
    EXPECT_EQ(DiaryProgressCodec::ToString({}), "");
    for (const char* damaged : {"0:1-x", "0:1", "day:1-1", "0:1--5"}) {
        EXPECT_THROW(DiaryProgressCodec::Read(damaged), MalformedText) << damaged;
    }

    SetSavedText(EventDiaryConstant::PROCESS_OF_QUESTS, "0:1-x");
    Restart();
    EXPECT_EQ(Progress(0, WeeklyLogins), 1);
    EXPECT_EQ(Progress(6, WeeklyLogins), 1);
}

// A stage quest that asks for stage 0 would divide by nothing on its bar.
TEST_F(EventDiaryTest, ATableWithAStageQuestForStageZeroIsRefused) {
    EXPECT_THROW(Table<EventDiaryConfig>(R"({"questTypes": [], "sevenDayQuest": [
        {"dayQuestData": [{"id": "a", "questType": "ClearStage", "requirementValue": 0, "rewardAmount": 200}]},
        {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []}, {"dayQuestData": []},
        {"dayQuestData": []}, {"dayQuestData": []}]})"),
                 DataError);
}

class EventDiaryShippedTest : public BootedGameFixture {};

TEST_F(EventDiaryShippedTest, EveryQuestPaysTwoHundredAndTheDaysHoldSeventyQuests) {
    int quests = 0;
    for (int day = 0; day < EventDiaryConstant::LIMIT_TAB_DAYS; ++day) {
        for (const DayDiaryQuestData* quest : EventDiaryModel::DayQuests(day)) {
            EXPECT_EQ(quest->rewardAmount, 200) << quest->id;
            EXPECT_NE(EventDiaryModel::GetQuestType(quest->questType), nullptr) << quest->id;
            ++quests;
        }
    }
    EXPECT_EQ(quests, 70);
}

// The orange box hands out first copies: their owned effect is booked as they arrive.
TEST_F(EventDiaryShippedTest, TheOrangeBoxPaysFiftyOfEachItemAndBooksTheirOwnedEffect) {
    const Gear* weapon = ConfigLoader::instance().gearConfig->GetWeapon(EventDiaryController::ORANGE_BOX_WEAPON);
    ASSERT_NE(weapon, nullptr);
    ASSERT_FALSE(MainModel::IsEquippableItemCollected(weapon->itemID));
    const double owned = Bonus(StatsSource::Weapon, weapon->impactStats.front());
    EventDiaryController::ShowReward(TypePopupReward::RewardOrangeBoxBonus, 150, 50);
    for (const char* id : {EventDiaryController::ORANGE_BOX_WEAPON, EventDiaryController::ORANGE_BOX_ARMOR,
                           EventDiaryController::ORANGE_BOX_COMPANION}) {
        EXPECT_EQ(MainModel::GetEquippableItemAmount(id), 50) << id;
    }
    EXPECT_NEAR(Bonus(StatsSource::Weapon, weapon->impactStats.front()), owned + weapon->GetOwnedEffectByLevel(0),
                1e-4);
}

}  // namespace
