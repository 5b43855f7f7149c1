#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "battle/field/battle_field_controller.h"
#include "battle/hud/damage_text_popup.h"
#include "battle/pool/object_pool_manager.h"
#include "core/game_utils.h"
#include "engine/render/camera.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "support/battle_fixture.h"

namespace {

constexpr int BOSS_WAVE = 4;

class EnemyDamageTest : public BattleFixture {
protected:
    EnemyBase& Meet(PlayMode mode, int wave = 0) {
        Restart();
        MainModel::currentWave.Set(wave);
        SetFoes(1e12, 10, 1e12, 10);
        OpenField();
        Stat(PlayerStats::ATK) = 0;
        Stat(PlayerStats::HP) = 1e60;
        if (mode != PlayMode::Normal) GameController::StartMode(mode, 0);
        return AwaitFoe();
    }

    // The numbers that hits have popped over the field and that are still up.
    static std::vector<std::string> DamageTexts() {
        std::vector<std::string> texts;
        for (const auto& child : BattleFieldController::instance()->lastBattleField().children()) {
            if (child->active() && child->Get<DamageTextPopup>())
                texts.push_back(child->Find("body/text")->Get<Label>()->text());
        }
        return texts;
    }
};

// What a blow of 40 takes from each kind, with a normal-enemy bonus of 250 % and a boss bonus of 3.
TEST_F(EnemyDamageTest, EachKindTakesItsOwnShareOfABlow) {
    const struct {
        const char* kind;
        PlayMode mode;
        int wave;
        double taken;
    } cases[] = {
        {"walking enemy", PlayMode::Normal, 0, 100},    {"boss", PlayMode::Normal, BOSS_WAVE, 120},
        {"house", PlayMode::VillageRaid, 0, 100},       {"standing hoard", PlayMode::GoldRush, 0, 40},
        {"dwarven king", PlayMode::DwarvenKing, 0, 40}, {"league giant", PlayMode::AngryGiantNewbie, 0, 40},
    };
    for (const auto& [kind, mode, wave, taken] : cases) {
        SCOPED_TRACE(kind);
        EnemyBase& foe = Meet(mode, wave);
        Stat(PlayerStats::NormalEnemyDamage) = 250;
        Stat(PlayerStats::BossDamage) = 3;
        const double before = foe.health();
        foe.TakeDamage(40, false);
        EXPECT_DOUBLE_EQ(before - foe.health(), taken);
        EXPECT_THAT(DamageTexts(), testing::Contains(GameUtils::DoubleToString(taken, 0)));
    }
}

TEST_F(EnemyDamageTest, ABossHitFarBeyondItsHealthEndsAtExactlyNoneAndFalls) {
    EnemyBase& boss = Meet(PlayMode::Normal, BOSS_WAVE);
    Stat(PlayerStats::BossDamage) = 2;
    const Ref<EnemyBase> kept = logic().enemies().front();
    int kills = 0;
    GameController::enemyKillEvent.Subscribe([&] { ++kills; });
    boss.TakeDamage(1e300, false);
    EXPECT_EQ(boss.health(), 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(Contains(logic().enemies(), kept));
    // The blow that kills still shows its number, and the dead take no more.
    EXPECT_THAT(DamageTexts(), testing::Contains(GameUtils::DoubleToString(2e300, 0)));
    boss.TakeDamage(1, false);
    EXPECT_EQ(kills, 1);
}

TEST_F(EnemyDamageTest, ABossKeepsItsHealthWithinADoubleAndFallsBelowTheSmallestFloat) {
    EnemyBase& boss = Meet(PlayMode::Normal, BOSS_WAVE);
    int kills = 0;
    GameController::enemyKillEvent.Subscribe([&] { ++kills; });

    // A blow that heals cannot carry its health past the largest double.
    Stat(PlayerStats::BossDamage) = -1;
    boss.Init({10, std::numeric_limits<double>::max()});
    boss.TakeDamage(1e308, false);
    EXPECT_EQ(boss.health(), std::numeric_limits<double>::max());

    // A remainder above the smallest single-precision amount keeps it standing; one at or below it is none.
    Stat(PlayerStats::BossDamage) = 1;
    boss.Init({10, 1e-44});
    boss.TakeDamage(1e-45, false);
    EXPECT_DOUBLE_EQ(boss.health(), 9e-45);
    EXPECT_EQ(kills, 0);
    boss.Init({10, 2e-45});
    boss.TakeDamage(1e-45, false);
    EXPECT_EQ(boss.health(), 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(EnemyDamageTest, AFoeClearedAwayAliveTakesNoBlowFromWhatStillHoldsIt) {
    EnemyBase& foe = Meet(PlayMode::Normal);
    int kills = 0;
    GameController::enemyKillEvent.Subscribe([&] { ++kills; });
    logic().ClearAllEnemies();
    const double before = foe.health();
    foe.TakeDamage(1e300, false);
    EXPECT_EQ(foe.health(), before);
    EXPECT_EQ(kills, 0);
}

TEST_F(EnemyDamageTest, SlowingAndWeakeningStopAtTheirFloors) {
    EnemyBase& foe = Meet(PlayMode::Normal);
    for (const auto& [slowing, pace] : {std::pair{1.5, 1.5f}, {0.5, 0.5f}, {0.0, 0.1f}, {-3.0, 0.1f}}) {
        Stat(PlayerStats::DecreaseEnemySpeed) = slowing;
        EXPECT_FLOAT_EQ(EnemyBase::BonusMoveSpeed(), pace) << slowing;
    }
    Stat(PlayerStats::DecreaseEnemyDamage) = 1;
    const double full = foe.Damage();
    ASSERT_GT(full, 0);
    for (const auto& [weakening, share] : {std::pair{0.25, 0.25}, {0.0, 0.0}, {-2.0, 0.0}}) {
        Stat(PlayerStats::DecreaseEnemyDamage) = weakening;
        EXPECT_DOUBLE_EQ(foe.Damage(), full * share) << weakening;
    }
}

// Every copy stops at its own template's distance to the right of the target point, the same for all copies of a
// kind, so that the copies of one kind stand on one spot and the kinds as far apart as their templates say.
TEST_F(EnemyDamageTest, EveryCopyStopsAtItsKindsDistanceFromTheTarget) {
    Restart();
    MainModel::currentStage.Set(8);
    MainModel::currentWave.Set(0);
    SetFoes(1e12, 10, 1e12, 10);
    OpenField();
    Stat(PlayerStats::ATK) = 0;
    Stat(PlayerStats::HP) = 1e60;
    ASSERT_TRUE(RunUntil([] { return logic().enemies().size() >= 5; }));
    Run(20);
    std::map<std::string, float> distances;
    std::optional<float> target;
    for (const auto& foe : logic().enemies()) {
        const std::string& kind = foe->node().name();
        SCOPED_TRACE(kind);
        if (!distances.contains(kind)) {
            Node& fresh = Template(kind).Instantiate(Scene::root());
            distances[kind] = fresh.Get<EnemyBase>()->distanceAttackPlayer;
            fresh.Destroy();
        }
        EXPECT_EQ(foe->distanceAttackPlayer, distances[kind]);
        const float x = foe->node().position().x - distances[kind];
        if (!target) target = x;
        EXPECT_NEAR(x, *target, 0.01);
    }
    EXPECT_GE(distances.size(), 2U);
}

}  // namespace

// A hit effect that would not go back to a pool gets no kind: it would be made afresh at every hit, and stay.
TEST_F(EnemyDamageTest, AHitEffectThatIsNoPooledObjectIsNeverMade) {
    EnemyBase& beside = Meet(PlayMode::Normal);
    Stat(PlayerStats::NormalEnemyDamage) = 100;
    Layouts::Define("test/plain-hit-foe", R"(<include layout="battle/enemies/mudlump" fx-hit="battle/health-bar"/>)");
    ObjectPoolManager& pool = *ObjectPoolManager::instance();
    pool.UpdatePooledObject({{"plain-hit-foe", Template("test/plain-hit-foe")}});
    EnemyBase& foe = *pool.GetObject<EnemyBase>("plain-hit-foe");
    foe.node().SetParent(*beside.node().parent());
    foe.node().SetPosition({Camera::view().center().x, beside.node().position().y});
    foe.Init({1, 1e6});
    foe.TakeDamage(1, false);
    foe.TakeDamage(1, false);
    ASSERT_EQ(foe.health(), 1e6 - 2);
    const auto& made = pool.node().children();
    EXPECT_EQ(
        std::ranges::count_if(made, [](const auto& copy) { return copy->name().starts_with("battle/health-bar"); }), 0);
}
