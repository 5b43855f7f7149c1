/*
 * Plays the main quest chain headless: kills, summons and upgrades raise counters, a turn-in pays
 * the current quest and moves on, and the saved text is compared as the tests go. QuestTest sets
 * up a small table of six quests, and its tests reach a place in the chain by playing or by
 * setting the count of completed quests. That count is the anchor of the state, as the position in
 * each group can be worked out from it again. The last test walks the shipped tables from the
 * first quest to the end and checks that each quest can be met when it comes up.
 */
#include "core/module_bridge.h"
#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "engine/assets/data_node.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "equipment/main_stats/main_stats.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_controller.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"

namespace {

QuestController& quests() {
    return QuestController::instance();
}

// A view that keeps what it was last told, as "number|description|amount", so that one string
// comparison covers the whole card. The sprite is left out of the text.
struct Card : QuestDisplay {
    std::string text;
    bool complete = false;

    void UpdateQuestInfoView(int number, const std::string& description, int amount, const SpriteName&) override {
        text = fmt::format("{}|{}|{}", number, description, amount);
    }
    void UpdateCompletionStatus(bool value) override { complete = value; }
};

class QuestTest : public GameFixture {
protected:
    void Configure() override {
        // A summon and a won dungeon count for the battle pass's quests as well.
        BattlePassBridge::Init(ShippedTable<BattlePassConfig>("battle-pass-config"));
        // Group "a" is played twice and "b" once, so by completed count the chain is: 0 kill 2, 1
        // gear 5, 2 kill 5, 3 gear 5, 4 hp 2, 5 stage 215. The second kill quest asks for 5
        // because scaleValue 3 is added on the second pass; the gear quest has no scale and asks
        // for 5 both times. Many numbers in the tests below rest on this order.
        QuestBridge::Init(Table<QuestConfig>(R"({
            "collectQuestType": ["EnemyKillCount", "SummonGear"],
            "questTypes": [
                {"id": "kill", "condition": "EnemyKillCount", "description": "Defeat {single}{space}{value}"},
                {"id": "gear", "condition": "SummonGear", "description": "Summon {value}"},
                {"id": "hp", "condition": "EnhanceHp", "description": "HP {value}"},
                {"id": "stage", "condition": "LevelComplete", "description": "Clear {value}"}],
            "questRewards": [
                {"id": "coin", "rewardType": "Coin"}, {"id": "gem", "rewardType": "Gem"},
                {"id": "key", "rewardType": "BullDemonKingTicket"}],
            "questGroups": [
                {"id": "a", "loop": 2, "questData": [
                    {"questId": "kill", "requirementValue": 2, "scaleValue": 3, "rewardId": "coin", "rewardAmount": 10},
                    {"questId": "gear", "requirementValue": 5, "rewardId": "gem", "rewardAmount": 20}]},
                {"id": "b", "questData": [
                    {"questId": "hp", "requirementValue": 2, "rewardId": "key", "rewardAmount": 1},
                    {"questId": "stage", "requirementValue": 215, "rewardId": "gem", "rewardAmount": 1}]}]
        })"));
    }

