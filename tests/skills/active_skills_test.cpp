/*
 * Casts the player's active skills in a staged fight and measures what they do to foes, hero and
 * scene. A table of expected hits drives one parameterised test, which runs the casts undisturbed
 * and with four kinds of interruption; the other tests each take up one matter, such as how
 * bonuses multiply or how an area ends. Lost adds up over a test, so those that loop over skills
 * take a reading before each cast and compare the difference.
 */
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_model.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/cloner.h"
#include "engine/scene/layouts.h"
#include "engine/skeleton/skeleton.h"
#include "equipment/rings/ring_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_model.h"
#include "services/scene/particle_system_call_back.h"
#include "skills/effects/coroutine_deal_damage_target.h"
#include "skills/effects/homing_ball.h"
#include "skills/effects/impact_effects.h"
#include "skills/effects/timed_effects.h"
#include "skills/player_skill.h"
#include "skills/unique/unit_display_skill.h"
#include "support/cast_bar_fixture.h"

namespace {

// The hits are multiples of the skill's GetAttack, not damage, so a new attack value in the config
// leaves the table right.
struct SkillCase {
    std::string id;
    // What the first foe takes from a whole cast, and from one whose skill is unequipped after 0.22 s.
    double hits;
    // 0 means that unequipping comes before the first strike, as with the tornado; an equal pair
    // such as frozen's 4 and 4 means that the cast lives on without its slot.
    double hitsUnequipped;
    // The others on its spot take the same.
    bool area = true;
};

// A boar's 240 % counts twice.
const SkillCase SKILLS[] = {
    {"skill-strike-lightning", 3, 1},
    {"skill-arrow-storm", 6, 2},
    {"skill-eddy", 2, 1},
    {"skill-tornado", 1, 0},
    {"skill-big-bang", 1, 1},
    {"skill-frozen", 4, 4},
    {"skill-meteor-swarm", 4, 2},
    {"skill-boar-beast", 2 * 2.4, 2 * 2.4},
    {"skill-summon-ghost", 5, 5},
    {"skill-fire-meteor", 5, 1},
    {"skill-laser", 1, 1},
    {"skill-thunder-ball", 12, 0, false},
    {"skill-blizzard", 5, 5},
    {"skill-big-meteorite", 1, 1},
    {"skill-suncatcher", 4, 4},
    {"skill-fulmination", 1, 1},
    {"skill-comet-conjurer", 1, 1},
    {"skill-cosmic-invoker", 2, 2},
};

// The suite below takes its runs and their names from this list, so an entry added here runs the
// whole table once more and needs its case in Interrupt.
NAMED_ENUM(MidCast, Nothing, Pause, HeroChange, Unequip, FieldCleared);

// Pooled objects come and go on their own account, and so does what belongs to the hero, her own skill among it.
int CountNodes(const Node& node) {
    // Returning 0 drops the whole subtree, so whatever hangs on a pooled object or on the hero is
    // left out too.
    if (node.Get<PooledObject>() || node.Get<Player>() || node.Get<UnitDisplaySkill>()) return 0;
    int count = 1;
    for (const auto& child : node.children()) count += CountNodes(*child);
    return count;
}

template <typename T>
size_t Count() {
    const std::vector<T*> all = Scene::root().GetAllInChildren<T>();
    return std::ranges::count_if(all, [](const T* one) { return one->node().activeInScene(); });
}

class EverySkillTest : public CastBarFixture, public testing::WithParamInterface<MidCast> {
protected:
    static void Interrupt(const std::string& id) {
        switch (GetParam()) {
            case MidCast::Nothing: break;
            // Holds the battle for 1.5 s in mid-cast. The expected damage stays that of an
            // undisturbed cast, so a strike lost or doubled by the pause fails the test.
            case MidCast::Pause:
                GameController::UpdateBattleSpeed(0);
                Run(1.5);
                GameController::UpdateBattleSpeed(1);
                break;
            case MidCast::HeroChange: ChangeHero(); break;
            case MidCast::Unequip: EquipSkill(0, id, false); break;
            case MidCast::FieldCleared:
                Run(0.5);
                GameController::StartMode(PlayMode::Normal, -1);
                LineUp();
                break;
        }
    }
};

TEST_P(EverySkillTest, DealsItsDamageAndLeavesNothingBehind) {
    OpenFight();
    // A skill added to the config without a row here stops the test instead of going unchecked.
    ASSERT_EQ(std::size(SKILLS), ConfigLoader::instance().skillConfig->GetAllSkills().size());
    int completions = 0;
    GameController::skillCastCompleteEvent.Subscribe([&] { ++completions; });
    // Taken once, before a skill is equipped, so nodes left by one skill also fail the rows after
    // it.
    const int nodes = CountNodes(Scene::root());

    for (const auto& [id, hits, hitsUnequipped, area] : SKILLS) {
        SCOPED_TRACE(id);
        const double first = Lost(0), second = Lost(1);
        completions = 0;
        EquipSkill(0, id);
        Slot(0).OnClick();
        Run(0.22);
        Interrupt(id);
        Run(6.5);

        if (GetParam() != MidCast::FieldCleared) {
            // For strike-lightning this is 3 attacks after a whole cast, a pause or a change of
            // hero, and 1 after unequipping.
            const double damage = (GetParam() == MidCast::Unequip ? hitsUnequipped : hits) * Definition(id).GetAttack();
            EXPECT_NEAR(Lost(0) - first, damage, 0.01);
            EXPECT_NEAR(Lost(1) - second, area ? damage : 0, 0.01);
            // The last foe is the one out of reach. It must stay unhurt through the whole table,
            // so this is a total and not a difference.
            EXPECT_EQ(Lost(logic().enemies().size() - 1), 0);
            if (GetParam() != MidCast::Unequip) EXPECT_EQ(completions, 1);
        }

        // In the Unequip run this is the second time, so unequipping also has to bear a slot that
        // is already empty.
        EquipSkill(0, id, false);
        EXPECT_EQ(CountNodes(Scene::root()), nodes);
        EXPECT_EQ(Count<CoroutineDealDamageTarget>(), 0u);
        for (EnemyBase* enemy : logic().enemies()) EXPECT_EQ(enemy->node().GetInChildren<Skeleton>()->timeScale, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(MidCast, EverySkillTest, testing::ValuesIn(ValuesOf<MidCast>()),
                         [](const auto& test) { return std::string(NameOf(test.param)); });

using ActiveSkillTest = CastBarFixture;

// Compares products worked out by hand with two skills: the arrows, which the id-bound entries
// name, and the eddy, which shares only the hero's own stats and must get nothing else.
TEST_F(ActiveSkillTest, EveryBonusReachesTheDamageOfItsOwnSkillOnly) {
    using enum RelicImpactSkillType;
    const std::string id = "skill-arrow-storm";
    OpenFight();
    RingData ring;
    ring.ringDataID = "worn";
    ring.ringID = "ring-e-1";
    RingModel::SetRingDatasContainer({{ring}});
    RingModel::equippedRingID.Set("worn");
    RingModel::totalStatsRing[PlayerStats::ATK] = 2;
    RelicModel::bonusSkills.Set({{"a", {id, IncreaseDamage, 30, 0}},
                                 {"b", {id, IncreaseDuration, 9, 20}},
                                 {"c", {id, ChangeDamageSkill, 400, 0}},
                                 {"d", {id, FallTimesMore, 2.7, 0}},
                                 {"e", {id, NumberOfChild, 0.6, 0}}});
    TreasureModel::bonusSkills.Set({{"a", {id, 0, 15, 0}}});
    TreasureModel::bulletBonusSkill.Set({id, 0.6, 10});
    AstrologyModel::astrologyBonusStats.Set({{id, {PlayerStats::SkillDamage, 50}}});
    MagicItemModel::specifiedSkillsDamage[id] = 100;
    Stat(PlayerStats::AdvanceAttack) = 10;
    Stat(PlayerStats::SkillDamage) = 3;
    Stat(PlayerStats::EnhancementSkillSlots) = 5;
    Stat(PlayerStats::CriticalHitChance) = 100;
    Stat(PlayerStats::CriticalHitDamage) = 150;

    const PlayerSkill& arrows = PlayerSkill::Create(Definition(id), Scene::root(), logic().player()->node(), true);
    const PlayerSkill& eddy =
        PlayerSkill::Create(Definition("skill-eddy"), Scene::root(), logic().player()->node(), true);
    // 2 is the ring's attack, 1.1 the 10 % of AdvanceAttack, 3 and 5 the next two stats: 3300 in
    // all.
    const double common = 100 * 2 * 1.1 * 3 * 5;
    // Percentages from one kind of source add up before they multiply: the relics' 30 and 20 give
    // 1.5, the treasures' 15 and 10 give 1.25. Without the ring's factor that is 3300 * 1.875 =
    // 6187.5.
    const double boosted = common * 1.5 * 1.25 * RingModel::GetImpactSkillBonus().factor;
    EXPECT_GT(RingModel::GetImpactSkillBonus().factor, 1);
    EXPECT_NEAR(eddy.SkillDamage(), common, 0.01);
    EXPECT_TRUE(arrows.GetTotalDamage().critical);
    // The star's 50 % gives 1.5, the magic item's 100 % gives 2, ChangeDamageSkill's 400 gives 4
    // and the critical hit 2.5, together 30 times boosted. A chance of 100 makes the critical hit
    // certain.
    EXPECT_NEAR(arrows.GetTotalDamage().damage, boosted * 1.5 * 2 * 4 * 2.5, 0.01);
    EXPECT_EQ(arrows.GetNumberOfChild(), 1 + 6 * 2);

    // The skill already made has to follow the removal of both bonuses, which takes the 1.5 and
    // the 2 away. The 4 and the 2.5 come in with GetTotalDamage and are no part of SkillDamage.
    AstrologyModel::astrologyBonusStats.Set({});
    AstrologyController::updateItemOnStarEvent.Raise("star", id, false);
    MagicItemModel::specifiedSkillsDamage.clear();
    MagicItemController::ActivateGradeEffect(MagicItemGradeEffectType::SkillDamage, {id}, false);
    EXPECT_NEAR(arrows.SkillDamage(), boosted, 0.01);
}

// Two areas lie over the same foe and one is destroyed early. The frozen one gets in 1 of its 4
// strikes, while the ghost must still finish all 5.
TEST_F(ActiveSkillTest, AnAreaThatEndsTakesOnlyItsOwnTickerAndItsSlowingAlong) {
    OpenFight();
    EquipSkill(0, "skill-summon-ghost");
    EquipSkill(1, "skill-frozen");
    const Skeleton& foe = *logic().enemies()[0]->node().GetInChildren<Skeleton>();
    Slot(0).OnClick();
    Run(0.1);
    Slot(1).OnClick();
    Run(0.1);
    EXPECT_FLOAT_EQ(foe.timeScale, 0.4f);

    // Gathered first and destroyed after the walk, so the tree does not change under Visit. The
    // damage expected below holds if the last one found is the frozen area.
    std::vector<Node*> effects;
    Scene::root().Visit([&](Node& node) {
        if (node.activeInScene() && node.tag() == "effect") effects.push_back(&node);
    });
    ASSERT_EQ(effects.size(), 2u);
    effects.back()->Destroy();
    Run(6);
    EXPECT_EQ(foe.timeScale, 1);
    EXPECT_NEAR(Lost(0), 5 * Definition("skill-summon-ghost").GetAttack() + Definition("skill-frozen").GetAttack(),
                0.01);
}

// With the attack raised to the foes' health the first strike kills, and the one foe out of reach
// stays in the list. A ticker or slowing left on the dead foe would come back with it from the
// pool.
TEST_F(ActiveSkillTest, AnEnemyKilledInAnAreaReturnsToThePoolClean) {
    OpenFight();
    EquipSkill(0, "skill-frozen");
    Stat(PlayerStats::ATK) = FOE_HEALTH;
    // Held by a Ref because the kill takes the foe off the enemies list, and its node is still
    // looked at afterwards.
    const Ref<EnemyBase> foe = logic().enemies()[0];
    Slot(0).OnClick();
    Run(0.1);
    EXPECT_EQ(logic().enemies().size(), 1u);
    EXPECT_FALSE(foe->node().Get<CoroutineDealDamageTarget>());
    EXPECT_EQ(foe->node().GetInChildren<Skeleton>()->timeScale, 1);
}

// The foe walks 500 units in 1.5 s while the beam burns. The beam has to go on finding foes after
// its start, yet strike this one just once.
TEST_F(ActiveSkillTest, TheBeamHitsAnEnemyThatWalksInFromOffTheScreen) {
    OpenFight();
    EquipSkill(0, "skill-laser");
    Node& foe = logic().enemies()[0]->node();
    foe.SetPosition({900, 225});
    Slot(0).OnClick();
    Tween::MoveX(foe, 400, 1.5f).Ease(Ease::Linear);
    Run(3);
    EXPECT_NEAR(Lost(0), Definition("skill-laser").GetAttack(), 0.01);
}

// Out of the fight the hero still gets all 12 balls, but they deal nothing in 5 s. At its death
// they must be gone within 0.05 s.
TEST_F(ActiveSkillTest, BallsCircleWhileTheHeroDoesNotFightAndGoWithItsDeath) {
    OpenFight();
    EquipSkill(0, "skill-thunder-ball");
    GameController::JoinBattleField(false);
    Slot(0).OnClick();
    Run(5);
    EXPECT_EQ(Count<HomingBall>(), 12u);
    EXPECT_EQ(Dealt(), 0);

    GameController::PlayerDie();
    Run(0.05);
    EXPECT_EQ(Count<HomingBall>(), 0u);
}

// The eye and its balls are all that the cast puts on the field: a ball that strikes simply goes.
TEST_F(ActiveSkillTest, ThunderBallsStrikeWithNothingOfTheirOwnWhereTheyHit) {
    OpenFight();
    EquipSkill(0, "skill-thunder-ball");
    const auto shown = [] {
        std::set<std::string_view> layouts;
        Scene::root().Visit([&](Node& node) {
            if (node.activeInScene() && node.layoutName().starts_with("skills/")) layouts.emplace(node.layoutName());
        });
        return layouts;
    };
    // Read after equipping and before the cast, so what the equipped skill shows by itself is not
    // put down to the strikes.
    const std::set<std::string_view> before = shown();
    Slot(0).OnClick();
    std::set<std::string_view> made;
    // Looks after every frame, since a hit effect could come and go between two checks set further
    // apart.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Scene::Step(1.0 / 60);
        made.merge(shown());
    }
    EXPECT_GT(Lost(0), 0);
    EXPECT_EQ(made, before);
}

// Falling, striking, running, lingering, homing and flying alike, these strike without rattling the picture: only a
// critical hit shakes the battle.
TEST_F(ActiveSkillTest, TheirStrikesLeaveThePictureStill) {
    OpenFight();
    for (const char* id :
         {"skill-meteor-swarm", "skill-strike-lightning", "skill-tornado", "skill-boar-beast", "skill-summon-ghost",
          "skill-suncatcher", "skill-thunder-ball", "skill-arrow-storm", "skill-fire-meteor", "skill-fulmination",
          "skill-big-meteorite", "skill-comet-conjurer", "skill-big-bang"}) {
        SCOPED_TRACE(id);
        const double before = Lost(0);
        EquipSkill(0, id);
        Slot(0).OnClick();
        float shaken = 0;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            Scene::Step(1.0 / 60);
            // Both calls map the world's origin to the canvas, and the gap between them is read as
            // the shake. The largest of 240 frames is kept, so a single jolt fails the test.
            shaken =
                std::max(shaken, glm::distance(Camera::WorldToCanvas().Apply(Vec2{}), Camera::WorldToCanvas(Vec2{})));
        }
        // Without a strike, a still picture would prove nothing.
        EXPECT_GT(Lost(0), before);
        EXPECT_EQ(shaken, 0);
        EquipSkill(0, id, false);
    }
}

// Every flying, falling and striking effect hears of its impact's end through the relay beside the particles, and goes
// with it.
TEST_F(ActiveSkillTest, AnImpactEffectGoesWhenTheRelayBesideItsParticlesTellsOfTheStop) {
    for (const char* layout : {"skills/arrow-storm", "skills/fire-meteor", "skills/big-bang", "skills/big-meteorite",
                               "skills/comet-conjurer", "skills/fulmination", "skills/unique/parts/reed-arrow"}) {
        SCOPED_TRACE(layout);
        const ImpactEffect* sample = Layouts::Prototype(layout).GetInChildren<ImpactEffect>();
        ASSERT_NE(sample, nullptr);
        Node& made = Cloner::Instantiate(sample->node(), Scene::root(), {.activate = true});
        ParticleSystemCallBack* relay = made.GetInChildren<ParticleSystemCallBack>();
        ASSERT_NE(relay, nullptr);
        relay->stopCallBack.Raise();
        // The effect must be marked for removal within the callback itself; the step that follows
        // moves the scene on before the next layout is made.
        EXPECT_TRUE(made.doomed());
        Scene::Step(1.0 / 60);
    }
}

// Auto-cast fires as the boss is spawned, and enemies off the screen take no damage.
TEST_F(ActiveSkillTest, TheOpeningCastsOfABossFightReachTheBoss) {
    OpenSparring(6, 4);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
    // Each of these strikes once in a cast, so one attack apiece is expected. They are cast before
    // time moves on from the first enemy's appearance.
    for (const std::string id : {"skill-big-bang", "skill-big-meteorite", "skill-laser"}) {
        PlayerSkill::Create(Definition(id), Scene::root(), logic().player()->node(), false).Cast(id);
    }
    Run(2.5);
    EXPECT_NEAR(Lost(0),
                Definition("skill-big-bang").GetAttack() + Definition("skill-big-meteorite").GetAttack() +
                    Definition("skill-laser").GetAttack(),
                0.01);
}

// The sunbeam shows itself where it is laid, before the hero, and nothing at the hero as it heals.
TEST_F(ActiveSkillTest, TheSunbeamShowsNothingOutsideItsOwnGround) {
    OpenFight();
    EquipSkill(0, "skill-suncatcher");
    Slot(0).OnClick();
    Run(0.2);
    const std::vector<SuncatcherSkillEffect*> beams = Scene::root().GetAllInChildren<SuncatcherSkillEffect>();
    const auto laid = std::ranges::find_if(beams, [](auto* beam) { return beam->node().activeInScene(); });
    ASSERT_NE(laid, beams.end());
    const Node& beam = (*laid)->node();
    // Half the collider's width lies on either side of the beam's centre. What is compared is
    // where a drawable's node stands, not how wide it is drawn.
    const float reach = beam.Get<BoxCollider>()->size().x / 2;
    for (const Drawable* drawn : beam.GetAllInChildren<Drawable>()) {
        EXPECT_LE(std::abs(drawn->node().position().x - beam.position().x), reach) << drawn->node().name();
    }
}

TEST_F(ActiveSkillTest, TheSunbeamHealsATenth) {
    OpenFight();
    EquipSkill(0, "skill-suncatcher");
    // With this chance at 0 and no time run after the click, the health gained is the sunbeam's
    // own, given in the moment of the cast.
    Stat(PlayerStats::ChanceToHealRate) = 0;
    GameController::PlayerTakeDamage(60);
    const double wounded = logic().player()->health();
    Slot(0).OnClick();
    EXPECT_NEAR(logic().player()->health() - wounded, GameLogic::GetPlayerHP() / 10, 0.01);
}

}  // namespace
