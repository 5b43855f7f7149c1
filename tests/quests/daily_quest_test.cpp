#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/app/headless.h"
#include "engine/localization/localization.h"
#include "events/diary/event_diary_controller.h"
#include "quests/daily/daily_quest_controller.h"
#include "quests/daily/daily_quest_model.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_model.h"
#include "support/hud_fixture.h"
#include "support/log_capture.h"

namespace {

using enum DailyQuestPropertyType;

constexpr double DAY = 86'400;
constexpr double HOUR = 3'600;

// One quest of each reward kind, all counting kills and reached by one; then two kill quests that share a counter,
// a bonus quest, a bonus quest that counts the claims, and one that is locked until ten main quests are done.
const std::vector<std::pair<std::string, ResourceType>> REWARDS{
    {"Coin", ResourceType::Coin},
    {"Gem", ResourceType::Gem},
    {"BossRushTicket", ResourceType::BossRushTicket},
    {"GoldRushTicket", ResourceType::GoldRushTicket},
    {"VillageRaidTicket", ResourceType::VillageRaidTicket},
    {"BullDemonKingTicket", ResourceType::DwarvenKingTicket},
    {"Tear", ResourceType::Tear},
    {"HeartGem", ResourceType::HeartGem},
    {"Clockwork", ResourceType::Clockwork},
    {"CrystalBall", ResourceType::CrystalBall},
    {"EXPShard", ResourceType::EXPShard},
    {"MineCube", ResourceType::MineCube},
    {"Fork", ResourceType::Fork},
    {"TraitPoint", ResourceType::TraitPoint},
};

std::string ConfigJson(bool everyReward) {
    std::string types, rewards, quests;
    const auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    const auto type = [&](const std::string& id, const char* condition) {
        add(types,
            R"({"id": ")" + id + R"(", "condition": ")" + condition + R"(", "description": ")" + id + R"( {value}"})");
    };
    for (const auto& [name, resource] : REWARDS) {
        add(rewards, R"({"id": ")" + name + R"(", "rewardType": ")" + name + R"("})");
        if (!everyReward) continue;
        type("pays-" + name, "DefeatEnemy");
        add(quests, R"({"questId": "pays-)" + name + R"(", "requirementValue": 1, "rewardId": ")" + name +
                        R"(", "rewardAmount": 7})");
    }
    if (!everyReward) {
        type("kill-50", "DefeatEnemy");
        type("kill-100", "DefeatEnemy");
        type("summon", "Summon");
        type("claims", "CompleteDailyQuest");
        type("locked", "ClearStage");
        quests = R"({"questId": "kill-50", "requirementValue": 50, "rewardId": "Gem", "rewardAmount": 10},
            {"questId": "kill-100", "rewardQuestType": "QuestBonus", "requirementValue": 100, "rewardId": "Gem",
             "rewardAmount": 30},
            {"questId": "summon", "requirementValue": 5, "rewardId": "Tear", "rewardAmount": 3},
            {"questId": "claims", "rewardQuestType": "QuestBonus", "requirementValue": 2, "rewardId": "Coin",
             "rewardAmount": 500},
            {"questId": "locked", "requirementValue": 1, "unlockCondition": "QuestCompleted", "conditionValue": 10,
             "rewardId": "Gem", "rewardAmount": 5})";
    }
    return R"({"questTypes": [)" + types + R"(], "questRewards": [)" + rewards + R"(], "questData": [)" + quests + "]}";
}

class DailyQuestTest : public HudFixture {
protected:
    void Configure() override { DailyQuestModel::Init(Table<DailyQuestConfig>(ConfigJson(m_everyReward))); }

    static int Count(DailyQuestPropertyType kind) { return DailyQuestModel::GetCollectQuest(kind); }
    static bool Claim(const std::string& id) { return DailyQuestController::ClaimQuest(id, {}); }
    static void Defeat(int enemies) { DailyQuestController::UpdateCollectDailyQuest(DefeatEnemy, enemies); }
    // The popup counts each claim as a completed quest, as claims are made in it.
    void OpenPopup(const std::string& more = "") {
        Open(R"(<include layout="screen/modals"/>)" + more);
        GameController::OpenSecondZonePopup(SecondZonePopupType::DailyQuest, false);
        Headless::Run(0.5);
    }

    bool m_everyReward = false;
};