    // The bridge is told of one kill per call, so the count is played out call by call; zero or
    // less does nothing.
    static void Kill(int count) {
        while (count-- > 0) QuestBridge::UpdateQuestKillEnemy();
    }
    // Moves the chain to the quest that follows the given number of completed ones, without paying
    // for those skipped: JumpTo(4) passes both rounds of group "a" and lands on the hp quest.
    static void JumpTo(int completed) {
        QuestModel::SetQuestCompleted(completed);
        QuestModel::Modify();
    }
};

// The end of a wave shuts the save gate until the wave's last coin lands; a quest turned in meanwhile is on the device
// with its frame all the same.
TEST_F(QuestTest, ATurnInIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    MainModel::canSaveCoinAndStatsLevel = true;
    Kill(2);
    Headless::Step();
    // The gate is shut only after the kills and a frame with it open, so the turn-in is the one
    // step that runs while it is shut.
    MainModel::canSaveCoinAndStatsLevel = false;
    quests().TryTurnInQuest();
    Headless::Step();
    // The base class must be named: Kill(int) of QuestTest hides the Kill of GameFixture that
    // takes no count.
    GameFixture::Kill();
    EXPECT_EQ(MainModel::totalCoin(), 10);
    EXPECT_EQ(ModuleBridge::GetTotalQuestCompleted(), 1);
}

TEST_F(QuestTest, TheChainPaysEachQuestOnceAndGrowsWithEachPass) {
    Kill(3);
    quests().TryTurnInQuest();
    // The second turn-in meets the gear quest, which has no summons yet, so the coins stay at 10
    // and no gem is paid.
    quests().TryTurnInQuest();
    EXPECT_EQ(MainModel::totalCoin(), 10);
    EXPECT_EQ(MainModel::totalGem(), 0);

    // Summons are counted by type: nine of Skill do nothing for a quest that asks for Gear.
    ModuleBridge::UpdateQuestSummon(SummonType::Skill, 9);
    EXPECT_FALSE(quests().IsCurrentQuestComplete());
    ModuleBridge::UpdateQuestSummon(SummonType::Gear, 5);
    quests().TryTurnInQuest();

    Restart();
    Kill(4);
    // The three kills made for the first quest do not carry over, or four more would already have
    // passed the 5 asked here.
    EXPECT_EQ(quests().GetCurrentQuestDescription(), "Defeat 5\n(4/5)");
    Kill(1);
    quests().TryTurnInQuest();
    // Two turn-ins in a row both pay: the gear counter still holds its 5 from the first pass and
    // the requirement has not grown. That makes 20 + 20 = 40 gems.
    quests().TryTurnInQuest();
    EXPECT_EQ(MainModel::totalGem(), 40);
    EXPECT_EQ(ModuleBridge::GetTotalQuestCompleted(), 4);
    // The fields are the group, the position in it, the passes done and whether it is finished:
    // "a" is back at position 0 after 2 passes and is closed.
    EXPECT_EQ(SavedText("quest-groups"), "a,0,2,1");
    EXPECT_EQ(SavedText("quest-summons"), "1,9;0,5");
}

TEST_F(QuestTest, TheCardFollowsTheHubToTheEndOfTheChain) {
    JumpTo(4);
    Card& card = Scene::root().CreateChild("card").Add<Card>();
    quests().SetQuestUI(&card);
    // The card counts from one, so four completed quests show number 5.
    EXPECT_EQ(card.text, "5|HP 2|1");
    EXPECT_FALSE(card.complete);

    // One upgrade is enough for a requirement of 2.
    GameController::UpgradeMainStats(PlayerStats::HP);
    EXPECT_TRUE(card.complete);
    std::vector<ResourceType> flown;
    GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType resource, auto&&...) { flown.push_back(resource); });
    quests().TryTurnInQuest();
    EXPECT_EQ(MainModel::GetResource(ResourceType::DwarvenKingTicket), 1);
    // The table's reward type BullDemonKingTicket is paid out as the resource DwarvenKingTicket,
    // and it is announced once.
    EXPECT_EQ(flown, std::vector{ResourceType::DwarvenKingTicket});
    // A stage requirement is written in the game's stage form, so 215 reads "2-6" on the card.
    EXPECT_TRUE(card.text.ends_with("2-6|1")) << card.text;

    MainModel::currentStage.Set(215);
    // Standing on stage 215 does not finish the quest yet; it counts as done once waitBossWave is
    // set as well.
    EXPECT_FALSE(quests().IsCurrentQuestComplete());
    MainModel::waitBossWave.Set(true);
    quests().TryTurnInQuest();
    quests().TryTurnInQuest();
    // After the last quest the number stays at 6 instead of going on to 7, and the amount is 0.
    // The second turn-in changes nothing.
    EXPECT_EQ(card.text, "6|No more quest|0");
}

