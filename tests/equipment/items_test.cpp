/*
 * Checks the rules of equippable items on small tables written here: how copies turn into levels,
 * what a fuse takes and gives, which bonuses are booked, and which tables are refused. Configure
 * parses the tables and hands them to the ConfigLoader before a test body runs; tests then grant
 * copies, merge, equip, and read the sums with Bonus. Levels count from zero, and copies are kept
 * as a total that levelling does not lower, whereas a fuse does. Tests that need other rows build
 * a changed table and put it into the loader first. A last test, without the fixture, covers how
 * percentages are written.
 */
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/main_stats/main_stats.h"
#include "equipment/views/item_look.h"
#include "support/game_fixture.h"

namespace {

using enum PlayerStats;

// Four levels at 0, 5, 5 and 5 copies; the owned effect is 1, 2, 4, 8 and the equipped effect ten times that.
constexpr const char* LEVELS = R"([
    {"mergeCost": 0, "ownedEffect": 1, "equippedEffect": 10, "attack": 100, "timeCd": 9},
    {"mergeCost": 5, "ownedEffect": 2, "equippedEffect": 20, "attack": 112.5, "timeCd": 8},
    {"mergeCost": 5, "ownedEffect": 4, "equippedEffect": 40, "attack": 130, "timeCd": 7},
    {"mergeCost": 5, "ownedEffect": 8, "equippedEffect": 80, "attack": 150, "timeCd": 6}])";

// The bare word LEVELS is no JSON; Items puts the rows above in its place before parsing. The
// order matters too: the club fuses into the sword, and the sword is the last weapon before the
// first armor.
constexpr const char* GEAR = R"({
    "weapons": [{"itemID": "club", "impactStats": ["ATK", "BossDamage"], "weaponStatsContainer": {"weaponStats": LEVELS}},
                {"itemID": "sword", "impactStats": ["ATK", "GoldBonus"], "weaponStatsContainer": {"weaponStats": LEVELS}}],
    "armors": [{"itemID": "vest", "impactStats": ["HP", "HPRecovery"], "armorStatsContainer": {"armorStats": LEVELS}}]})";

// The hoop drops at difficulty 2 only, two or three at a time.
constexpr const char* EARRINGS = R"({
    "earringChestConfigs": [{"chestType": "Gold", "rewardSlot": 3}], "minItemPerSlot": 2, "maxItemPerSlot": 3,
    "earrings": [{"itemID": "hoop", "impactStats": ["ATK"], "earringStatsContainer": {"earringStats": LEVELS},
                  "minCollectableDifficulty": 2, "maxCollectableDifficulty": 2}]})";

// The third slot asks for less than the second, 5 against 12, so the two rules can be told apart
// when slots wait for each other.
constexpr const char* SKILLS = R"({
    "slotUnlockConfigs": [{"conditionType": "QuestCompleted", "unlockCondition": 0},
                          {"conditionType": "Difficulty", "unlockCondition": 12},
                          {"conditionType": "Difficulty", "unlockCondition": 5}],
    "legendary": [{"itemID": "bolt", "rarity": "Legendary", "impactStats": ["ATK"], "skillStatsContainer": {"skillStats": LEVELS},
                   "numberOfChild": 3, "descriptionLocaleKey": "SKILL_MARSH_BOLTS_DESCRIPTION"}],
    "exotic": [{"itemID": "rift", "rarity": "Exotic", "impactStats": ["ATK"], "skillStatsContainer": {"skillStats": LEVELS},
                "numberOfChild": 0}]})";