// Shipped data, for the reports that other features make.
class ShippedDailyQuestTest : public HudFixture {};

TEST_F(DailyQuestTest, ProgressIsCountedByActivityUnderTheKeysThatSavedGamesUse) {
    Defeat(57);
    ModuleBridge::UpdateCollectDailyQuest(static_cast<int>(Summon), 11);
    // The counters live under "completed", the claims under "collect".
    EXPECT_EQ(SavedText("daily-quest-completed-quest"), "1:57;8:11");
    EXPECT_EQ(SavedText("daily-quest-collect-quest"), "");

    // Both kill quests read the one counter.
    Defeat(3);
    const DailyQuestData& first = *DailyQuestModel::GetQuestDataDailyQuest("kill-50");
    const DailyQuestData& second = *DailyQuestModel::GetQuestDataDailyQuest("kill-100");
    EXPECT_TRUE(DailyQuestModel::Reached(first));
    EXPECT_FALSE(DailyQuestModel::Reached(second));
    EXPECT_EQ(DailyQuestModel::Progress(second), 60);

    ASSERT_TRUE(Claim("kill-50"));
    EXPECT_EQ(SavedText("daily-quest-collect-quest"), "kill-50");
    // Counting goes on past a claimed quest and past the requirement.
    Defeat(140);
    EXPECT_EQ(Count(DefeatEnemy), 200);
    EXPECT_TRUE(DailyQuestModel::Reached(second));

    // Damaged counters read as nothing and never overflow.
    SetSavedText("daily-quest-completed-quest", "1:2147483647");
    Defeat(5);
    EXPECT_EQ(Count(DefeatEnemy), 2147483647);
    const LogCapture log;
    SetSavedText("daily-quest-completed-quest", "1:x;8");
    EXPECT_EQ(Count(DefeatEnemy), 0);
    EXPECT_EQ(log.Count("daily-quest-completed-quest-unreadable"), 1);
}

// A type that nothing counts, a type named twice and an unlock below zero are the table's to give: the first type
// of a name is the one a quest reads, and it simply never fills.
TEST_F(DailyQuestTest, ATableMayGiveAnUncountedTypeATypeTwiceAndAnyUnlockValue) {
    DailyQuestModel::Init(Table<DailyQuestConfig>(R"({"questTypes": [
        {"id": "idle", "condition": "None"}, {"id": "idle", "condition": "DefeatEnemy"}, {"id": "any", "condition": "All"}],
        "questRewards": [{"id": "Gem", "rewardType": "Gem"}],
        "questData": [{"questId": "idle", "requirementValue": 1, "conditionValue": -3, "rewardId": "Gem",
                       "rewardAmount": 5}]})"));
    const DailyQuestData& quest = *DailyQuestModel::GetQuestDataDailyQuest("idle");
    EXPECT_EQ(DailyQuestModel::GetDailyQuestType("idle")->condition, None);
    EXPECT_TRUE(DailyQuestModel::TakesPart(quest));
    Defeat(4);
    EXPECT_FALSE(DailyQuestModel::Reached(quest));
}

TEST_F(DailyQuestTest, AQuestIsClaimedOnceOnlyWhenReachedAndOpenAndEachClaimCountsAsACompletedQuest) {
    OpenPopup();
    const double gems = MainModel::totalGem();
    EXPECT_FALSE(Claim("kill-50")) << "not reached";
    Defeat(50);
    EXPECT_FALSE(Claim("nothing"));
    ASSERT_TRUE(Claim("kill-50"));
    EXPECT_FALSE(Claim("kill-50")) << "claimed already";
    EXPECT_EQ(MainModel::totalGem(), gems + 10);
    EXPECT_EQ(Count(CompleteDailyQuest), 1);

    // The claims quest advances with every claim of another.
    ModuleBridge::UpdateQuestSummon(SummonType::Gear, 5);
    ASSERT_TRUE(Claim("summon"));
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), 3);
    EXPECT_TRUE(Claim("claims"));
    EXPECT_EQ(Count(CompleteDailyQuest), 3);

    // A locked quest is off today's list until ten main quests are done.
    GameController::StageCompleted();
    const DailyQuestData& locked = *DailyQuestModel::GetQuestDataDailyQuest("locked");
    EXPECT_FALSE(DailyQuestModel::TakesPart(locked));
    QuestModel::totalQuestCompleted.Set(10);
    EXPECT_TRUE(DailyQuestModel::TakesPart(locked));
    // Its row, once listed, still pays when the unlock lapses before the tap, as the current stage can fall back.
    QuestModel::totalQuestCompleted.Set(9);
    EXPECT_TRUE(Claim("locked"));
}