TEST_F(QuestTest, AnUnfinishedQuestLeadsToItsScreen) {
    std::string led;
    GameController::fakePopupClickEvent.Subscribe([&](PopupType popup, const PopupData&) { led += NameOf(popup); });
    GameController::onSnapElementEnhanceEvent.Subscribe([&](int row, bool) { led += std::to_string(row); });
    // The kill quest leads nowhere, the gear quest opens the Summon popup and the hp quest snaps
    // to row 1.
    for (auto [completed, expected] : {std::pair{0, ""}, {1, "Summon"}, {4, "1"}}) {
        JumpTo(completed);
        // Cleared after the jump, so that only what the turn-in raises is compared.
        led.clear();
        quests().TryTurnInQuest();
        EXPECT_EQ(led, expected);
    }
}

TEST_F(QuestTest, ANewVersionOrLostStatesKeepTheQuestNumber) {
    // A foreign version makes the restart rebuild the groups from the count. With 3 done, "a" has
    // one full pass of two and stands at position 1; with 5, "a" is closed and "b" is at position
    // 1; 99 is past the end and closes both.
    for (auto [total, expected] : {std::pair{0, ""}, {3, "a,1,1,0"}, {5, "a,0,2,1;b,1,0,0"}, {99, "a,0,2,1;b,0,1,1"}}) {
        QuestModel::SetQuestCompleted(total);
        QuestModel::questVersion.Set("older");
        Restart();
        EXPECT_EQ(SavedText("quest-groups"), expected);
    }

    QuestModel::SetQuestCompleted(3);
    // The first text gives "a" twice and the later entry wins, at position 0. Position 7 does not
    // exist in a group of two and "garbled" has no fields, so both fall back to the count: 3
    // completed is one pass and position 1.
    for (auto [saved, expected] : {std::pair{"a,1,0,0;a,0,1,0", 0}, {"a,7,0,0", 1}, {"garbled", 1}}) {
        SetSavedText("quest-groups", saved);
        Restart();
        EXPECT_EQ(QuestModel::GetQuestGroups("a"), (QuestGroupState{expected, 1, false})) << saved;
    }

    // Of a counter given twice the first entry counts, where a group given twice keeps its later one.
    SetSavedText("quest-summons", "0,5;0,9");
    Restart();
    EXPECT_EQ(QuestModel::GetQuestSummon(SummonType::Gear), 5);
}

// A damaged save's count of quests done below nothing starts from none: the quest card would read "Quest -6", and the
// tutorial steps that wait on a count would wait through numbers that play never reaches.
TEST_F(QuestTest, ADamagedCountBelowNothingStartsFromNone) {
    // The second value is the smallest 32-bit int, which cannot be negated without overflow.
    for (const char* damaged : {"-7", "-2147483648"}) {
        SetSavedText(QuestModel::totalQuestCompleted.key(), damaged);
        Restart();
        EXPECT_EQ(QuestModel::totalQuestCompleted(), 0) << damaged;
        EXPECT_EQ(SavedText("quest-groups"), "") << damaged;
    }
}

// A quest kind may have no condition: it loads, and its progress reads -1.
TEST_F(QuestTest, AKindWithoutAConditionLoadsAndCountsNothing) {
    EXPECT_NO_THROW(DataNode::Parse(R"({"id": "idle", "condition": "None"})").As<QuestType>());
    EXPECT_EQ(QuestBridge::GetQuestPropertyInfo(QuestPropertyType::None), -1);
}