// The fang comes first among the epics but raises another owned stat than the acorn, so a fuse
// that simply took the first epic would show.
constexpr const char* TALISMANS = R"({
    "maxTalismanLevel": 6,
    "rare": [{"itemID": "acorn", "rarity": "Rare", "impactStats": ["HP"], "equippedImpactStats": "ATK"}],
    "epic": [{"itemID": "fang", "rarity": "Epic", "impactStats": ["ATK"], "equippedImpactStats": "ATK"},
             {"itemID": "amber", "rarity": "Epic", "impactStats": ["HP"], "equippedImpactStats": "ATK"}],
    "equippedEffectConfigs": [{"itemRarity": "Rare", "baseBonus": 10, "bonusPerLevel": 0.5}],
    "ownedEffectConfigs": [
        {"impactStats": "ATK", "statsByRarities": [{"itemRarity": "Epic", "baseBonus": 7, "bonusPerLevel": 1}]},
        {"impactStats": "HP", "statsByRarities": [{"itemRarity": "Rare", "baseBonus": 3, "bonusPerLevel": 2}]}]})";

class ItemsTest : public GameFixture {
protected:
    template <class Config>
    static const Config* Items(std::string json) {
        // Takes the text by value, as the replacing works on its own copy. The pointer leads into
        // the table that Table keeps.
        return &Table<Config>(ReplaceAll(std::move(json), "LEVELS", LEVELS));
    }

    void Configure() override {
        // Each table goes to two places: game code finds its items through the loader, and the
        // tests through the members below. A test that swaps a table has to set the loader itself.
        ConfigLoader& loader = ConfigLoader::instance();
        loader.gearConfig = gear = Items<GearConfig>(GEAR);
        loader.earringConfig = earrings = Items<EarringConfig>(EARRINGS);
        loader.skillConfig = skills = Items<SkillConfig>(SKILLS);
        loader.talismanConfig = talismans = Items<TalismanConfig>(TALISMANS);
    }

    const GearConfig* gear = nullptr;
    const EarringConfig* earrings = nullptr;
    const SkillConfig* skills = nullptr;
    const TalismanConfig* talismans = nullptr;
};