TEST_F(DailyQuestTest, EveryRewardKindIsPaidWhenItsClaimIsBooked) {
    m_everyReward = true;
    Restart();
    Defeat(1);
    for (const auto& [name, resource] : REWARDS) {
        const double held = MainModel::GetResource(resource);
        ASSERT_TRUE(Claim("pays-" + name)) << name;
        EXPECT_EQ(MainModel::GetResource(resource), held + 7) << name;
    }
}

TEST_F(DailyQuestTest, AClaimAndItsRewardReachTheDiskTogether) {
    // As once the stat list has opened in the game.
    MainModel::canSaveCoinAndStatsLevel = true;
    Defeat(50);
    const double gems = MainModel::totalGem();
    Headless::Step();
    // Ended within the frame of the claim: neither the claim nor the gems.
    ASSERT_TRUE(Claim("kill-50"));
    GameFixture::Kill();
    EXPECT_FALSE(DailyQuestModel::IsClaimed("kill-50"));
    EXPECT_EQ(MainModel::totalGem(), gems);
    EXPECT_EQ(Count(DefeatEnemy), 50);

    // Ended after it: both.
    MainModel::canSaveCoinAndStatsLevel = true;
    ASSERT_TRUE(Claim("kill-50"));
    Headless::Step();
    GameFixture::Kill();
    EXPECT_TRUE(DailyQuestModel::IsClaimed("kill-50"));
    EXPECT_EQ(MainModel::totalGem(), gems + 10);
    EXPECT_FALSE(Claim("kill-50"));
}

TEST_F(DailyQuestTest, TheNewUtcDayWipesProgressAndClaims) {
    // Noon on 15 April: a restart later the same day keeps everything.
    Defeat(50);
    ASSERT_TRUE(Claim("kill-50"));
    Restart(11 * HOUR);
    EXPECT_TRUE(DailyQuestModel::IsClaimed("kill-50"));
    EXPECT_EQ(Count(DefeatEnemy), 50);

    // Past midnight UTC.
    Restart(HOUR);
    EXPECT_FALSE(DailyQuestModel::IsClaimed("kill-50"));
    EXPECT_EQ(Count(DefeatEnemy), 0);
    EXPECT_EQ(SavedText("daily-quest-completed-quest"), "");
    EXPECT_EQ(SavedText("daily-quest-collect-quest"), "");
    Defeat(50);
    EXPECT_TRUE(Claim("kill-50")) << "claimable again on the new day";

    // The roll-over while the game runs.
    int renewed = 0;
    const Subscription listening = DailyQuestController::onRenewAllDailyQuestEvent.Subscribe([&] { ++renewed; });
    Clock::Advance(DAY);
    GameController::UpdateDailyLogin();
    EXPECT_EQ(renewed, 1);
    EXPECT_FALSE(DailyQuestModel::IsClaimed("kill-50"));
}

TEST_F(DailyQuestTest, TheHudButtonShowsADotForAClaimAndAVideoMarkForABonusQuest) {
    QuestModel::totalQuestCompleted.Set(20);
    OpenPopup(R"(<include layout="quests/daily-button"/>)");
    ASSERT_TRUE(Shown("open-daily-quests"));
    EXPECT_FALSE(Shown("open-daily-quests/noti"));
    EXPECT_FALSE(Shown("open-daily-quests/noti-ad"));

    // Only the bonus quest is reached: 100 kills make both kill quests ready; claim the normal one.
    Defeat(100);
    EXPECT_TRUE(Shown("open-daily-quests/noti"));
    ASSERT_TRUE(Claim("kill-50"));
    Headless::Step();
    EXPECT_FALSE(Shown("open-daily-quests/noti"));
    EXPECT_TRUE(Shown("open-daily-quests/noti-ad"));

    // Without ads the bonus quest is claimed at once, so it shows the dot from the next count on; the new day's empty
    // list clears the badges at the count after it.
    GameController::BuyRemoveAdForever();
    EXPECT_TRUE(Shown("open-daily-quests/noti-ad"));
    Defeat(1);
    EXPECT_TRUE(Shown("open-daily-quests/noti"));
    EXPECT_FALSE(Shown("open-daily-quests/noti-ad"));
    DailyQuestController::RenewAllDailyQuest();
    EXPECT_TRUE(Shown("open-daily-quests/noti"));
    Defeat(1);
    EXPECT_FALSE(Shown("open-daily-quests/noti"));

    // Outside the campaign the button is hidden.
    GameController::StartMode(PlayMode::BossRush, 0);
    EXPECT_FALSE(Shown("open-daily-quests"));
}

