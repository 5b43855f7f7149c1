/*
 * Takes treasures through buying, wearing, upgrading and taking off on a small table of its own,
 * and reads the result in two places: the stats booked under the treasure source and the saved
 * text that each battle effect keeps. Group a holds treasures that work as soon as they are worn,
 * group b those that ask for two plant companions in the line-up. The two levels have different
 * figures, so an expected number shows which level it came from. Restarts in mid-test show that
 * effects survive loading without being booked twice.
 */
#include "castle/treasures/treasure_bridge.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "support/line_up_fixture.h"

namespace {

using enum PlayerStats;

// LEVELS and TWO_PLANTS are placeholders, so this is not valid JSON until both have been replaced.
// That lets a test put in its own levels or drop the condition.
constexpr const char* TREASURES = R"({
    "treasureGroups": [{"treasureGroupId": "a", "treasureGroups": ["crown", "sickle", "top"]},
                       {"treasureGroupId": "b", "treasureGroups": ["stone", "conch", "jar", "bell", "quiver"]}],
    "treasureDatas": [
        {"treasureId": "crown", "treasureBonusId": "crown", LEVELS},
        {"treasureId": "sickle", "treasureBonusId": "sickle", LEVELS},
        {"treasureId": "top", "treasureBonusId": "top", LEVELS},
        {"treasureId": "stone", "treasureBonusId": "stone", LEVELS},
        {"treasureId": "conch", "treasureBonusId": "conch", LEVELS},
        {"treasureId": "jar", "treasureBonusId": "jar", LEVELS},
        {"treasureId": "bell", "treasureBonusId": "bell", LEVELS},
        {"treasureId": "quiver", "treasureBonusId": "quiver", LEVELS}],
    "treasureBonus": [
        {"bonusId": "crown", "immediatelyBonus": "Hero", "treasureImmediately": {"hero": {"stats": ["ATK", "ASPD"]}}},
        {"bonusId": "sickle", "immediatelyBonus": "Hero",
         "treasureImmediately": {"hero": {"heroType": "ThrowWeapon", "duration": 5}}},
        {"bonusId": "top", "immediatelyBonus": "Skill",
         "treasureImmediately": {"skill": {"skillId": "bolt", "skillType": "ATK"}}},
        {"bonusId": "stone", TWO_PLANTS, "impactBonus": "Hero",
         "treasureImpact": {"hero": {"stats": ["SkillDamage", "BossDamage"]}}},
        {"bonusId": "conch", TWO_PLANTS, "impactBonus": "Companion",
         "treasureImpact": {"companion": {"companionType": "ATK"}}},
        {"bonusId": "jar", TWO_PLANTS, "impactBonus": "Hero",
         "treasureImpact": {"hero": {"heroType": "ShootGlowBall", "duration": 4}}},
        {"bonusId": "bell", TWO_PLANTS, "impactBonus": "Skill",
         "treasureImpact": {"skill": {"skillId": "bolt", "skillType": "Cast"}}},
        {"bonusId": "quiver", TWO_PLANTS, "impactBonus": "Skill",
         "treasureImpact": {"skill": {"skillId": "bolt", "skillType": "BulletAndATK"}}}]})";

class TreasuresTest : public LineUpFixture {
protected:
    // The base fixture is configured first and the treasure table is put in after it. Level 1 has
    // x 10 and y 3, level 2 has x 15 and y 8, and the owned stats rise from 1 to 4 and from 2 to
    // 5.
    void Configure() override {
        LineUpFixture::Configure();
        const std::string json = ReplaceAll(TREASURES, "LEVELS", R"("statsContainer": {"treasureStats": [
            {"level": 1, "copperCost": 10, "goldCost": 1, "ownedAtk": 1, "ownedHp": 2, "x": 10, "y": 3},
            {"level": 2, "copperCost": 20, "ownedAtk": 4, "ownedHp": 5, "x": 15, "y": 8}]})");
        TreasureBridge::Init(Table<TreasureConfig>(ReplaceAll(json, "TWO_PLANTS", R"("targetBonus": "Companion",
            "treasureTarget": {"companion": {"condition": true, "companionGroupId": "plant", "amountCompanion": 2}})")));
    }

    // Reads only what treasures have booked, so stats from other sources cannot blur the sums.
    static double Booked(PlayerStats stat) { return Bonus(StatsSource::Treasure, stat); }
};

