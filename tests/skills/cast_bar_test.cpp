/*
 * Checks the cast bar's slots and the casts that relics, treasures, companions and magic items
 * make beside it. The first group clicks slots and follows their cooldowns, with cast events
 * gathered in a list. The second mostly fills the item models' tables, has the controllers load
 * the outfit, and counts the bolts that reach the first foe. Tables for timed casts take effect
 * through that load, so it follows both filling and emptying them.
 */
#include <algorithm>
#include <chrono>
#include <limits>

#include "battle/modes/mode_base.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "skills/player_skill.h"
#include "support/cast_bar_fixture.h"

namespace {

// Cooldowns of 10 s, 12 s and 14 s.
const std::string BOLT = "skill-fulmination";
const std::string BEAM = "skill-laser";
const std::string COMET = "skill-comet-conjurer";

// The subscription comes after OpenFight, so casts holds what the test itself sets off and not
// what the opening does.
class CastBarTest : public CastBarFixture {
protected:
    void SetUp() override {
        CastBarFixture::SetUp();
        OpenFight();
        GameController::castSkillEvent.Subscribe([this](const std::string& id) { casts.push_back(id); });
    }

    // Counts scene seconds, not battle seconds: in a faster battle the same cooldown gives a
    // smaller number.
    static double SecondsUntilReady(int slot) {
        const double start = Time::now();
        RunUntil([slot] { return Slot(slot).readyToCast(); });
        return Time::now() - start;
    }

