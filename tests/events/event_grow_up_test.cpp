#include "castle/cards/castle_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/grow_up/event_grow_up_model.h"
#include "rewards/reward_grant.h"
#include "support/game_fixture.h"

namespace {

using Kind = EventGrowUpQuestPropertyType;

// Flips, the hero's level, flips again, research: two quests of one kind share a counter.
constexpr const char* CHAIN = R"({
  "characterIdTarget": "character-1",
  "questTypes": [{"questType": "FlipCard", "localeQuestDesKey": "EVENT_GROW_UP_QUEST_FLIP_CARD"}],
  "rewardTypes": [{"rewardType": "Bomb", "icon": "resources/card-bomb-ticket"}],
  "questDatas": [
    {"questType": "FlipCard", "requirementValue": 10, "rewardType": "Bomb", "rewardAmount": 2},
    {"questType": "ReachTargetHeroLevel", "requirementValue": 5, "rewardType": "EXPShard", "rewardAmount": 300},
    {"questType": "FlipCard", "requirementValue": 25, "rewardType": "OreCube", "rewardAmount": 40},
    {"questType": "ResearchComplete", "requirementValue": 2, "rewardType": "Drill", "rewardAmount": 1}]})";

class EventGrowUpTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    void Configure() override { EventGrowUpModel::Init(Table<EventGrowUpConfig>(CHAIN)); }

    static void Start() { EventGrowUpModel::UpdateEventStatus(EventStatus::Valid); }
    // A tap on the claim of the current quest's row (the last row once the chain is passed), as if it could be
    // tapped; true when it moved the chain on.
    static bool Claim() {
        const Node* popup = Scene::root().FindDescendant("event-grow-up");
        if (!popup || !popup->activeInScene()) {
            if (!Scene::root().FindDescendant("modals")) Layouts::Instantiate("screen/modals", Scene::root());
            GameController::OpenSecondZonePopup(SecondZonePopupType::EventGrowUp, false);
            Headless::Run(0.05);
            popup = Scene::root().FindDescendant("event-grow-up");
        }
        const auto& rows = popup->FindDescendant("content")->children();
        const int before = EventGrowUpModel::indexQuestCurrent();
        rows.at(std::min<size_t>(before, rows.size() - 1))->FindDescendant("claim")->Get<Button>()->Click();
        return EventGrowUpModel::indexQuestCurrent() != before;
    }
};

TEST_F(EventGrowUpTest, TheFirstRunSeedsEachKindWhereThePlayerStandsWhateverTheStatus) {
    SetSavedText(EventGrowUpConstant::PROGRESS_QUESTS, "");
    SetSavedText("character-levels", "character-1:5;character-2:9");
    // Levels 2 and 0 researched, one node untouched: four research levels completed.
    SetSavedText("research-levels", "root:2;left:0;right:-1");
    Restart();
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::InValid);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::FlipCard), 0);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::ReachTargetHeroLevel), 5);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::ResearchComplete), 4);
    // A seeded map is left alone by later starts.
    SetSavedText("character-levels", "character-1:7");
    Restart();
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::ReachTargetHeroLevel), 5);
}

TEST_F(EventGrowUpTest, ProgressBeforeTheUnlockIsDroppedAndFlipsAddUpAcrossQuestsOfTheirKind) {
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 8);
    EventGrowUpController::UpdateProgressQuest(Kind::ReachTargetHeroLevel, 9);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::FlipCard), 0);
    EXPECT_FALSE(EventGrowUpModel::CheckNoti());

    Start();
    int notices = 0;
    auto listen = EventGrowUpController::showNotiEvent.Subscribe([&notices] { ++notices; });
    // A later quest reached is no claim: only the current one counts.
    EventGrowUpController::UpdateProgressQuest(Kind::ReachTargetHeroLevel, 6);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(EventGrowUpModel::CheckNoti());
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 6);
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 6);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::FlipCard), 12);
    EXPECT_TRUE(EventGrowUpModel::CheckNoti());
    // The research count is stored as it stands, not added.
    EventGrowUpController::UpdateProgressQuest(Kind::ResearchComplete, 1);
    EventGrowUpController::UpdateProgressQuest(Kind::ResearchComplete, 1);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::ResearchComplete), 1);
}

TEST_F(EventGrowUpTest, QuestsAreClaimedInOrderEachPaidOnceAndTheLastClaimEndsTheChain) {
    Start();
    EXPECT_FALSE(Claim());
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 30);
    const int bombs = CastleModel::GetCardTicket(FlipCardMode::Bomb);
    ASSERT_TRUE(Claim());
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Bomb), bombs + 2);
    EXPECT_EQ(EventGrowUpModel::indexQuestCurrent(), 1);
    // The hero's level is not reached: nothing to claim, nothing paid.
    EXPECT_FALSE(Claim());
    EXPECT_EQ(EventGrowUpModel::indexQuestCurrent(), 1);

    const double shards = MainModel::GetResource(ResourceType::EXPShard);
    EventGrowUpController::UpdateProgressQuest(Kind::ReachTargetHeroLevel, 5);
    ASSERT_TRUE(Claim());
    // The reward and the step forward are kept together.
    Restart();
    EXPECT_EQ(MainModel::GetResource(ResourceType::EXPShard), shards + 300);
    EXPECT_EQ(EventGrowUpModel::indexQuestCurrent(), 2);
    // The flips of the first quest still count for the second one of their kind.
    EXPECT_TRUE(EventGrowUpModel::CheckNoti());
    ASSERT_TRUE(Claim());

    EventGrowUpController::UpdateProgressQuest(Kind::ResearchComplete, 2);
    ASSERT_TRUE(Claim());
    EXPECT_EQ(EventGrowUpModel::eventStatus(), EventStatus::Done);
    EXPECT_FALSE(EventGrowUpModel::CheckNoti());
    EXPECT_FALSE(Claim());
    // A finished chain counts nothing more.
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 5);
    EXPECT_EQ(EventGrowUpModel::GetProgressQuest(Kind::FlipCard), 30);
}

