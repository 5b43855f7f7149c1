/*
 * Checks the shipped balance tables as data rather than by playing them. Whole columns are loaded
 * as numbers and tested for order, size and gaps; the health that opens each special mode is then
 * set against the campaign's health at the stage where that mode unlocks, found by walking the
 * quest chain.
 */
#include <limits>

#include "core/unlocks.h"
#include "engine/assets/data_node.h"
#include "quests/main/quest_controller.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"

// What any retuning of the curves must leave true.
namespace {

using CampaignContentTest = BootedGameFixture;

std::vector<double> Column(const std::string& table, const char* member, const char* column) {
    const DataNode file = DataNode::Load("tables/" + table + ".json");
    std::vector<double> values;
    // The new element is appended first and filled through the reference that emplace_back
    // returns, so the values keep the order of the rows.
    for (const DataNode& row : file[member].items()) row.Field(column, values.emplace_back());
    return values;
}

// For a quest rule, the last stage that the chain has asked for by then.
int StageAtUnlock(const char* feature) {
    const UnlockRule& rule = Unlocks::Rule(feature);
    // A difficulty rule names its stage directly, so the quest chain need not be walked.
    if (rule.conditionType == UnlockConditionType::Difficulty) return rule.conditionValue;

    int stage = 0;
    // Replays the chain one count at a time: a rule of 3 quests looks at the quests met with 0, 1
    // and 2 completed. A later stage quest replaces an earlier one, and 0 is left if none asks for
    // a stage. The walk overwrites the quest progress and leaves it at the last count tried.
    for (int completed = 0; completed < rule.conditionValue; ++completed) {
        QuestModel::SetQuestCompleted(completed);
        QuestModel::Modify();
        const QuestController& quests = QuestController::instance();
        if (quests.GetCurrentQuestCondition() != QuestPropertyType::LevelComplete) continue;
        stage = quests.GetCurrentQuestRequirement();
    }
    return stage;
}

// A blow reaches the hero in single precision.
TEST_F(CampaignContentTest, AThousandStagesRiseWithinSinglePrecisionAndAllPay) {
    for (const char* column : {"hp", "damage"}) {
        for (const std::vector<double>& values :
             {Column("stage-enemy-stats", "enemyDatas", column), Column("stage-boss-stats", "bossDatas", column)}) {
            ASSERT_GE(values.size(), 1000u);
            // Equal neighbours pass. The order also makes the last value the largest, which the
            // limit below relies on.
            EXPECT_TRUE(std::ranges::is_sorted(values));
            // The special modes multiply these.
            EXPECT_LT(values.back() * 10, std::numeric_limits<float>::max());
        }
    }

    const std::vector<double> starts = Column("stage-coin-rate", "data", "start_stage");
    const std::vector<double> ends = Column("stage-coin-rate", "data", "end_stage");
    EXPECT_EQ(starts.front(), 0);
    // Each range must start right after the one before ends. With the first at 0 and the last
    // ending at the largest int, no stage lacks a rate or has two.
    for (size_t row = 1; row < starts.size(); ++row) ASSERT_EQ(starts[row], ends[row - 1] + 1);
    EXPECT_EQ(ends.back(), std::numeric_limits<int>::max());
}

// The opening health must be between 4% and 100% of the campaign's at the unlocking stage: where a
// campaign foe has 1000, the mode may open with 40 to 1000.
TEST_F(CampaignContentTest, EachModeOpensALittleEasierThanTheCampaignIsThen) {
    const std::vector<double> enemies = Column("stage-enemy-stats", "enemyDatas", "hp");
    const std::vector<double> bosses = Column("stage-boss-stats", "bossDatas", "hp");
    const struct {
        const char* feature;
        double health;
        // Refers to one of the two columns above rather than copying it, so they must outlive this
        // table.
        const std::vector<double>& campaign;
    } modes[] = {
        {"boss-rush", Column("boss-rush", "bossRushDatas", "hp").at(0), bosses},
        {"gold-rush", Column("gold-rush", "goldRushDatas", "hp").at(0), bosses},
        {"village-raid", Column("village-raid", "villageRaidDatas", "monsterHP").at(0), enemies},
        // The king's rows are the bars of one fight, of which a newcomer should break a handful.
        {"dwarven-king", Column("dwarven-king", "dwarvenKingDatas", "bossHP").at(5), bosses},
        {"legion", Column("legion", "legionDatas", "hp").at(0), enemies},
        {"secret-undead-room", Column("secret-undead-room", "secretUndeadRoomDatas", "monsterHp").at(0), enemies},
        {"angry-giant", Column("angry-giant-tin", "angryGiantDatas", "bossHp").at(0), bosses},
    };
    for (const auto& [feature, health, campaign] : modes) {
        // The stage serves as the row index, and a stage past the table's end throws instead of
        // reading beyond it.
        const double share = health / campaign.at(StageAtUnlock(feature));
        EXPECT_LE(share, 1) << feature;
        EXPECT_GE(share, 0.04) << feature;
    }
}

}  // namespace
