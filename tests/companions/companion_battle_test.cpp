/*
 * Puts companions into a sparring battle, lets time run and measures the damage of their blows
 * against their attack scale. The fixture opens the battle and lets it settle before each test, so
 * a test only equips, changes something and waits for the next blow. Shots take time to land, and
 * much here is about what changes while one is in the air: a pause, a new hero or the companion
 * being taken off. Bonuses are written straight into the models, which keeps the expected products
 * simple.
 */
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_model.h"
#include "companions/battle/object_pet_base.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "modes/core/mode_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "support/sparring_fixture.h"

namespace {

constexpr const char* SPRIG = "companion-sprig";
// Compared as the beginning of a layout name, so it covers the shots of each companion and the
// mini bomb.
constexpr const char* SHOTS = "companions/shots";

class CompanionBattleTest : public SparringFixture {
protected:
    void SetUp() override {
        SparringFixture::SetUp();
        OpenSparring(0);
        Run(5);
    }

    // The blow to expect from a companion when no bonus applies.
    static double HitOf(const std::string& id) { return CompanionModel::GetCompanion(id)->GetAttackScale(); }
    static size_t OnField() { return Scene::root().GetAllInChildren<ObjectPetBase>().size(); }
    // False if no shot shows up in time. Callers assert on it, since the steps that follow mean
    // nothing without a shot in the air.
    static bool AwaitShot() {
        return RunUntil([] { return CountShown(SHOTS) > 0; }, 3);
    }
};

TEST_F(CompanionBattleTest, EachHitsForItsShareWhateverHappensInMidShotAndLeavesNothing) {
    for (const Companion* companion : CompanionModel::config->GetAllCompanions()) {
        SCOPED_TRACE(companion->companionPrefab);
        Equip(0, companion->itemID);
        EXPECT_NEAR(NextBlow(), companion->GetAttackScale(), 0.01);

        // A shot in the air lands even in a pause, and no further one leaves.
        ASSERT_TRUE(AwaitShot());
        GameController::UpdateBattleSpeed(0);
        EXPECT_NEAR(NextBlow(), companion->GetAttackScale(), 0.01);
        // The shot already under way was used up by the check before, so this wait shows that none
        // leaves during the pause.
        EXPECT_EQ(NextBlow(1.5), 0);
        GameController::UpdateBattleSpeed(1);

        ASSERT_TRUE(AwaitShot());
        ChangeHero();
        EXPECT_NEAR(NextBlow(), companion->GetAttackScale(), 0.01);

        ASSERT_TRUE(AwaitShot());
        Equip(0, companion->itemID, false);
        // Unlike in the cases above, taking the companion off must also take away its shot before
        // it lands.
        EXPECT_EQ(NextBlow(1), 0);
        // The shorter prefix is meant to catch the companion itself as well as its shots.
        EXPECT_EQ(CountShown("companions/"), 0);
    }
}

TEST_F(CompanionBattleTest, EveryBonusReachesTheHit) {
    Equip(0, SPRIG);
    // The companion is already on the field when the bonuses are set, so they have to be read at
    // the blow and not when it is made.
    Run(0.1);
    TreasureModel::bonusCompanions.Set({{"treasure", {"plant", 50}}});
    AstrologyModel::astrologyBonusStats.Set({{SPRIG, {PlayerStats::CompanionDamage, 20}}});
    // The star gives the sprig the sky type as well, which is what lets the magic item's bonus for
    // sky reach a plant.
    AstrologyModel::UpdateAstrologyCompanionTag(SPRIG, "sky", true);
    AstrologyController::updateItemOnStarEvent.Raise("star", SPRIG, true);
    MagicItemGradeEffect effect;
    effect.effectType = MagicItemGradeEffectType::CompanionTypeAtk;
    effect.companionType = "sky";
    effect.value = 10;
    MagicItemModel::ActivateGradeEffect(effect, true);
    Stat(PlayerStats::AdvanceAttack) = 100;
    Stat(PlayerStats::CompanionDamage) = 3;
    Stat(PlayerStats::CriticalHitChance) = 100;
    Stat(PlayerStats::CriticalHitDamage) = 150;
    // In turn: 50 percent from the treasure, 20 from the star, 10 from the magic item, 100 from
    // AdvanceAttack, CompanionDamage as a plain factor of 3, and a critical hit at 150 percent
    // that the chance of 100 makes certain. Together that is 17.82 times the plain hit.
    EXPECT_NEAR(NextBlow(), HitOf(SPRIG) * 1.5 * 1.2 * 1.1 * 2 * 3 * 1.5, 0.01);
}

TEST_F(CompanionBattleTest, PaceFollowsTheBattleAndTheRelicCountsEveryThirdHit) {
    RelicModel::bonusCompanions.Set({{"quick", {{"plant"}, 25}}});
    // Only the first entry that fits the companion's type counts: "other" is for sky and "second"
    // comes too late. Its 3.9 is cut to 3, so ten hits cast three times.
    RelicModel::companionAttack.Set(
        {{"other", {{"sky"}, "x", 1}}, {"first", {{"plant"}, "y", 3.9}}, {"second", {{"plant"}, "z", 1}}});
    std::string casts;
    RelicController::companionCastSkillEvent.Subscribe([&](auto&, const std::string& skill) { casts += skill; });
    Equip(0, SPRIG);
    GameController::UpdateBattleSpeed(2);
    Run(4.25);
    EXPECT_NEAR(Dealt(), 10 * HitOf(SPRIG), 0.01);
    EXPECT_EQ(casts, "yyy");

    GameController::UpdateBattleSpeed(0);
    // Gives a shot that left before the pause time to land, so that it is not taken for a new one.
    Run(0.5);
    EXPECT_EQ(NextBlow(2), 0);
}

TEST_F(CompanionBattleTest, OneMadeWhileTheHeroStandsWaitsForTheFightEvenIfItBeginsInTheSameFrame) {
    GameController::JoinBattleField(false);
    Run(0.5);
    Equip(0, SPRIG);
    EXPECT_EQ(NextBlow(2), 0);

    GameController::JoinBattleField(false);
    Run(0.5);
    Equip(0, SPRIG);
    // No time runs between equipping and joining, so the companion has to notice a fight that
    // begins before its first frame.
    GameController::JoinBattleField(true);
    EXPECT_NEAR(NextBlow(), HitOf(SPRIG), 0.01);
}

TEST_F(CompanionBattleTest, AMiniBombWaitsOutAPauseUnlessItsThrowerLeaves) {
    Equip(0, SPRIG);
    const auto throwIntoPause = [] {
        // No sky companion is on the field, so this bomb must not be thrown; the large figure
        // would show at once in the damage.
        RelicController::ThrowMiniBombSkill({"sky"}, 900);
        RelicController::ThrowMiniBombSkill({"plant"}, 50);
        GameController::UpdateBattleSpeed(0);
    };
    throwIntoPause();
    EXPECT_EQ(CountShown("companions/shots/mini-bomb"), 1);
    EXPECT_EQ(NextBlow(2), 0);
    GameController::UpdateBattleSpeed(1);
    // The bomb was thrown at 50 percent, so half a hit comes first, ahead of the companion's own
    // next shot.
    EXPECT_NEAR(NextBlow(), HitOf(SPRIG) / 2, 0.01);

    throwIntoPause();
    Equip(0, SPRIG, false);
    EXPECT_EQ(NextBlow(2), 0);
    EXPECT_EQ(CountShown(SHOTS), 0);
}

TEST_F(CompanionBattleTest, BehavioursTurnTheirShotsAndFiguresEachInTheirWay) {
    // From this slot every foe is above and to the right.
    const struct {
        const char* id;
        // Exclusive bounds in degrees for the rotation of each shot on show; the flag tells
        // whether the companion's own figure turns too. Sprig and flicker share their bounds and
        // differ only in that flag.
        float low, high;
        bool turns;
    } cases[] = {{SPRIG, -45, -1, false},
                 {"companion-cairn", -179, -135, false},
                 {"companion-flicker", -45, -1, true},
                 {"companion-zither", 1, 45, true}};
    for (const auto& [id, low, high, turns] : cases) {
        SCOPED_TRACE(id);
        Equip(0, id);
        ASSERT_TRUE(AwaitShot());
        Run(0.05);
        const float angle = Scene::Find<ObjectPetBase>()->node().Find("skeleton")->rotation();
        EXPECT_EQ(angle > 1, turns);
        Scene::root().Visit([&](Node& node) {
            // Shots that are not active stay in the tree and are passed over, as their rotation
            // says nothing about this companion.
            if (!node.activeInScene() || !node.layoutName().starts_with(SHOTS)) return;
            EXPECT_GT(node.rotation(), low);
            EXPECT_LT(node.rotation(), high);
        });
        Equip(0, id, false);
        Run(1);
    }
}

TEST_F(CompanionBattleTest, TheLegionFightsWithoutThem) {
    Equip(0, SPRIG);
    Equip(4, "companion-tuft");
    ModeController::renewLegionCharacterEvent.Raise({});
    Run(0.1);
    // Both companions leave while the legion fights and are back as soon as it is cleared, with no
    // time run in between.
    EXPECT_EQ(OnField(), 0u);
    ModeController::ClearLegionCharacter();
    EXPECT_EQ(OnField(), 2u);
}

}  // namespace