    std::vector<std::string> casts;
};

TEST_F(CastBarTest, TheCooldownFollowsTheStatAndTheStarOfTheBoundSkill) {
    // Stat, star percentage and expected seconds for the 10 s bolt. 0.5 with -20 gives 10 * 0.5 *
    // 0.8 = 4; 0.05 would give 0.5 and is held at 1; 1.3 and a star of 20 would give 13 and 12 and
    // are held at 10.
    const std::tuple<double, float, float> cases[] = {
        {1, 0, 10}, {0.05, 0, 1}, {1.3, 0, 10}, {0.5, -20, 4}, {1, 20, 10}};
    for (const auto& [stat, star, seconds] : cases) {
        AstrologyModel::astrologyBonusStats.Set({{BOLT, {PlayerStats::SkillCooldown, star}}});
        EquipSkill(0, BOLT);
        // Set after the binding, so the stat has to be read when the cast starts the cooldown.
        Stat(PlayerStats::SkillCooldown) = stat;
        Slot(0).OnClick();
        EXPECT_FLOAT_EQ(Slot(0).currentTimeCd(), seconds);
    }

    // The star belongs to the bolt. Once the beam takes over the slot, its full 12 s must count,
    // not 6.
    AstrologyModel::astrologyBonusStats.Set({{BOLT, {PlayerStats::SkillCooldown, -50}}});
    EquipSkill(0, BOLT);
    EquipSkill(0, BEAM);
    Slot(0).OnClick();
    EXPECT_FLOAT_EQ(Slot(0).currentTimeCd(), 12);
}

TEST_F(CastBarTest, ABoundSlotShowsItsIconAtItsOwnSizeAndItsMask) {
    EquipSkill(0, BOLT);
    // Nodes are named from one: slot 0 is cast-slot-1.
    Node& slot = *Scene::FindByName("cast-slot-1");
    Image& icon = *slot.FindDescendant("skill-icon")->Get<Image>();
    EXPECT_TRUE(icon.node().active());
    EXPECT_EQ(icon.node().size(), icon.nativeSize());
    EXPECT_TRUE(slot.FindDescendant("mask")->active());
    EXPECT_FALSE(Scene::FindByName("cast-slot-2")->FindDescendant("mask")->active()) << "an empty slot";
}

// The look's idle breathing: 3 % over 1.2 s.
TEST_F(CastBarTest, AReadySlotsGlowBreathesAsTheLooksIdleThingsDo) {
    EquipSkill(0, BOLT);
    Node& halo = *Scene::FindByName("cast-slot-1")->FindDescendant("halo");
    ASSERT_TRUE(halo.activeInScene());
    // Both start outside the breath's range of 1 to 1.03, so the first frame replaces them.
    float least = 2;
    float most = 0;
    // 72 frames at 60 a second make 1.2 s, one whole breath. Its extremes may fall between two
    // frames, hence the tolerance.
    for (int frame = 0; frame < 72; ++frame) {
        Run(1.0 / 60);
        least = std::min(least, halo.scale().x);
        most = std::max(most, halo.scale().x);
    }
    EXPECT_NEAR(least, 1, 0.002);
    EXPECT_NEAR(most, 1.03, 0.002);
}

// After 5 s half the cooldown is left. The 20 s at speed 0 take nothing off it and the second
// click is dropped; with speed 2 and the relic's 5, the rest must be over in 2 s.
TEST_F(CastBarTest, TheCooldownRunsAtBattleSpeedAndIgnoresTaps) {
    EquipSkill(0, BOLT);
    Slot(0).OnClick();
    Run(5);
    GameController::UpdateBattleSpeed(0);
    Run(20);
    Slot(0).OnClick();
    GameController::UpdateBattleSpeed(2);
    RelicController::UpdateCooldownSkill(5);
    EXPECT_NEAR(SecondsUntilReady(0), 5 / 2.5, 0.05);
    EXPECT_EQ(casts.size(), 1u);
}

// The comet's own 14 s are the longest, so the cut must pass over them to the beam: the 11.1 s it
// has left after 0.9 s end in 2.22 s. The other two run on untouched and stay 14 - 10 = 4 s apart.
TEST_F(CastBarTest, TheCometCutsTheLongestCooldownButItsOwn) {
    const std::string equipped[] = {BOLT, BEAM, COMET};
    for (int slot = 0; slot < 3; ++slot) EquipSkill(slot, equipped[slot]);
    for (int slot = 0; slot < 3; ++slot) Slot(slot).OnClick();
    Run(0.9);
    EXPECT_NEAR(SecondsUntilReady(1), (12 - 0.9) / 5, 0.05);
    EXPECT_NEAR(Slot(2).currentTimeCd() - Slot(0).currentTimeCd(), 4, 0.01);
}

TEST_F(CastBarTest, AutoCastScansAtItsMomentsOnly) {
    EquipSkill(0, BEAM);
    EquipSkill(1, BOLT);
    Scene::FindByName("cast-bar")->FindDescendant("slots")->SendMessage("AutoOnClick");
    EXPECT_EQ(casts, (std::vector{BEAM, BOLT}));
    // By now the bolt's 10 s are over and it casts again by itself, while the beam still waits for
    // its 12 s.
    Run(10.1);
    EXPECT_EQ(casts, (std::vector{BEAM, BOLT, BOLT}));

    casts.clear();
    // A new battle does not cast at once: the list is still empty after half a second and is full
    // when the hero attacks.
    GameController::StartMode(PlayMode::Normal, -1);
    Run(0.5);
    EXPECT_TRUE(casts.empty());
    EXPECT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
    EXPECT_EQ(casts, (std::vector{BEAM, BOLT}));
}

// If the skill of the first slot lived on after unequipping, both would answer the cast and the
// foe would lose two attacks.
TEST_F(CastBarTest, ASkillMovedToAnotherSlotIsCastOnce) {
    EquipSkill(0, BOLT);
    EquipSkill(0, BOLT, false);
    EquipSkill(1, BOLT);
    Slot(1).OnClick();
    Run(1);
    EXPECT_NEAR(Lost(0), Definition(BOLT).GetAttack(), 0.01);
}

// A second cast of a cooling slot's skill restarts its one cooldown: the first, left running, would end on a slot
// emptied meanwhile and announce the skill it no longer holds, which stopped the game.
TEST_F(CastBarTest, ACastOfACoolingSkillRestartsItsOneCooldown) {
    EquipSkill(0, BOLT);
    Slot(0).OnClick();
    Run(5);
    // Casts by id, past the slot, whose own click would be ignored now. 5 s were left; afterwards
    // it must be a full 10.
    GameController::CastSkill(BOLT);
    EXPECT_NEAR(SecondsUntilReady(0), 10, 0.05);
    Slot(0).OnClick();
    GameController::CastSkill(BOLT);
    Run(1);
    EquipSkill(0, BOLT, false);
    // Outlasts the 10 s cooldowns begun above, so one left behind would run out over the empty
    // slot.
    Run(12);
    EXPECT_EQ(Slot(0).skill(), nullptr);
}

TEST_F(CastBarTest, ASlotThatHoldsASkillStaysOpenWhereItsRuleNoLongerHolds) {
    // A save from a table that opened the third slot by stage, now short of the quest that opens it.
    EquipSkill(2, BEAM);
    MainModel::highestStage.Set(30);
    SetSavedText("total-quest-completed", "44");
    GameController::QuestCompleted();
    ASSERT_FALSE(ConfigLoader::instance().skillConfig->IsSlotUnlocked(2));
    RunUntil([] { return Slot(2).readyToCast(); });
    Slot(2).OnClick();
    EXPECT_EQ(casts, std::vector{BEAM});

    EquipSkill(2, BEAM, false);
    EXPECT_FALSE(Slot(2).unlocked()) << "emptied, it waits for its rule";
}

// Relics and treasures cast skills of their own, apart from the bar.
class ItemCastTest : public CastBarTest {
protected:
    // A bolt strikes the first foe once, so its loss divided by one attack is the number of casts
    // that struck. The number grows over a test, which is why later checks expect running totals.
    static double Bolts() { return Lost(0) / Definition(BOLT).GetAttack(); }
};

TEST_F(ItemCastTest, TimedCastsAndThrowsKeepRealTimeAndEndWithTheirEntry) {
    int throws = 0, completions = 0;
    TreasureController::updateThrowBulletEvent.Subscribe([&] { ++throws; });
    GameController::skillCastCompleteEvent.Subscribe([&] { ++completions; });
    GameController::UpdateBattleSpeed(2);
    RelicModel::battleCastSkill.Set({{"timed", {{BOLT}, 2}}, {"never", {{BOLT}, 0}}, {"empty", {{}, 1}}});
    TreasureModel::battleCastSkill.Set({{"timed", {{BOLT}, 3}}});
    TreasureModel::throwBullets.Set({{"thrown", {"", ThrowBullet::ThrowShuriken, 50, 1}}});
    // Loading the same tables twice must not set a second timer beside the first.
    for (int reload = 0; reload < 2; ++reload) {
        RelicController::LoadOutfitRelic();
        TreasureController::LoadOutfit();
    }
    GameController::CastSkill(BOLT);
    Run(4.5);

    RelicModel::battleCastSkill.Set({});
    TreasureModel::battleCastSkill.Set({});
    TreasureModel::throwBullets.Set({});
    RelicController::LoadOutfitRelic();
    TreasureController::LoadOutfit();
    Run(5);
    // In 4.5 s, with the first at once, the relic casts at 0, 2 and 4 s and the treasure at 0 and
    // 3 s; the throws come at 0, 1, 2, 3 and 4 s. Battle speed 2 does not hurry them, and the bolt
    // cast by id adds nothing, as no slot holds it.
    EXPECT_NEAR(Bolts(), 3 + 2, 0.001);
    EXPECT_EQ(throws, 5);
    EXPECT_EQ(completions, 0);
}

TEST_F(ItemCastTest, ATreasureCastHolderIsNamedByTheSkillsItMade) {
    TreasureModel::battleCastSkill.Set({{"bell", {{BOLT, "no-such-skill"}, 3}}});
    TreasureController::LoadOutfit();
    // The number counts the skills made, not the ids listed: the unknown id makes none.
    EXPECT_NE(Scene::FindByName("cast-skill-bell-1"), nullptr);
    EXPECT_EQ(Scene::FindByName("cast-skill-bell-2"), nullptr);
}

TEST_F(ItemCastTest, ACastOnceRelicCastsAtEveryFightUntilItIsReplaced) {
    // everyBattle holds one entry, which each call overwrites, while the outfit keeps one relic
    // per group. So the second ring replaces the first and one bolt remains, but the gem joins the
    // ring and makes two.
    const auto wear = [](const std::string& group, const std::string& relic) {
        RelicModel::outfits.Edit([&](auto& worn) { worn[group] = relic; });
        RelicModel::everyBattle.Set({relic, BOLT});
        RelicController::LoadOutfitRelic();
    };
    const auto boltsOfAFight = [] {
        const double before = Bolts();
        GameController::ChangeBattleFieldComplete();
        Run(1);
        return Bolts() - before;
    };
    wear("ring", "heron-signet");
    EXPECT_NEAR(boltsOfAFight(), 1, 0.001);
    wear("ring", "eel-band");
    EXPECT_NEAR(boltsOfAFight(), 1, 0.001);
    wear("gem", "storm-opal");
    EXPECT_NEAR(boltsOfAFight(), 2, 0.001);
}

TEST_F(ItemCastTest, CompanionsCastTheirRelicsSkillAndThrowBombsAtEquippedCasts) {
    int bombs = 0;
    RelicController::throwMiniBombEvent.Subscribe([&] { ++bombs; });
    RelicModel::throwMiniBombCompanions.Set({{"bombs", {{"plant"}, 40}}});
    RelicModel::companionAttack.Set({{"acorn", {{"plant"}, BOLT, 5}}});
    RelicController::LoadOutfitRelic();
    RelicController::CompanionCastSkill("acorn", BOLT);
    // A name without an entry in the table must pass without a cast, so one bolt is counted in
    // all.
    RelicController::CompanionCastSkill("unknown", BOLT);
    Run(1);
    EXPECT_NEAR(Bolts(), 1, 0.001);

    // Cast by id with no slot holding it, the beam brings no bomb; clicked from its slot it brings
    // one.
    GameController::CastSkill(BEAM);
    EXPECT_EQ(bombs, 0);
    EquipSkill(0, BEAM);
    Slot(0).OnClick();
    EXPECT_EQ(bombs, 1);
}

TEST_F(ItemCastTest, TheSpeedRelicLapsesForEightSecondsAfterABoss) {
    RelicController::UpdateOutfitRelic("potion", "quickreed-draught");
    const float bonus = RelicModel::bonusASPDPlayer;
    ASSERT_GT(bonus, 0);
    GameController::FinishBossWave(true);
    Run(7.9);
    EXPECT_EQ(RelicModel::bonusASPDPlayer, 0);
    Run(0.2);
    EXPECT_EQ(RelicModel::bonusASPDPlayer, bonus);
    ASSERT_FALSE(logic().currentMode()->isBoss());
    GameController::ReadyBattleField();
    EXPECT_EQ(RelicModel::bonusASPDPlayer, bonus) << "a wave of no boss keeps it";

    // The relic is changed while its bonus has lapsed. 9 s lead past the moment of return, when
    // the old bonus must not come back.
    GameController::FinishBossWave(false);
    RelicController::UpdateOutfitRelic("potion", "bog-tonic");
    Run(9);
    EXPECT_EQ(RelicModel::bonusASPDPlayer, 0);
}

// Values as a damaged save holds them: the battle takes each at a bound, and a frame of the fight stays a frame.
TEST_F(ItemCastTest, DamagedRelicTablesGiveBoundedSpeedsAndCounts) {
    using enum RelicImpactSkillType;
    // The second value rounds up to 2^63 as a double and no longer fits a signed 64-bit integer.
    // NaN compares false with every bound, so a plain less-than or greater-than check would not
    // catch it.
    const double damaged[] = {2147483647.0,
                              9223372036854775807.0,
                              1e308,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              -7};
    const std::string arrows = "skill-arrow-storm";
    // Made once, before the tables change, so its count has to be worked out anew for each damaged
    // value.
    const PlayerSkill& skill = PlayerSkill::Create(Definition(arrows), Scene::root(), logic().player()->node(), true);
    for (const double value : damaged) {
        SCOPED_TRACE(value);
        GameController::UpdateBattleSpeed(0);
        RelicModel::battleEachWave.Set({"quickreed-draught", PlayerStats::ASPD, value});
        RelicModel::bonusCompanions.Set({{"otter-charm", {{"water"}, value}}});
        RelicModel::bonusSkills.Set(
            {{"more", {arrows, NumberOfChild, value, 0}}, {"hawk", {arrows, FallTimesMore, value, 0}}});
        TreasureModel::bulletBonusSkill.Set({arrows, value, 0});
        RelicController::LoadOutfitRelic();
        Run(8.5);
        // These assert rather than expect, so a value out of bounds ends the test before the fight
        // below runs with it.
        ASSERT_GE(RelicModel::bonusASPDPlayer, 0);
        ASSERT_LE(RelicModel::bonusASPDPlayer, 100);
        ASSERT_GE(RelicModel::GetBonusCompanion({"water"}), 0);
        ASSERT_LE(RelicModel::GetBonusCompanion({"water"}), 100);
        ASSERT_GE(skill.GetNumberOfChild(), 0);
        ASSERT_LE(skill.GetNumberOfChild(), 100);

        GameController::UpdateBattleSpeed(2);
        // Measures real time: one scene second may take up to five, which a flood of shots in a
        // frame would exceed.
        const auto start = std::chrono::steady_clock::now();
        Run(1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST_F(ItemCastTest, AMagicItemCastsItsSkillByItselfAndEachCastFromTheBarTwice) {
    using enum MagicItemGradeEffectType;
    const MagicItemGradeEffect timed{.effectType = AutoCastSpecifiedSkill, .value = 2, .skillID = BOLT};
    const MagicItemGradeEffect twice{.effectType = SpecifiedSkillDoubleCast, .skillID = BOLT};
    int completions = 0;
    GameController::skillCastCompleteEvent.Subscribe([&] { ++completions; });

    // Two items with the same timed cast cast twice as often, every period from when each is put on: taking one off
    // and on again does not cast sooner.
    MagicItemModel::ActivateGradeEffect(timed, true);
    // One timer casts at 2 and 4 s. The other, taken off and put on again at 1.5 s, casts at 3.5
    // s. That makes none by 1.9 s and three by 4.5 s.
    MagicItemModel::ActivateGradeEffect(timed, true);
    Run(1.5);
    MagicItemModel::ActivateGradeEffect(timed, false);
    MagicItemModel::ActivateGradeEffect(timed, true);
    Run(0.4);
    EXPECT_NEAR(Bolts(), 0, 0.001);
    Run(2.6);
    EXPECT_NEAR(Bolts(), 2 + 1, 0.001);
    MagicItemModel::ActivateGradeEffect(timed, false);
    // One timer is left, and in 4 s its period of 2 s brings two more bolts.
    Run(4);
    EXPECT_NEAR(Bolts(), 3 + 2, 0.001);
    MagicItemModel::ActivateGradeEffect(timed, false);
    Run(4);
    EXPECT_NEAR(Bolts(), 5, 0.001);

    // The second cast follows the bar's a moment later; a cast from outside the bar is not repeated.
    MagicItemModel::ActivateGradeEffect(twice, true);
    EquipSkill(0, BOLT);
    Slot(0).OnClick();
    Run(0.2);
    EXPECT_NEAR(Bolts(), 5 + 1, 0.001);
    Run(1);
    EXPECT_NEAR(Bolts(), 5 + 2, 0.001);
    // With the slot emptied, a cast by id finds neither a skill nor a repeat, so the total stays
    // at 7.
    EquipSkill(0, BOLT, false);
    GameController::CastSkill(BOLT);
    Run(1);
    EXPECT_NEAR(Bolts(), 7, 0.001);

    // A second item with the same effect lists the skill no further, and taking either off ends the second casts.
    MagicItemModel::ActivateGradeEffect(twice, true);
    MagicItemModel::ActivateGradeEffect(twice, false);
    EquipSkill(0, BOLT);
    GameController::ResetCastSkill();
    Slot(0).OnClick();
    Run(1);
    EXPECT_NEAR(Bolts(), 7 + 1, 0.001);
    // These are the two clicks on the bar; the timed casts and the repeat raise no completion.
    EXPECT_EQ(completions, 2);
}

}  // namespace