TEST_F(ItemsTest, SpareCopiesCountFromTheLevelsAlreadyPaid) {
    struct Case {
        int level, copies;
        bool canEnhance;
        int spare, cost;
        bool isMax;
    };
    const Gear& club = *gear->GetGear("club");
    // Spare copies are what is left after the rows paid so far: at level 2, 12 - (5 + 5) = 2. At
    // the top level the last row's cost is not taken off, so 15 copies leave 15 - 10 = 5, and the
    // price becomes the 3 of a fuse. Levels out of range count as the nearest real one, 99 as 3
    // and -7 as 0.
    for (const Case& c : {Case{0, 0, false, 0, 5, false}, Case{0, 4, false, 4, 5, false}, Case{0, 5, true, 5, 5, false},
                          Case{2, 12, false, 2, 5, false}, Case{3, 15, false, 5, 3, true},
                          Case{99, 15, false, 5, 3, true}, Case{-7, 1, false, 1, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", copies " << c.copies);
        // Adds only the difference to what the cases before left, so the total is exactly
        // c.copies. For the last case the difference is negative, 1 - 15 = -14.
        GameController::CollectEquippableItem("club", c.copies - club.amount());
        MainModel::UpdateEquippableLevel("club", c.level);
        const EnhanceCheck check = club.CheckEnhanceable();
        EXPECT_EQ(std::tie(check.canEnhance, check.spare, check.cost, check.isMax),
                  std::tie(c.canEnhance, c.spare, c.cost, c.isMax));
    }
}

TEST_F(ItemsTest, MergeJumpsToTheHighestAffordableLevelAndBooksTheRiseOnce) {
    const Gear& club = *gear->GetGear("club");
    // Without a copy there is nothing to merge.
    EXPECT_FALSE(club.Merge().enhance);

    // 12 copies cover 5 + 5 but not the 15 of the top level, so one merge goes from level 0
    // straight to 2 and reports a single rise.
    club.Grant(12);
    const MergeResult result = club.Merge();
    ASSERT_TRUE(result.enhance);
    EXPECT_EQ(result.enhance->item, &club);
    EXPECT_EQ(result.enhance->lastLevel, 0);
    EXPECT_FALSE(result.fuse);
    EXPECT_EQ(club.level(), 2);
    EXPECT_EQ(club.amount(), 12);
    // The owned effect of level 2 is 4, which replaces the 1 booked by the first copy rather than
    // adding to it.
    EXPECT_EQ(Bonus(StatsSource::Weapon, ATK), 4);
    EXPECT_EQ(Bonus(StatsSource::Weapon, BossDamage), 1) << "a weapon's merge raises only its first stat";
}

TEST_F(ItemsTest, MergingWornGearAlsoRaisesItsEquippedEffect) {
    const Gear* worn[] = {gear->GetGear("club"), gear->GetGear("vest"), earrings->GetEarring("hoop")};
    for (const Gear* item : worn) item->Grant(10);
    GameController::EquipWeapon("club", true);
    GameController::EquipArmor("vest", true);
    GameController::EquipEarring("hoop", true);
    // The items are already worn, so the merge itself has to correct the equipped effect. Ten
    // copies give level 2 with 4 owned and 40 equipped, 44 in all. Armor raises both of its stats,
    // unlike a weapon.
    for (const Gear* item : worn) item->Merge();

    EXPECT_EQ(Bonus(StatsSource::Weapon, ATK), 44);
    EXPECT_EQ(Bonus(StatsSource::Armor, HP), 44);
    EXPECT_EQ(Bonus(StatsSource::Armor, HPRecovery), 44);
    EXPECT_EQ(Bonus(StatsSource::Earring, ATK), 44);
}

TEST_F(ItemsTest, FuseGivesUpEverySpareCopyAndBooksANewTargetOnce) {
    const Gear& club = *gear->GetGear("club");
    const Gear& sword = *gear->GetGear("sword");
    // The 15 copies for the top level are there; 10 stay bound and 7 are spare. Two fuses use 6,
    // the seventh is given up as well, and the club is left with 10.
    club.Grant(17);
    const MergeResult result = club.Merge();
    ASSERT_TRUE(result.enhance && result.fuse);
    EXPECT_EQ(result.fuse->item, &sword);
    EXPECT_EQ(result.fuse->amount, 2);
    EXPECT_EQ(club.amount(), 10);
    EXPECT_EQ(club.level(), 3);

    club.Grant(2);
    // Two spare copies are one short of a fuse, and they are kept for the next try.
    EXPECT_FALSE(club.Merge().fuse);
    club.Grant(1);
    EXPECT_TRUE(club.Merge().fuse);
    EXPECT_EQ(sword.amount(), 3);
    // The club's 8 at its top level and the sword's 1, which was booked when the sword first came
    // and not again with its third copy.
    EXPECT_EQ(Bonus(StatsSource::Weapon, ATK), 8 + 1);
    EXPECT_EQ(Bonus(StatsSource::Weapon, GoldBonus), 1);

    sword.Grant(100);
    EXPECT_FALSE(sword.Merge().fuse) << "the last weapon must not fuse into the first armor";
    EXPECT_EQ(sword.amount(), 103);
}

TEST_F(ItemsTest, ChestsDrawOnlyEarringsOfTheDifficulty) {
    EXPECT_EQ(earrings->GetChestSlotReward(EarringChestType::Gold), 3);
    // A chest type that the table does not list gives no slots.
    EXPECT_EQ(earrings->GetChestSlotReward(EarringChestType::Normal), 0);
    // The difficulties just below and just above the range both draw nothing.
    EXPECT_TRUE(earrings->GetRandomEarringsByDifficulty(1, 5).empty());
    EXPECT_TRUE(earrings->GetRandomEarringsByDifficulty(3, 5).empty());

    const auto rewards = earrings->GetRandomEarringsByDifficulty(2, 50);
    std::set<int> amounts;
    for (const EarringChestReward& reward : rewards) amounts.insert(reward.amount);
    EXPECT_EQ(rewards.size(), 50u);
    // Both ends of the amount range can be drawn, and nothing outside it.
    EXPECT_EQ(amounts, (std::set{2, 3}));

    // A range that ends below its start is read, and its earring drops from no chest.
    const auto& reversed = *Items<EarringConfig>(
        ReplaceAll(EARRINGS, R"("maxCollectableDifficulty": 2)", R"("maxCollectableDifficulty": 1)"));
    EXPECT_TRUE(reversed.GetRandomEarringsByDifficulty(2, 5).empty());
}

TEST_F(ItemsTest, SkillsReadTheirLevelAndFuseAcrossEmptyRarities) {
    const Skill& bolt = *skills->GetSkill("bolt");
    bolt.Grant(5);
    bolt.Merge();
    EXPECT_EQ(bolt.GetTimeCooldown(), 8);
    // The attack of 112.5 at level 1 counts once for each of the 3 children. The description below
    // names the single 112.5.
    EXPECT_EQ(bolt.GetTotalAttack(), 337.5f);
    EXPECT_NE(bolt.GetDescription().find("<color=#AD4344>112.5%</color>"), std::string::npos);
    EXPECT_EQ(Bonus(StatsSource::Skill, ATK), 2);
    // The only rarity filled after the legendary one is exotic, so the fuse passes over what lies
    // empty between them.
    EXPECT_EQ(bolt.GetFusedTargetItem(), skills->GetSkill("rift"));
    // A skill may name no children: its cast spawns none.
    EXPECT_EQ(skills->GetSkill("rift")->numberOfChild, 0);
}

TEST_F(ItemsTest, ASlotWaitsForEveryLowerSlot) {
    MainModel::highestStage.Set(11);
    EXPECT_TRUE(skills->IsSlotUnlocked(0));
    // Stage 11 meets the third slot's own rule of 5, but the second slot still waits for 12.
    EXPECT_FALSE(skills->IsSlotUnlocked(2));
    EXPECT_TRUE(skills->IsSlotUnlocked(3)) << "a slot without a rule is open";
    MainModel::highestStage.Set(12);
    EXPECT_TRUE(skills->IsSlotUnlocked(2));
    // An index beyond the list falls back to the first rule.
    EXPECT_EQ(&skills->GetSkillSlotUnlockConfig(7), &skills->slotUnlockConfigs[0]);
}

TEST_F(ItemsTest, TalismansFollowTheirFormulasAndFuseIntoTheSameStat) {
    const Talisman& acorn = *talismans->GetTalisman("acorn");
    acorn.Grant(6);
    GameController::EquipTalisman("acorn", true);
    acorn.Merge();
    // Level 3 gives 3 + 3 * 2 = 9 HP owned and 10 + 3 * 0.5 = 11.5 ATK while worn; taking it off
    // removes the latter only.
    EXPECT_EQ(acorn.level(), 3);
    EXPECT_EQ(Bonus(StatsSource::Talisman, HP), 9);
    EXPECT_EQ(Bonus(StatsSource::Talisman, ATK), 11.5);
    GameController::EquipTalisman("acorn", false);
    EXPECT_EQ(Bonus(StatsSource::Talisman, ATK), 0);

    // With 6 levels the highest is 5, so level 50 counts as 5 and gives 10 + 5 * 0.5 = 12.5. A
    // level below zero, for a talisman not owned, gives nothing.
    EXPECT_EQ(acorn.GetEquippedEffectByLevel(50), 12.5f);
    EXPECT_EQ(acorn.GetOwnedEffectByLevel(-1), 0);
    EXPECT_EQ(acorn.GetFusedTargetItem(), talismans->GetTalisman("amber"));
    // No rarity above epic is filled, so there is nothing to fuse into.
    EXPECT_EQ(talismans->GetTalisman("amber")->GetFusedTargetItem(), nullptr);
}

// A talisman worn from an older catalogue cannot be taken off, but another one can be put on in its place.
TEST_F(ItemsTest, ATalismanMissingFromTheCatalogueGivesWayToANewOne) {
    talismans->GetTalisman("acorn")->Grant(1);
    // Written directly into the model, as an id without a catalogue entry could not be put on by
    // the usual way.
    MainModel::currentTalisman.Set("ghost");
    MainModel::UnequipTalisman("ghost");
    EXPECT_EQ(MainModel::currentTalisman(), "ghost");

    MainModel::EquipTalisman("acorn");
    EXPECT_EQ(MainModel::currentTalisman(), "acorn");
    EXPECT_EQ(Bonus(StatsSource::Talisman, ATK), 10);
    EXPECT_FALSE(MainModel::collectedEquippableLevel().Find("ghost"));
}

TEST_F(ItemsTest, MainStatsReadTheRowOfTheUpgradeLevel) {
    const auto& stats = Table<MainStatsConfig>(
        R"({"configs": [{"stats": "HP", "statsConfig": {"values": [{"value": 5, "price": 2}, {"value": 8, "price": 3}]}}]})");
    // Levels past the last row read the last one, and negative levels the first.
    for (const auto& [level, value] : {std::pair{0, 5.0f}, {1, 8.0f}, {500, 8.0f}, {-1, 5.0f}}) {
        MainModel::mainCharacterStatsLevel.Set({{HP, level}});
        EXPECT_EQ(stats.GetStatsValue(HP), value) << level;
    }
    // The loop left the level at -1, so this is the price of the first row.
    EXPECT_EQ(stats.GetStatsPrice(HP), 2);
    // A stat that the table does not list has value 1 and price 1.
    EXPECT_EQ(stats.GetStatsValue(GoldBonus), 1);
    EXPECT_EQ(stats.GetStatsPrice(GoldBonus), 1);

    // An upgrade may cost nothing, the first row included.
    const auto& free = Table<MainStatsConfig>(
        R"({"configs": [{"stats": "HP", "statsConfig": {"values": [{"value": 5}, {"value": 8, "price": 0}, {"value": 9}]}}]})");
    MainModel::mainCharacterStatsLevel.Set({{HP, 1}});
    // The written price of 0 must come back as 0, not as the 1 of an unlisted stat.
    EXPECT_EQ(free.GetStatsPrice(HP), 0);
}

TEST_F(ItemsTest, BrokenGearTablesAreRefused) {
    const std::string sound = ReplaceAll(GEAR, "LEVELS", LEVELS);
    // Each pair spoils one rule of a table that is otherwise accepted: later rows must cost
    // something, the first row may cost neither 2 nor -1, an id may not occur twice even across
    // weapons and armors, nor hold a semicolon, armor may not raise ATK, and an item needs a stat.
    for (const auto& [from, to] : {std::pair{R"("mergeCost": 5)", R"("mergeCost": 0)"},
                                   {R"("mergeCost": 0)", R"("mergeCost": 2)"},
                                   {R"("mergeCost": 0)", R"("mergeCost": -1)"},
                                   {R"("sword")", R"("vest")"},
                                   {R"("sword")", R"("a;b")"},
                                   {R"("HPRecovery")", R"("ATK")"},
                                   {R"("ATK", "GoldBonus")", ""}}) {
        EXPECT_THROW(Table<GearConfig>(ReplaceAll(sound, from, to)), DataError) << from << " -> " << to;
    }
}

// A first row may cost the first copy itself: a fresh item then has no spare copy, and levels are reached once the
// copies cover every row up to theirs.
TEST_F(ItemsTest, AFirstRowMayCostTheFirstCopy) {
    const std::string rows = R"([
        {"mergeCost": 1, "ownedEffect": 1, "equippedEffect": 1}, {"mergeCost": 2, "ownedEffect": 2, "equippedEffect": 2},
        {"mergeCost": 2, "ownedEffect": 4, "equippedEffect": 4}, {"mergeCost": 4, "ownedEffect": 8, "equippedEffect": 8}])";
    const GearConfig& config = Table<GearConfig>(ReplaceAll(GEAR, "LEVELS", rows));
    // The loader gets the new table before copies are granted, so that game code and test work on
    // the same item.
    ConfigLoader::instance().gearConfig = &config;
    const Gear& club = *config.GetGear("club");
    club.Grant(1);
    const EnhanceCheck fresh = club.CheckEnhanceable();
    // The one copy pays the first row's 1, which leaves 0 spare against the next price of 2.
    EXPECT_EQ(std::tie(fresh.canEnhance, fresh.spare, fresh.cost, fresh.isMax), std::tuple(false, 0, 2, false));

    club.Grant(3);
    club.Merge();
    EXPECT_EQ(club.level(), 1) << "4 copies cover rows 0 and 1";
    club.Grant(1);
    club.Merge();
    EXPECT_EQ(club.level(), 2) << "5 copies cover rows 0 to 2";
    EXPECT_EQ(Bonus(StatsSource::Weapon, ATK), 4);
}

