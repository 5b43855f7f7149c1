#include <functional>

#include "castle/alchemy/alchemy_config.h"
#include "castle/astrology/astrology_config.h"
#include "castle/cards/card_config.h"
#include "castle/looting/loot_config.h"
#include "castle/treasures/treasure_config.h"
#include "core/unlocks.h"
#include "equipment/toys/toy_config.h"
#include "modes/angry_giant/angry_giant_data_config.h"
#include "rewards/vip_sweep/vip_sweep_config.h"
#include "support/game_fixture.h"

namespace {

class UnlockFieldsTest : public BootedGameFixture {
protected:
    template <class Config>
    static UnlockRule RuleOf(std::string_view table) {
        return ShippedTable<Config>(table).unlock;
    }
    template <class Config>
    static UnlockRule FlatRuleOf(std::string_view table) {
        const Config& config = ShippedTable<Config>(table);
        return {config.conditionType, config.conditionValue};
    }
};

// The features' own tables open them where the game has always opened them.
TEST_F(UnlockFieldsTest, EachTableOpensItsFeatureAtTheSameRule) {
    using enum UnlockConditionType;
    const struct {
        const char* table;
        std::function<UnlockRule()> rule;
        UnlockConditionType type;
        int value;
    } cases[] = {
        {"alchemy-config", [] { return RuleOf<AlchemyConfig>("alchemy-config"); }, Difficulty, 85},
        {"treasure-config", [] { return RuleOf<TreasureConfig>("treasure-config"); }, Difficulty, 70},
        {"astrology-config", [] { return RuleOf<AstrologyConfig>("astrology-config"); }, Difficulty, 130},
        {"card-config", [] { return RuleOf<CardConfig>("card-config"); }, QuestCompleted, 55},
        {"loot-config", [] { return RuleOf<LootConfig>("loot-config"); }, Difficulty, 70},
        {"angry-giant-data-config", [] { return RuleOf<AngryGiantDataConfig>("angry-giant-data-config"); }, Difficulty,
         75},
        {"toy-config", [] { return FlatRuleOf<ToyConfig>("toy-config"); }, Difficulty, 180},
        {"vip-sweep-config", [] { return FlatRuleOf<VipSweepConfig>("vip-sweep-config"); }, QuestCompleted, 48},
    };
    for (const auto& [table, rule, type, value] : cases) {
        EXPECT_EQ(rule(), (UnlockRule{type, value})) << table;
    }
}

TEST_F(UnlockFieldsTest, ARuleOfUnknownTypeOrWithoutItsThresholdIsRefused) {
    const char* rows[] = {
        R"({"conditionType": "Sometimes", "conditionValue": 3})",
        R"({"conditionType": 2, "conditionValue": 3})",
        R"({"conditionType": "QuestCompleted"})",
        R"({"conditionValue": 3})",
    };
    for (const char* row : rows) {
        UnlockRule rule;
        EXPECT_THROW(rule.ReadFields(DataNode::Parse(row), "conditionType", "conditionValue", true), DataError) << row;
    }
    UnlockRule kept{UnlockConditionType::QuestCompleted, 4};
    kept.ReadFields(DataNode::Parse("{}"), "conditionType", "conditionValue", true);
    EXPECT_EQ(kept, (UnlockRule{UnlockConditionType::QuestCompleted, 4}));
    EXPECT_THROW(kept.ReadFields(DataNode::Parse("{}"), "conditionType", "conditionValue", false), DataError);
}

}  // namespace
