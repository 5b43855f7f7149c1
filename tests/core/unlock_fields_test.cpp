/*
 * Pins the unlock rules that the shipped config tables yield and checks how a rule is read from
 * JSON. The tables spell a rule in different ways, some as a ready UnlockRule member and others as
 * a separate condition type and threshold, so small helpers first bring them to one UnlockRule
 * shape. One table-driven test then compares each gathered rule with a literal type and number.
 * The other test feeds hand-written JSON straight to UnlockRule::ReadFields and needs no table for
 * its input.
 */
#include "castle/alchemy/alchemy_config.h"
#include "castle/astrology/astrology_config.h"
#include "castle/cards/card_config.h"
#include "castle/looting/loot_config.h"
#include "castle/treasures/treasure_config.h"
#include "companions/companion_config.h"
#include "core/unlocks.h"
#include "equipment/items/skill_config.h"
#include "equipment/toys/toy_config.h"
#include "events/event_shop/event_shop_config.h"
#include "modes/angry_giant/angry_giant_data_config.h"
#include "modes/core/play_mode_loader.h"
#include "rewards/diamond_membership/shop_premium_config.h"
#include "rewards/vip_sweep/vip_sweep_config.h"
#include "store/summon/summon_config.h"
#include "support/game_fixture.h"

namespace {

class UnlockFieldsTest : public BootedGameFixture {
protected:
    // Serves the configs that keep their rule as two plain members, such as the card, toy, VIP
    // sweep and premium shop tables. A config fits as long as it has members with these two names;
    // one that holds an UnlockRule is read directly in the cases instead.
    template <class Config>
    static UnlockRule FlatRuleOf(const Config& config) {
        return {config.conditionType, config.conditionValue};
    }
    // Premium shop rows name the same pair differently, so the template above cannot read them.
    static UnlockRule RowRuleOf(const AShopPremiumItem& row) { return {row.unlockType, row.unlockConditionValue}; }
};

// The features' own tables open them where the game has always opened them.
TEST_F(UnlockFieldsTest, EachTableOpensItsFeatureAtTheSameRule) {
    const auto& summons = ShippedTable<SummonConfig>("summon-config");
    // Turns a banner into a rule. The pointer from the lookup is used at once, so a type passed
    // here must have a banner in the table.
    const auto summon = [&](SummonType type) {
        const SummonRateConfig* banner = summons.GetSummonRateConfig(type);
        return UnlockRule{banner->unlockConditionType, banner->unlockConditionValue};
    };
    const auto& modes = ShippedTable<PlayModeLoader>("play-mode-loader");
    // Returns a copy of the rule, since a lambda with a deduced return type drops the reference.
    // The mode asked for must be present in the loader.
    const auto mode = [&](PlayMode playMode) { return modes.GetModeConfig(playMode)->unlock; };
    // Kept in a local because it supplies several rules: its own, a second pair for mythic gear,
    // and one for each row checked.
    const auto& premium = ShippedTable<ShopPremiumConfig>("shop-premium-config");
    const auto& eventShop = ShippedTable<EventShopConfig>("event-shop-config");
    const auto& eventTabs = eventShop.eventShopTabContainers;
    const auto& skills = ShippedTable<SkillConfig>("skill-config");
    const auto skillSlot = [&](int slot) {
        const SlotUnlockConfig& rule = skills.GetSkillSlotUnlockConfig(slot);
        // In a slot's config the threshold is the member called unlockCondition, while the type is
        // still conditionType. Companion slots below share this struct.
        return UnlockRule{rule.conditionType, rule.unlockCondition};
    };
    const auto& companions = ShippedTable<CompanionConfig>("companion-config");
    const auto companionSlot = [&](int slot) {
        const SlotUnlockConfig& rule = companions.GetCompanionSlotUnlockConfig(slot);
        return UnlockRule{rule.conditionType, rule.unlockCondition};
    };

    using enum UnlockConditionType;
    // The rules are all read while this array is built, so a lookup that throws ends the test
    // before the first comparison.
    const struct {
        // Only a label for the failure message, which is why it can carry a suffix such as a slot
        // or a row; the table itself is loaded by the name given to ShippedTable.
        const char* table;
        UnlockRule rule;
        // The expected type and threshold are literals, so a deliberate change to a shipped unlock
        // has to be made here too.
        UnlockConditionType type;
        int value;
    } cases[] = {
        {"alchemy-config", ShippedTable<AlchemyConfig>("alchemy-config").unlock, Difficulty, 85},
        {"treasure-config", ShippedTable<TreasureConfig>("treasure-config").unlock, Difficulty, 70},
        {"astrology-config", ShippedTable<AstrologyConfig>("astrology-config").unlock, Difficulty, 130},
        {"card-config", FlatRuleOf(ShippedTable<CardConfig>("card-config")), QuestCompleted, 55},
        {"loot-config", ShippedTable<LootConfig>("loot-config").unlock, Difficulty, 70},
        {"angry-giant-data-config", ShippedTable<AngryGiantDataConfig>("angry-giant-data-config").unlock, Difficulty,
         75},
        {"toy-config", FlatRuleOf(ShippedTable<ToyConfig>("toy-config")), Difficulty, 180},
        {"vip-sweep-config", FlatRuleOf(ShippedTable<VipSweepConfig>("vip-sweep-config")), QuestCompleted, 48},
        {"summon-config Gear", summon(SummonType::Gear), QuestCompleted, 8},
        {"summon-config Skill", summon(SummonType::Skill), QuestCompleted, 24},
        {"summon-config Companion", summon(SummonType::Companion), QuestCompleted, 35},
        {"summon-config Talisman", summon(SummonType::Talisman), Difficulty, 110},
        {"summon-config Toy", summon(SummonType::Toy), Difficulty, 180},
        {"play-mode-loader BossRush", mode(PlayMode::BossRush), QuestCompleted, 28},
        {"play-mode-loader GoldRush", mode(PlayMode::GoldRush), QuestCompleted, 32},
        {"play-mode-loader VillageRaid", mode(PlayMode::VillageRaid), QuestCompleted, 40},
        {"play-mode-loader DwarvenKing", mode(PlayMode::DwarvenKing), QuestCompleted, 44},
        {"play-mode-loader Legion", mode(PlayMode::Legion), QuestCompleted, 47},
        {"play-mode-loader SecretUndeadRoom", mode(PlayMode::SecretUndeadRoom), QuestCompleted, 50},
        {"play-mode-loader AngryGiantNewbie", mode(PlayMode::AngryGiantNewbie), Difficulty, 75},
        {"shop-premium-config", FlatRuleOf(premium), QuestCompleted, 46},
        {"shop-premium-config mythic gear",
         {premium.gearMythicUnlockType, premium.gearMythicUnlockConditionValue},
         Difficulty,
         500},
        {"shop-premium-config special 0", RowRuleOf(premium.shopPremiumSpecialItems.at(0)), QuestCompleted, 0},
        {"shop-premium-config special 1", RowRuleOf(premium.shopPremiumSpecialItems.at(1)), Difficulty, 180},
        {"shop-premium-config special 2", RowRuleOf(premium.shopPremiumSpecialItems.at(2)), Difficulty, 180},
        {"shop-premium-config row 0", RowRuleOf(premium.shopPremiumItems.at(0)), QuestCompleted, 0},
        {"shop-premium-config row 3", RowRuleOf(premium.shopPremiumItems.at(3)), QuestCompleted, 0},
        {"shop-premium-config row 4", RowRuleOf(premium.shopPremiumItems.at(4)), QuestCompleted, 55},
        {"shop-premium-config row 5", RowRuleOf(premium.shopPremiumItems.at(5)), QuestCompleted, 55},
        {"shop-premium-config row 6", RowRuleOf(premium.shopPremiumItems.at(6)), Difficulty, 349},
        {"shop-premium-config row 7", RowRuleOf(premium.shopPremiumItems.at(7)), Difficulty, 349},
        {"event-shop-config", eventShop.unlock, QuestCompleted, 54},
        {"event-shop-config tab 0", eventTabs.at(0).unlock, Difficulty, 0},
        {"event-shop-config tab 0 slot 5", eventTabs.at(0).eventShopItems.at(5).unlock, Difficulty, 60},
        {"event-shop-config tab 1", eventTabs.at(1).unlock, QuestCompleted, 60},
        {"event-shop-config tab 2", eventTabs.at(2).unlock, QuestCompleted, 80},
        {"event-shop-config tab 3", eventTabs.at(3).unlock, QuestCompleted, 100},
        {"event-shop-config tab 3 slot 0", eventTabs.at(3).eventShopItems.at(0).unlock, Difficulty, 0},
        {"event-shop-config tab 3 slot 5", eventTabs.at(3).eventShopItems.at(5).unlock, Difficulty, 300},
        {"skill-config slot 0", skillSlot(0), QuestCompleted, 24},
        {"skill-config slot 1", skillSlot(1), Difficulty, 12},
        {"skill-config slot 2", skillSlot(2), QuestCompleted, 45},
        {"skill-config slot 3", skillSlot(3), QuestCompleted, 53},
        {"skill-config slot 4", skillSlot(4), QuestCompleted, 88},
        {"skill-config slot 5", skillSlot(5), QuestCompleted, 338},
        {"companion-config slot 0", companionSlot(0), QuestCompleted, 35},
        {"companion-config slot 1", companionSlot(1), Difficulty, 20},
        {"companion-config slot 2", companionSlot(2), QuestCompleted, 45},
        {"companion-config slot 3", companionSlot(3), QuestCompleted, 65},
        {"companion-config slot 4", companionSlot(4), QuestCompleted, 212},
    };
    for (const auto& [table, rule, type, value] : cases) {
        // Type and number must both match: skill slot 1 is expected at Difficulty 12, so
        // QuestCompleted 12 would fail. A mismatch does not stop the loop, and the label tells
        // which entry differs.
        EXPECT_EQ(rule, (UnlockRule{type, value})) << table;
    }
}

TEST_F(UnlockFieldsTest, ARuleOfUnknownTypeOrWithoutItsThresholdIsRefused) {
    // In order: a type name that is not known, a number where the name belongs, a type without a
    // threshold, and a threshold without a type.
    const char* rows[] = {
        R"({"conditionType": "Sometimes", "conditionValue": 3})",
        R"({"conditionType": 2, "conditionValue": 3})",
        R"({"conditionType": "QuestCompleted"})",
        R"({"conditionValue": 3})",
    };
    for (const char* row : rows) {
        UnlockRule rule;
        // The last argument is true here, which lets a rule be absent as a whole, as shown below.
        // Half a rule is still refused.
        EXPECT_THROW(rule.ReadFields(DataNode::Parse(row), "conditionType", "conditionValue", true), DataError) << row;
    }
    // Starts from a known rule, so that the comparison after the read can show it was left as it
    // was.
    UnlockRule kept{UnlockConditionType::QuestCompleted, 4};
    kept.ReadFields(DataNode::Parse("{}"), "conditionType", "conditionValue", true);
    EXPECT_EQ(kept, (UnlockRule{UnlockConditionType::QuestCompleted, 4}));
    // The same empty object is an error once the last argument is false: the rule must then be
    // present, even though the target already holds one.
    EXPECT_THROW(kept.ReadFields(DataNode::Parse("{}"), "conditionType", "conditionValue", false), DataError);
}

}  // namespace