// The badges are reckoned at each count; the button's unlock shows those of the last count as they stand.
TEST_F(DailyQuestTest, TheHudButtonUnlockedShowsTheBadgesOfTheLastCount) {
    QuestModel::totalQuestCompleted.Set(14);
    OpenPopup(R"(<include layout="quests/daily-button"/>)");
    Defeat(100);
    EXPECT_FALSE(Shown("open-daily-quests"));
    DailyQuestController::RenewAllDailyQuest();

    QuestModel::totalQuestCompleted.Set(15);
    GameController::QuestCompleted();
    ASSERT_TRUE(Shown("open-daily-quests"));
    EXPECT_TRUE(Shown("open-daily-quests/noti"));
    Defeat(1);
    EXPECT_FALSE(Shown("open-daily-quests/noti"));
}

TEST_F(DailyQuestTest, ThePopupListsReadyRowsFirstAndBonusRowsNotReachedLast) {
    OpenPopup();
    Defeat(60);
    ModuleBridge::UpdateQuestSummon(SummonType::Skill, 5);
    ASSERT_TRUE(Claim("summon"));
    Headless::Step();

    const auto rows = [] {
        std::vector<std::string> texts;
        for (const auto& row : At("daily-quests/content").children()) {
            texts.push_back(row->FindDescendant("description")->Get<Label>()->plainText());
        }
        return texts;
    };
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"kill-50 (50/50)", "summon (5/5)", "kill-100 (60/100)", "claims (1/2)"}));

    // The bonus row reached, with ads, asks for a video; it moves up at the next ordering.
    Defeat(40);
    Node& bonus = *At("daily-quests/content").children()[2];
    EXPECT_EQ(bonus.FindDescendant("description")->Get<Label>()->plainText(), "kill-100 (100/100)");
    EXPECT_NE(bonus.FindDescendant("claim")->FindDescendant("label")->Get<Label>()->text().find("icon_ads"),
              std::string::npos);

    // A claim that completes the claims quest moves it up at once; claimed rows keep the list's order, however
    // they stood before.
    const Node& first = *At("daily-quests/content").children().front()->FindDescendant("claim");
    Input::Handle({RawInput::Kind::Press, first.worldRect().center()});
    Headless::Run(0.05);
    Release();
    Headless::Step();
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"kill-100 (100/100)", "claims (2/2)", "kill-50 (50/50)", "summon (5/5)"}));
    ASSERT_TRUE(Claim("kill-100"));
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"claims (2/2)", "kill-50 (50/50)", "kill-100 (100/100)", "summon (5/5)"}));
}

// A tapped claim shows its tick and mask at once, and the row keeps its size: the claim plays its sound alone.
TEST_F(DailyQuestTest, AClaimedRowShowsItsTickAtOnceWithoutMoving) {
    Open(R"(<include layout="screen/modals"/>)");
    Defeat(50);
    GameController::OpenSecondZonePopup(SecondZonePopupType::DailyQuest, false);
    Headless::Run(0.5);
    Node& row = *At("daily-quests/content").children().front();
    ASSERT_EQ(row.FindDescendant("description")->Get<Label>()->plainText(), "kill-50 (50/50)");
    const Node& claim = *row.FindDescendant("claim");
    Input::Handle({RawInput::Kind::Press, claim.worldRect().center()});
    Headless::Run(0.05);
    Release();
    Headless::Run(0.1);
    ASSERT_TRUE(row.FindDescendant("tick")->activeInScene());
    EXPECT_EQ(row.FindDescendant("tick")->scale(), Vec2(1));
    EXPECT_EQ(row.scale(), Vec2(1));
}

