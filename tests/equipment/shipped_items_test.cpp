/*
 * Walks the loaded game tables and checks that what one refers to is present in another, from the
 * item pools behind a banner's rarities to the skills, heroes and slots named elsewhere. The
 * fixture must have booted the game, since the tests read through ConfigLoader and the models'
 * static configs. The loops cover whatever rows the tables hold, so new rows need no change here.
 */
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "store/summon/summon_config.h"
#include "support/game_fixture.h"

// What one shipped table needs of another, which no single loader can see.
namespace {

using ShippedItemsTest = BootedGameFixture;

// Each summon type keeps its items in its own config. A type without a case counts 0, which fails
// the banner test for every rarity it can roll.
size_t PoolSize(SummonType type, ItemRarity rarity) {
    const ConfigLoader& loader = ConfigLoader::instance();
    switch (type) {
        case SummonType::Gear: return loader.gearConfig->GetGearsByRarity(rarity).size();
        case SummonType::Skill: return loader.skillConfig->GetSkillByRarity(rarity).size();
        case SummonType::Companion: return CompanionModel::config->GetCompanionsByRarity(rarity).size();
        case SummonType::Talisman: return loader.talismanConfig->GetTalismansByRarity(rarity).size();
        case SummonType::Toy: return ToyModel::toyConfig->GetToysByRarity(rarity).size();
    }
    return 0;
}

TEST_F(ShippedItemsTest, EveryRarityThatABannerCanRollHasItems) {
    for (const SummonType type : ValuesOf<SummonType>()) {
        const SummonRateConfig* banner = ConfigLoader::instance().summonConfig->GetSummonRateConfig(type);
        ASSERT_TRUE(banner) << NameOf(type);
        for (const SummonRateValue& level : banner->values) {
            float below = 0;
            for (const ItemRarity rarity : ValuesOf<ItemRarity>()) {
                // Bounds are running totals, so a rarity's chance is the gap above the bound
                // before it. With bounds 60, 60 and 100 the second can never be rolled and may
                // have an empty pool.
                const bool rolled = level.GetBound(rarity) > below;
                EXPECT_TRUE(!rolled || PoolSize(type, rarity) > 0) << NameOf(type) << " " << NameOf(rarity);
                below = level.GetBound(rarity);
            }
        }
    }
}

TEST_F(ShippedItemsTest, TablesNameOnlyWhatExists) {
    const ConfigLoader& loader = ConfigLoader::instance();
    const RingConfig& rings = *RingModel::ringConfig;
    for (const Ring& ring : rings.rings) EXPECT_TRUE(loader.skillConfig->GetSkill(ring.skillID)) << ring.itemID;
    for (const RingOption& option : rings.ringOptions) {
        EXPECT_NE(rings.GetRingOptionDetail(option.optionType, option.impactStats).description, "");
    }
    for (const RingBattleOption& option : rings.ringBattleOptions) {
        EXPECT_NE(rings.GetRingBattleOptionDetail(option.impactStats).description, "");
    }
    for (const Toy& toy : ToyModel::toyConfig->toys) {
        EXPECT_TRUE(CharacterModel::characterConfig->GetCharacter(toy.bonusUniqueSkillCharacterID)) << toy.itemID;
    }
    // The assert ends the test at the first difficulty without an earring, so a wide gap gives one
    // message, not hundreds.
    for (int difficulty = 0; difficulty < 1000; ++difficulty) {
        ASSERT_FALSE(loader.earringConfig->GetRandomEarringsByDifficulty(difficulty, 1).empty()) << difficulty;
    }
    // Slots and unlock rows pair up by count, so adding one without the other fails here.
    EXPECT_EQ(loader.skillConfig->slotUnlockConfigs.size(), MainModel::currentSkills().size());
    EXPECT_EQ(CompanionModel::config->slotUnlockConfigs.size(), CompanionModel::currentCompanions().size());
}

}  // namespace