TEST_F(QuestTest, ARemoteOverrideHoldsForItsOwnQuestOnly) {
    RemoteConfig::questRemoteConfig.data = {
        {.questIndex = 0, .rewardType = 2, .rewardAmount = 99, .questProperty = 16},
        {.questIndex = 1, .rewardType = 7, .rewardAmount = 99, .requirementValue = 1},
    };
    // Under the first override two gear summons finish a quest whose table row asks for kills, and
    // it pays 99 gems instead of 10 coins.
    ModuleBridge::UpdateQuestSummon(SummonType::Gear, 2);
    quests().TryTurnInQuest();
    EXPECT_EQ(MainModel::totalGem(), 99);

    // The second override names a reward that the table lacks.
    EXPECT_EQ(quests().GetCurrentQuestRequirement(), 5);
    EXPECT_EQ(quests().GetCurrentQuest()->rewardAmount, 20);

    // Quest 2 comes from the same table row as quest 0, on the second pass. An override goes by
    // the place in the chain, so the row itself must be unchanged.
    JumpTo(2);
    EXPECT_EQ(quests().GetCurrentQuestCondition(), QuestPropertyType::EnemyKillCount);
    EXPECT_EQ(quests().GetCurrentQuest()->rewardId, "coin");
}

using QuestContentTest = BootedGameFixture;

// One quest that cannot be finished would lock everything behind it for good.
TEST_F(QuestContentTest, EveryShippedQuestCanBeFinishedWhenItComesUp) {
    using enum QuestPropertyType;
    const OrderedMap<QuestPropertyType, const char*> banners{
        {SummonGear, "summon-gear"}, {SummonSkill, "summon-skill"}, {SummonCompanion, "summon-companion"}};
    const int stageCount = static_cast<int>(DataNode::Load("tables/stage-boss-stats.json")["bossDatas"].items().size());

    OrderedMap<QuestPropertyType, int> summoned;
    // Holds the gems of the quest directly before and no others, so a summon quest must be
    // affordable from that one payment, even for a player who has spent all the rest.
    int gemsJustPaid = 0;
    // The walk ends when there is no current quest. It advances only through SetQuestCompleted at
    // the bottom, so without that call it would not end.
    for (int completed = 0; const auto quest = quests().GetCurrentQuest(); ++completed) {
        SCOPED_TRACE(completed);
        const QuestPropertyType condition = quests().GetCurrentQuestCondition();
        const int needed = quests().GetCurrentQuestRequirement();
        if (const auto stat = QuestBridge::GetEnhancedStat(condition)) {
            // Each level asked for must exist in the stat's value table. An ASSERT leaves the test
            // at the first failure, and the trace gives the quest's number.
            ASSERT_LE(
                needed,
                std::ssize(ConfigLoader::instance().mainStatsConfig->GetStatsConfigByType(*stat).statsConfig.values));
        } else if (banners.contains(condition)) {
            ASSERT_TRUE(Unlocks::IsUnlocked(banners.at(condition)));
            // Requirements are running totals, so only the difference has to be paid for, at 500
            // gems per 11 summons: going from 22 to 44 needs 22 * 500 / 11 = 1000. The first quest
            // of each banner needs 1500 before it.
            ASSERT_GE(gemsJustPaid, summoned.contains(condition) ? (needed - summoned[condition]) * 500 / 11 : 1500);
            summoned[condition] = needed;
        } else if (condition != EnemyKillCount) {
            ASSERT_EQ(condition, LevelComplete);
            // The last stage a quest may ask for lies below the end of the table: with 100 stages
            // the highest allowed is 98.
            ASSERT_LT(needed, stageCount - 1);
        }
        gemsJustPaid =
            quests().GetCurrentQuestRewardData()->rewardType == QuestRewardType::Gem ? quest->rewardAmount : 0;
        QuestModel::SetQuestCompleted(completed + 1);
        QuestModel::Modify();
    }
    // Shows that the walk really went through a long chain; an empty one would pass all the checks
    // above.
    EXPECT_GT(QuestModel::totalQuestCompleted(), 1000);
}

}  // namespace