TEST_F(EventGrowUpTest, ADamagedCurrentQuestReadsWithinTheChain) {
    Start();
    SetSavedText(EventGrowUpConstant::CURRENT_QUEST, "-7");
    EXPECT_EQ(EventGrowUpModel::indexQuestCurrent(), 0);
    EventGrowUpController::UpdateProgressQuest(Kind::FlipCard, 10);
    EXPECT_TRUE(EventGrowUpModel::CheckNoti());
    SetSavedText(EventGrowUpConstant::CURRENT_QUEST, "2147483647");
    EXPECT_EQ(EventGrowUpModel::indexQuestCurrent(), 4);
    EXPECT_FALSE(Claim());
}

TEST_F(EventGrowUpTest, TheNewMarkShowsWhileRunningUntilTheChainIsEntered) {
    EXPECT_FALSE(EventGrowUpModel::ShowHintNewEvent());
    Start();
    EXPECT_TRUE(EventGrowUpModel::ShowHintNewEvent());
    EventGrowUpModel::DoneShowHintNewEvent();
    EXPECT_FALSE(EventGrowUpModel::ShowHintNewEvent());
}

// The frame round the current quest fades up to full, then out, and back the same way: from its own full colour it
// first holds for a while.
TEST_F(EventGrowUpTest, TheCurrentQuestsFrameFadesUpThenOutAndBack) {
    Start();
    Layouts::Instantiate("screen/modals", Scene::root());
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventGrowUp, false);
    Headless::Run(0.05);
    const Node* frame = Scene::root().FindDescendant("event-grow-up")->FindDescendant("frame");
    ASSERT_TRUE(frame && frame->active());
    const Image& image = *frame->Get<Image>();
    const struct {
        double at;
        float alpha;
    } samples[] = {{0.4, 1}, {1.45, 0}, {2.6, 1}, {3.4, 1}};
    double time = 0.05;
    for (const auto& [at, alpha] : samples) {
        Headless::Run(at - time);
        time = at;
        EXPECT_NEAR(image.alpha(), alpha, 0.15) << "at " << at << " s";
    }
}

TEST(EventGrowUpConfigTest, AQuestWithANegativeCountIsRefusedAndOneOfNoKindLoads) {
    const auto read = [](const char* quest) {
        EventGrowUpConfig config;
        config.Read(DataNode::Parse(fmt::format(
            R"({{"characterIdTarget": "character-1", "questTypes": [], "rewardTypes": [], "questDatas": [{}]}})",
            quest)));
    };
    EXPECT_NO_THROW(
        read(R"({"questType": "FlipCard", "requirementValue": 1, "rewardType": "Card", "rewardAmount": 1})"));
    // A quest may ask for nothing, met at once, and pay nothing.
    EXPECT_NO_THROW(
        read(R"({"questType": "FlipCard", "requirementValue": 0, "rewardType": "Card", "rewardAmount": 0})"));
    EXPECT_ANY_THROW(
        read(R"({"questType": "FlipCard", "requirementValue": -1, "rewardType": "Card", "rewardAmount": 1})"));
    EXPECT_NO_THROW(read(R"({"questType": "None", "requirementValue": 3, "rewardType": "Card", "rewardAmount": 1})"));
    EXPECT_NO_THROW(read(R"({"questType": "All", "requirementValue": 0, "rewardType": "Card", "rewardAmount": 1})"));
    EXPECT_ANY_THROW(
        read(R"({"questType": "FlipCard", "requirementValue": 3, "rewardType": "Card", "rewardAmount": -1})"));
}

}  // namespace

// Each paying reward shows its resource's description where it was tapped; None, or a kind the table lacks, shows
// nothing.
TEST(EventGrowUpDescriptionTest, EachPayingRewardShowsItsResourcesDescription) {
    std::vector<DescriptionType> shown;
    const auto listen =
        GameController::showDescriptionEvent.Subscribe([&shown](DescriptionType type, Vec2) { shown.push_back(type); });
    for (int kind = -1; kind <= 6; ++kind)
        EventGrowUpModel::ShowRewardDescription(static_cast<EventGorwUpRewardPropertyType>(kind), {});
    EXPECT_EQ(shown,
              (std::vector{DescriptionType::EXPShard, DescriptionType::MineCube, DescriptionType::CardPickaxeTicket,
                           DescriptionType::CardBombTicket, DescriptionType::CardDrillTicket}));
}