// "?" on a quest to claim and "!" on one under way, amounts as "X50" at their full size, and the claim button's title
// at 20, or 40 for the video icon, and drawn no smaller than the game's smallest text, in either language.
TEST_F(ShippedDailyQuestTest, RowsMarkTheirStateAndAmountInEitherLanguage) {
    Open(R"(<include layout="screen/modals"/>)");
    DailyQuestController::UpdateCollectDailyQuest(DefeatEnemy, 1000);
    for (const char* locale : {"es", "en"}) {
        Localization::SetLocale(Localization::IndexOf(locale));
        GameController::OpenSecondZonePopup(SecondZonePopupType::DailyQuest, false);
        Headless::Run(0.5);
        int reached = 0;
        std::string seen;
        for (const auto& row : At("daily-quests/content").children()) {
            const bool claimable = row->FindDescendant("done")->active();
            reached += claimable ? 1 : 0;
            EXPECT_EQ(row->FindDescendant("mark")->FindDescendant("text")->Get<Label>()->text(), claimable ? "?" : "!");
            Label& amount = *row->FindDescendant("reward")->FindDescendant("amount")->Get<Label>();
            EXPECT_EQ(amount.text().substr(0, 1), "X");
            // Whole within its frame, "X20000" too.
            EXPECT_EQ(amount.block().fontSize(), 30) << amount.text();
            seen += amount.text() + " ";
            Label& title = *row->FindDescendant("claim")->FindDescendant("label")->Get<Label>();
            const bool video = title.text().find("icon_ads") != std::string::npos;
            EXPECT_EQ(title.fontSize(), video ? 40 : 20) << locale << ": " << title.plainText();
            // Drawn no smaller than the game's smallest text.
            EXPECT_GE(title.block().fontSize() * title.node().scale().y, 28) << locale << ": " << title.plainText();
        }
        EXPECT_GT(reached, 0);
        EXPECT_NE(seen.find("X20000"), std::string::npos) << seen;
        GameController::CloseSecondZonePopup(SecondZonePopupType::DailyQuest, false);
        Headless::Run(0.5);
    }
}

TEST_F(ShippedDailyQuestTest, TheGameReportsEachActivity) {
    const auto count = [](DailyQuestPropertyType kind) { return DailyQuestModel::GetCollectQuest(kind); };
    ModuleBridge::UpdateQuestSummon(SummonType::Talisman, 5);
    ModuleBridge::UpdateQuestSummon(SummonType::Gear, 10);
    EXPECT_EQ(count(Summon), 15);
    // A mode win counts once, whatever it is worth to the main quests.
    QuestBridge::UpdateQuestDungeon(PlayMode::BossRush, 0);
    QuestBridge::UpdateQuestDungeon(PlayMode::GoldRush, 3);
    QuestBridge::UpdateQuestDungeon(PlayMode::VillageRaid, 1);
    EXPECT_EQ(count(BossRush), 1);
    EXPECT_EQ(count(GoldRush), 1);
    GameController::RewardedAdWatched();
    EXPECT_EQ(count(WatchAds), 1);
    GameController::StageCompleted();
    EXPECT_EQ(count(ClearStage), 1);

    // The shipped list holds ten to twelve quests, each a type of its own with a paying reward.
    ASSERT_TRUE(DailyQuestModel::config);
    EXPECT_GE(DailyQuestModel::config->questData.size(), 10u);
    EXPECT_LE(DailyQuestModel::config->questData.size(), 12u);
    for (const DailyQuestData& quest : DailyQuestModel::config->questData) {
        EXPECT_TRUE(DailyQuestController::RewardOf(quest)) << quest.questId;
    }
}

// What a won stage unlocks is settled by the stage event's listeners before the day's lists hear of the stage.
TEST_F(ShippedDailyQuestTest, AWonStageIsAnnouncedBeforeTheDailyQuestsAndTheDiaryCountIt) {
    std::vector<std::string> heard;
    GameController::stageCompleteEvent.Subscribe([&] {
        heard.push_back("stage, cleared so far " + std::to_string(DailyQuestModel::GetCollectQuest(ClearStage)));
    });
    DailyQuestController::onUpdateCollectQuestEvent.Subscribe([&](int) { heard.push_back("daily quests"); });
    EventDiaryController::updateProcessQuestEvent.Subscribe([&](int) { heard.push_back("diary"); });
    GameController::StageCompleted();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage, cleared so far 0", "daily quests", "diary"}));
}

}  // namespace