TEST_F(TreasuresTest, AreBoughtOnceUpgradedWhileWornAndTakenOffWithoutResidue) {
    Give(ResourceType::CopperOffering, 100);
    // Copper alone is not enough, as the first level also costs one gold.
    EXPECT_FALSE(TreasureModel::IsUpgradeTreasure("crown"));
    Give(ResourceType::GoldOffering, 1);
    EXPECT_TRUE(TreasureModel::IsUpgradeTreasure("crown"));
    TreasureController::BuyTreasure("crown");
    // The second purchase must change nothing: the copper left further down, 70 = 100 - 10 - 20,
    // has room for one purchase and one upgrade.
    TreasureController::BuyTreasure("crown");
    TreasureController::EquipTreasure("a", "crown");
    // Owning gives 1 at level 1, and wearing adds x, which is 10.
    EXPECT_EQ(Booked(ATK), 1 + 10);
    EXPECT_NEAR(Booked(ASPD), 3 - 0.99, 1e-5);

    TreasureController::UpgradeTreasure("crown");
    EXPECT_EQ(Held(ResourceType::CopperOffering), 70);
    EXPECT_FALSE(TreasureModel::IsUpgradeTreasure("crown"));
    // Once more at the top level: the worn stats already hold the last level's rise.
    TreasureController::UpgradeTreasure("crown");
    EXPECT_EQ(Booked(ATK), 4 + 15);
    // Working the stats out again must replace what was booked and not add to it.
    TreasureModel::Modify();
    EXPECT_EQ(Booked(ATK), 4 + 15);
    EXPECT_NEAR(Booked(ASPD), 8 - 0.99, 1e-5);

    TreasureController::EquipTreasure("a", "");
    // Taking it off removes the 15 from wearing, while the 4 from owning level 2 stays.
    EXPECT_EQ(Booked(ATK), 4);
    EXPECT_NEAR(Booked(ASPD), 0, 1e-5);
}

// The battle reads the tables, so an upgrade paid for while the treasure is worn reaches them at once, as it reaches
// the treasure's text.
TEST_F(TreasuresTest, AnUpgradeWhileWornRenewsTheTablesThatTheBattleReads) {
    // Each row is a treasure, the key of its saved text and that text after the upgrade. The 15 is
    // x at level 2, up from 10, and the 5 is sickle's own duration, which the level does not
    // touch.
    const std::array<const char*, 3> cases[] = {
        {"sickle", "throw-bullet-treasure", "sickle:,1,15,5"},
        {"top", "bonus-skill-treasure", "top:bolt,0,15,0"},
    };
    Give(ResourceType::CopperOffering, 100);
    Give(ResourceType::GoldOffering, 2);
    for (const auto& [treasure, key, upgraded] : cases) {
        TreasureController::BuyTreasure(treasure);
        // Both treasures belong to group a, so the second takes the place of the first.
        TreasureController::EquipTreasure("a", treasure);
        TreasureController::UpgradeTreasure(treasure);
        EXPECT_EQ(SavedText(key), upgraded);
    }
    // The last treasure of the loop is still worn, so the bonus can also be read back through the
    // model.
    EXPECT_EQ(TreasureModel::GetBonusSkill("bolt", 0), std::pair(15.0, 0.0));
}