// A table may hold a single level: its first copy is then at the top and fuses as it comes.
TEST_F(ItemsTest, AOneLevelTableIsAtTheTopFromItsFirstCopy) {
    const std::string oneRow = R"([{"mergeCost": 0, "ownedEffect": 1, "equippedEffect": 10}])";
    const GearConfig& config = Table<GearConfig>(ReplaceAll(GEAR, "LEVELS", oneRow));
    ConfigLoader::instance().gearConfig = &config;
    const Gear& club = *config.GetGear("club");
    EXPECT_EQ(club.GetMaxLevel(), 1);
    // No merge is called: at the single level the 4 copies are all spare and cover the fuse price
    // of 3 at once.
    GameController::CollectEquippableItem("club", 4);
    EXPECT_TRUE(club.IsMaxLevel());
    const FuseCheck fuse = club.Fuseable();
    EXPECT_TRUE(fuse.fuseable);
    EXPECT_EQ(fuse.target, config.GetGear("sword"));
}

// A talisman catalogue may hold a single level, where the first copy already stands at the top; none is refused.
TEST_F(ItemsTest, ATalismanCatalogueOfOneLevelIsAtTheTopFromItsFirstCopy) {
    const std::string oneLevel = ReplaceAll(TALISMANS, R"("maxTalismanLevel": 6)", R"("maxTalismanLevel": 1)");
    const TalismanConfig& config = Table<TalismanConfig>(oneLevel);
    ConfigLoader::instance().talismanConfig = &config;
    const Talisman& acorn = *config.GetTalisman("acorn");
    acorn.Grant(1);
    EXPECT_TRUE(acorn.IsMaxLevel());
    // Zero is the only level, so level 5 counts as 0 and gives the base bonus alone.
    EXPECT_EQ(acorn.GetEquippedEffectByLevel(5), 10);
    EXPECT_THROW(Table<TalismanConfig>(ReplaceAll(TALISMANS, R"("maxTalismanLevel": 6)", R"("maxTalismanLevel": 0)")),
                 DataError);
}

}  // namespace

// An owned effect reads whole below 1000 and in letters from there on, however small the change it shows.
TEST(ItemLookTest, AnOwnedEffectIsWholeBelowAThousand) {
    // From 1000 on, the number is divided by a thousand and gets the letter A, so 2000.4 reads 2A;
    // its fraction is dropped like that of 4.21.
    for (const auto& [percent, shown] :
         {std::pair{22.f, "+22%"}, {22.4f, "+22%"}, {4.21f, "+4%"}, {0.f, "+0%"}, {2000.4f, "+2A%"}}) {
        EXPECT_EQ(ItemLook::Percent(percent), shown) << percent;
    }
}
