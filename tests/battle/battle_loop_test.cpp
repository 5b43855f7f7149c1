/*
 * Drives a fixture battle and checks how the battle logic answers at its edges: where skills aim
 * as foes leave the field, what clearing foes or bullets takes away, and when a new field restarts
 * the skills. The tests share the fixture's game state, so each sets up its foes before opening
 * the field. Results are read back through the logic, node handles and raised events.
 */
#include <gtest/gtest.h>

#include "battle/field/battle_field_controller.h"
#include "battle/pool/pooled_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "relics/relics/relic_model.h"
#include "support/battle_fixture.h"

namespace {

using BattleLoopTest = BattleFixture;

bool OnField(const EnemyBase* foe) {
    return BattleFieldController::instance()->HasInsideCollider(foe->node().position());
}

// Added to a foe's position, it puts the foe far off the field while leaving it in the list of
// enemies.
constexpr Vec2 AWAY{100000, 0};

TEST_F(BattleLoopTest, SkillsAimAtAFoeOnlyWhileItStandsOnTheField) {
    // Before any mode a random pick aims at the middle, the nearest foe a third of the way in.
    EXPECT_EQ(logic().GetFirstPositionEnemy({0, 0}), (Vec2{SCREEN_WIDTH / 3, 350}));
    EXPECT_EQ(logic().GetRandomPositionEnemy(), (Vec2{SCREEN_WIDTH * 0.5f, 350}));

    MainModel::currentStage.Set(2);
    SetFoes(1e12, 0, 1e12, 0);
    OpenField();
    ASSERT_TRUE(RunUntil([] {
        const auto& foes = logic().enemies();
        return foes.size() == 2 && OnField(foes[0]) && OnField(foes[1]);
    }));
    // The stage gives two foes, so one can leave while the other stays.
    EnemyBase& first = *logic().enemies()[0];
    EnemyBase& second = *logic().enemies()[1];
    Tween::Kill(first.node());
    Tween::Kill(second.node());
    EXPECT_EQ(logic().GetFirstPositionEnemy(second.node().position()), second.node().position());

    // The nearest foe has left the field: no other is tried, though one still stands on it.
    first.node().SetPosition(first.node().position() + AWAY);
    EXPECT_EQ(logic().GetFirstPositionEnemy(first.node().position()), (Vec2{SCREEN_WIDTH / 3, 350}));
    // The random pick passes over the foe that left, so with one still standing its answer is
    // certain.
    EXPECT_EQ(logic().GetRandomPositionEnemy(), second.node().position());

    second.node().SetPosition(second.node().position() + AWAY);
    // With a mode running and no foe on the field, the random pick falls back to a third of the
    // way in, not to the middle as it did before any mode.
    EXPECT_EQ(logic().GetRandomPositionEnemy(), (Vec2{SCREEN_WIDTH / 3, 350}));
}

TEST_F(BattleLoopTest, ClearingTheFieldTakesItsEffectsOnlyWithTheFoes) {
    SetFoes(1e12, 0, 1e12, 0);
    OpenField();
    AwaitFoe();
    const auto effect = [] {
        Node& node = BattleFieldController::instance()->lastBattleField().CreateChild("lingering");
        node.SetTag("effect");
        return Ref<Node>(node);
    };

    const Ref<Node> withFoes = effect();
    logic().ClearAllEnemies();
    // A step of no time lets the destruction go through, after which the handle to the node reads
    // as empty.
    Scene::Step(0);
    EXPECT_TRUE(logic().enemies().empty());
    EXPECT_FALSE(withFoes);

    // The list of foes is already empty on this second call, so the effect must outlive it.
    const Ref<Node> alone = effect();
    logic().ClearAllEnemies();
    Scene::Step(0);
    EXPECT_TRUE(alone);
}

TEST_F(BattleLoopTest, ClearingTheBulletsHandsBackOnlyThoseFromAPool) {
    OpenField();
    Node& field = BattleFieldController::instance()->lastBattleField();
    Node& pooled = field.CreateChild("pooled-bullet");
    pooled.SetTag("bullet");
    pooled.Add<PooledObject>();
    Node& plain = field.CreateChild("plain-bullet");
    plain.SetTag("bullet");

    GameLogic::ClearAllBullets();
    // A pooled bullet is switched off for reuse, while the plain one stays active.
    EXPECT_FALSE(pooled.active());
    EXPECT_TRUE(plain.active());
}

// Without the relic, wave 4 alone restarts the skills, however healthy the hero. The relic
// replaces that rule with one on health: wave 4 at full health no longer restarts them, while a
// low hero does so at waves 0, 1 and 4.
TEST_F(BattleLoopTest, ANewFieldRestartsTheSkillsForTheBossOrWithTheRelicWhenTheHeroIsLow) {
    const struct {
        int wave;
        bool relic, low, resets;
    } cases[] = {{4, false, false, true}, {1, false, true, false}, {1, true, true, true},  {4, true, false, false},
                 {4, true, true, true},   {0, true, true, true},   {2, true, false, false}};
    OpenField();
    int resets = 0;
    GameController::resetCastSkillEvent.Subscribe([&] { ++resets; });
    for (const auto& [wave, relic, low, reset] : cases) {
        GameController::playerHealEvent.Raise(1);
        if (low) GameController::PlayerTakeDamage(GameLogic::GetPlayerHP() * 0.8);
        RelicModel::isResetCoolDownSkill.Set(relic);
        MainModel::currentWave.Set(wave);
        // Zeroed last, so that only the change of field is counted, not anything the setup above
        // may raise.
        resets = 0;
        GameController::ChangeBattleField();
        EXPECT_EQ(resets, reset ? 1 : 0) << "wave " << wave << (relic ? ", relic" : "") << (low ? ", low" : "");
    }
}

}  // namespace