TEST_F(TreasuresTest, ConditionalStatsStayWhileTheConditionHoldsAndLeaveNothingAfterAnUpgrade) {
    TreasureController::BuyTreasure("stone");
    TreasureController::EquipTreasure("b", "stone");
    Join(0, "seed");
    // One plant is short of the two that the condition asks for, so nothing is booked yet.
    EXPECT_EQ(Booked(SkillDamage), 0);
    Join(1, "fern");
    Join(2, "moss");
    // SkillDamage counts x once for each plant in the line-up: 3 x 10 here, 2 x 10 after one has
    // left, and 2 x 15 once upgraded. BossDamage stays at a single 10 with two plants.
    EXPECT_EQ(Booked(SkillDamage), 30);
    EXPECT_EQ(SavedText("bonus-stats-from-companion-treasure"), "stone:15,3#10,1");

    Restart();
    Leave(2);
    // Changes that have nothing to do with stone, made after a restart: neither a skill nor a
    // treasure put on and off in the other group may book its stats a second time.
    GameController::EquipSkill("bolt", 0, false);
    TreasureController::EquipTreasure("a", "top");
    TreasureController::EquipTreasure("a", "");
    EXPECT_EQ(Booked(SkillDamage), 20);
    EXPECT_EQ(Booked(BossDamage), 10);

    TreasureController::UpgradeTreasure("stone");
    EXPECT_EQ(Booked(SkillDamage), 30);
    // The owl takes the fern's slot and is no plant, so one plant is left and the condition fails.
    // Both stats have to fall to exactly 0, although the upgrade changed the amount while they
    // were booked.
    Join(1, "owl");
    EXPECT_EQ(Booked(SkillDamage), 0);
    EXPECT_EQ(Booked(BossDamage), 0);
}

TEST_F(TreasuresTest, EachEffectWritesItsTableWhileWorn) {
    // Each row gives the group, the treasure, the saved key, the text while worn and the text once
    // taken off. The treasures are worn without being bought, and their figures are those of level
    // 1.
    const std::array<const char*, 5> cases[] = {
        {"a", "sickle", "throw-bullet-treasure", "sickle:,1,10,5", ""},
        {"a", "top", "bonus-skill-treasure", "top:bolt,0,10,0", ""},
        {"b", "conch", "bonus-companion-treasure", "conch:plant#10", ""},
        {"b", "jar", "throw-bullet-treasure", "jar:,2,10,4", ""},
        {"b", "bell", "battle-cast-skill-treasure", "bell:bolt#9", ""},
        {"b", "quiver", "bullet-bonus-skill-treasure", "bolt:10:3", ":0:0"},
    };
    // Two plants, so that the condition of the group b treasures holds throughout.
    Join(0, "seed");
    Join(1, "fern");
    for (const auto& [group, treasure, key, worn, removed] : cases) {
        TreasureController::EquipTreasure(group, treasure);
        // The text is read only after a restart, so it has to outlive the session in which the
        // treasure was put on.
        Restart();
        EXPECT_EQ(SavedText(key), worn);
        // Only conch raises companions, and only those of its plant type, so the owl stays at 0
        // even then. The std::string makes this compare text and not pointers.
        EXPECT_EQ(TreasureModel::GetBonusATKCompanion("moss"), treasure == std::string("conch") ? 10 : 0);
        EXPECT_EQ(TreasureModel::GetBonusATKCompanion("owl"), 0);
        TreasureController::EquipTreasure(group, "");
        // Most effects leave an empty text behind; the bullet bonus leaves its fields in place
        // with zeros.
        EXPECT_EQ(SavedText(key), removed);
    }
}

TEST_F(TreasuresTest, AGroupOrTreasureWithoutATextShowsItsWrittenOne) {
    // This config is only parsed and looked at, not installed, so the game keeps the fixture's
    // table. TWO_PLANTS goes together with its comma, which would otherwise break the JSON.
    const TreasureConfig config = Table<TreasureConfig>(ReplaceAll(
        ReplaceAll(ReplaceAll(ReplaceAll(TREASURES, R"("treasureGroupId": "a",)",
                                         R"("treasureGroupId": "a", "treasureGroupName": "Tools",)"),
                              R"("treasureId": "crown",)", R"("treasureId": "crown", "treasureDescription": "+{0}%",)"),
                   "LEVELS", R"("statsContainer": {"treasureStats": [{"level": 1}, {"level": 2}]})"),
        "TWO_PLANTS,", ""));
    EXPECT_EQ(config.GetTreasureGroup("a")->LocalizedNameString(), "Tools");
    // With neither a translation nor a written name the result is empty, not the group's id.
    EXPECT_EQ(config.GetTreasureGroup("b")->LocalizedNameString(), "");
    EXPECT_EQ(config.GetTreasureData("crown")->LocalizedDescriptionString(), "+{0}%");
}

}  // namespace
