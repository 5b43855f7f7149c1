#include <algorithm>
#include <cmath>
#include <set>

#include "battle/difficulty/difficulty_model.h"
#include "battle/units/fire_ball.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "support/sparring_fixture.h"

namespace {

constexpr const char* PARTS = "skills/unique/parts";
// Its skill is locked unless a test levels it.
constexpr const char* NOVICE = "character-1";
constexpr const char* STORM_CALLER = "character-7";
constexpr int BOSS_WAVE = 4;

class UniqueSkillTest : public SparringFixture {
protected:
    void SetUp() override {
        SparringFixture::SetUp();
        CharacterController::castSkillEvent.Subscribe([this] { ++casts; });
        CharacterController::skillCastCompleteEvent.Subscribe([this] { ++completions; });
        // Every hit is worth 200 % of its base.
        for (UnitSkill& skill : CharacterModel::characterConfig->unitSkillConfig.unitSkills) {
            skill.unitATKType = UnitATKType::Percent;
            skill.percentATK = 200;
        }
    }

    static void Lead(const std::string& hero, int level = 20) {
        CharacterModel::characterLevels.Edit([&](auto& levels) { levels[hero] = level; });
        CharacterController::ChangeCharacter(hero);
        SetStats();
    }

    int casts = 0;
    int completions = 0;
};

struct Case {
    const char* letter;
    const char* hero;
    // On one boss that stands before the hero: in one cast, or in the first 1.9 s of a standing skill.
    int fewestHits;
    int mostHits;
    bool standing = false;
    bool byCompanions = false;
};

class EveryUniqueSkillTest : public UniqueSkillTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        UniqueSkillTest::SetUp();
        OpenSparring(0, BOSS_WAVE);
        ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
        Run(4);
    }

    // A standing skill needs a cause: a boss that enters, or blows on the hero.
    void Begin() {
        Lead(GetParam().hero);
        if (!GetParam().standing) return;
        // The report that a boss makes as it first enters the field.
        CharacterController::DealDamageBoss(logic().enemies().front()->node().Get<Collider>());
        for (int blow = 0; blow < 200; ++blow) GameController::PlayerTakeDamage(0);
    }
};

TEST_P(EveryUniqueSkillTest, HitsForItsPercentageAndCompletesOnce) {
    const Case& skill = GetParam();
    double hit = 200;
    if (skill.byCompanions) {
        // It joins before the hero changes, and is kept from shooting.
        Equip(0, "companion-sprig");
        GameController::JoinBattleField(false);
        hit = 2 * CompanionModel::GetCompanion("companion-sprig")->GetAttackScale();
    }
    Begin();
    if (!skill.standing) ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 10));
    Run(skill.standing ? 1.9 : 3);

    const double hits = Dealt() / hit;
    EXPECT_NEAR(hits, std::round(hits), 1e-4);
    EXPECT_GE(std::round(hits), skill.fewestHits);
    EXPECT_LE(std::round(hits), skill.mostHits);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(completions, skill.standing ? 0 : 1);
    if (!skill.standing) EXPECT_EQ(CountShown(PARTS), 0);
}

TEST_P(EveryUniqueSkillTest, LeavesNothingWhenTheHeroChangesInMidCast) {
    for (const double seconds : {0.1, 0.7}) {
        Begin();
        Run(seconds);
        Lead(NOVICE, 1);
        Run(3);
        EXPECT_EQ(CountShown(PARTS), 0) << seconds;
        EXPECT_EQ(NextBlow(1.5), 0) << seconds;
    }
    EXPECT_EQ(casts, 2);
}

TEST_P(EveryUniqueSkillTest, GoesOnAfterAPauseAtTheStartAndInMidCast) {
    GameController::UpdateBattleSpeed(0);
    Begin();
    Run(1.5);
    GameController::UpdateBattleSpeed(1);
    Run(0.3);
    GameController::UpdateBattleSpeed(0);
    Run(1.5);
    GameController::UpdateBattleSpeed(1);
    Run(6);
    EXPECT_GT(Dealt(), 0);
    EXPECT_EQ(completions, GetParam().standing ? 0 : 1);
    if (!GetParam().standing) EXPECT_EQ(CountShown(PARTS), 0);
}

const Case CASES[] = {
    {"A", "character-5", 1, 1, true},
    {"B", "character-2", 4, 4, true},
    {"C", "character-3", 9, 9},
    {"D", STORM_CALLER, 2, 2, true},
    {"E", "character-6", 1, 1, false, true},
    {"F", "character-8", 4, 4, true},
    {"G", "character-9", 2, 3, false, true},
    {"H", NOVICE, 1, 1},
    {"I", "character-10", 10, 18},
    {"J", "character-4", 4, 8},
    {"L", "character-limited-1", 11, 11},
};
INSTANTIATE_TEST_SUITE_P(Heroes, EveryUniqueSkillTest, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.letter); });

// The swords, the light balls and the thunder balls are all that these skills put on the field: nothing of their
// own where they hit.
TEST_F(UniqueSkillTest, SwordsLightBallsAndThunderBallsBringNoEffectOfTheirOwnToTheirHits) {
    struct Volley {
        const char* hero;
        std::set<std::string> parts;
    };
    OpenSparring(0, BOSS_WAVE);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
    for (const auto& [hero, parts] :
         {Volley{"character-9", {"skills/unique/parts/sword-fall"}},
          Volley{"character-10", {"skills/unique/parts/mote"}},
          Volley{"character-limited-1", {"skills/unique/parts/lily-eye", "skills/unique/parts/lily-ball"}}}) {
        completions = 0;
        const double before = Dealt();
        std::set<std::string> made;
        Lead(hero);
        RunUntil(
            [&] {
                Scene::root().Visit([&](Node& node) {
                    if (node.activeInScene() && node.layoutName().starts_with(PARTS)) made.emplace(node.layoutName());
                });
                return completions > 0;
            },
            10);
        EXPECT_EQ(completions, 1) << hero;
        EXPECT_EQ(made, parts) << hero;
        EXPECT_GT(Dealt(), before) << hero;
        Lead(NOVICE, 1);
        Run(3);
    }
}

// The mortar's blast is its burst and its damage: the picture holds still as it lands.
TEST_F(UniqueSkillTest, TheMortarBlastLeavesThePictureStill) {
    OpenSparring(0, BOSS_WAVE);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
    completions = 0;
    const double before = Dealt();
    float shaken = 0;
    const auto watch = [&] {
        shaken = std::max(shaken, glm::distance(Camera::WorldToCanvas().Apply(Vec2{}), Camera::WorldToCanvas(Vec2{})));
    };
    Lead("character-6");
    RunUntil(
        [&] {
            watch();
            return completions > 0 && Dealt() > before;
        },
        10);
    RunUntil(
        [&] {
            watch();
            return false;
        },
        1);
    EXPECT_GT(Dealt(), before);
    EXPECT_EQ(shaken, 0);
}

// A volley or a shot begins with its own launch, sound and all: nothing flares up at the hero as the cast comes.
TEST_F(UniqueSkillTest, AVolleyOrAShotOpensWithNothingOfItsOwnAtTheHero) {
    OpenSparring(0, BOSS_WAVE);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
    for (const char* hero : {"character-3", "character-6", "character-9", NOVICE, "character-4"}) {
        casts = 0;
        Lead(hero);
        EXPECT_EQ(casts, 1) << hero;
        Run(0.1);
        int flaring = 0;
        Scene::root().Visit([&](Node& node) {
            const std::string_view layout = node.layoutName();
            if (!layout.starts_with("skills/unique/") || layout.starts_with(PARTS)) return;
            node.Visit([&](Node& part) {
                if (const ParticleSystem* effect = part.Get<ParticleSystem>(); effect && effect->playing()) ++flaring;
            });
        });
        EXPECT_EQ(flaring, 0) << hero;
    }
}

TEST_F(UniqueSkillTest, ItIsCastAtTheUnlockingLevelAndCoolsDownInBattleTime) {
    for (UnitSkill& skill : CharacterModel::characterConfig->unitSkillConfig.unitSkills) skill.seconds = 2.2f;
    OpenSparring(0);
    Lead(NOVICE, 9);
    EXPECT_EQ(casts, 0);
    ASSERT_TRUE(CharacterController::IncreaseCharacterLevel(NOVICE, 1));
    EXPECT_EQ(casts, 1);

    GameController::UpdateBattleSpeed(2);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    const double start = Time::now();
    ASSERT_TRUE(RunUntil([&] { return casts == 2; }));
    EXPECT_NEAR(Time::now() - start, 1.25, 0.04);

    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
    GameController::UpdateBattleSpeed(0);
    Run(4);
    EXPECT_EQ(casts, 2);
}

TEST_F(UniqueSkillTest, EveryBonusReachesTheHitAndTheFireBallRollsTwice) {
    OpenSparring(0);
    Run(5);
    Lead(NOVICE);
    MagicItemGradeEffect effect;
    effect.effectType = MagicItemGradeEffectType::HeroUniqueSkillDamage;
    effect.heroID = NOVICE;
    effect.value = 50;
    MagicItemModel::ActivateGradeEffect(effect, true);
    Stat(PlayerStats::AdvanceAttack) = 100;
    Stat(PlayerStats::SkillDamage) = 3;
    Stat(PlayerStats::EnhancementSkillSlots) = 5;
    Stat(PlayerStats::HeroUniqueSkillDamage) = 7;
    Stat(PlayerStats::CriticalHitChance) = 100;
    Stat(PlayerStats::CriticalHitDamage) = 10;
    EXPECT_NEAR(NextBlow(), 200 * 1.5 * 2 * 3 * 5 * 7 * 1.1 * 1.1, 0.01);
}

// The ball keeps to its height beside the hero and runs along it, even when what it hangs on is moved.
TEST_F(UniqueSkillTest, TheFireBallFliesAlongWhatItHangsOn) {
    OpenSparring(0);
    Run(5);
    Lead(NOVICE);
    FireBallEffect* ball = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        const auto balls = Scene::root().GetAllInChildren<FireBallEffect>();
        ball = balls.empty() ? nullptr : balls.front();
        return ball != nullptr;
    }));
    const Ref<Node> flying = ball->node();
    const float height = flying->localPosition().y;
    flying->parent()->Translate({-200, 100});
    Run(0.3);
    ASSERT_TRUE(flying);
    EXPECT_NEAR(flying->localPosition().y, height, 0.01);
}

TEST_F(UniqueSkillTest, TheBrewRipensForEightCasts) {
    OpenSparring(0);
    Run(5);
    Lead("character-4");
    for (const int times : {1, 2, 3, 4, 5, 6, 7, 8, 8}) {
        EXPECT_NEAR(NextBlow(), 200 * times, 0.01);
        Run(4);
        CharacterController::CastSkill("unit-skill-j");
    }
}

// Closed, the black hole is only shrunk to nothing, and the next cast opens and plays it again.
TEST_F(UniqueSkillTest, TheBlackHoleClosesToNothingAndOpensAgain) {
    OpenSparring(0, BOSS_WAVE);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }));
    Lead("character-10");
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }, 20));
    Node* hole = nullptr;
    Scene::root().Visit([&](Node& node) {
        if (node.name() == "black-hole") hole = &node;
    });
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->activeInScene());
    EXPECT_EQ(hole->scale(), Vec2(0));

    CharacterController::CastSkill("unit-skill-i");
    Run(0.3);
    EXPECT_EQ(hole->scale(), Vec2(1));
    int playing = 0;
    hole->Visit([&](Node& part) {
        if (const ParticleSystem* effect = part.Get<ParticleSystem>(); effect && effect->playing()) ++playing;
    });
    EXPECT_GT(playing, 0);
}

// A boss reports itself to the storm once the spawner has placed it, given it its health and sent it into the fight,
// so that the strike at once finds it where it fights: out of sight still, it is skipped until it comes into view.
TEST_F(UniqueSkillTest, ABossReportsToTheStormOnceItHasJoinedTheFight) {
    OpenSparring(0, BOSS_WAVE);
    Lead(STORM_CALLER);
    struct Report {
        bool joined;
        double health;
        Vec2 position;
    };
    std::vector<Report> reports;
    CharacterController::dealDamageBossEvent.Subscribe([&](Collider* target) {
        EnemyBase* boss = target->node().Get<EnemyBase>();
        const bool joined =
            std::ranges::any_of(logic().enemies(), [boss](const auto& foe) { return foe.get() == boss; });
        reports.push_back({joined, boss->health(), boss->node().position()});
    });
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }, 10));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].joined);
    EXPECT_EQ(reports[0].health, FOE_HEALTH);
    EXPECT_NE(reports[0].position, Vec2(0));
    EXPECT_EQ(CountShown("skills/unique/parts/storm-cloud"), 1);

    const EnemyBase& boss = *logic().enemies().front();
    ASSERT_TRUE(RunUntil([&] { return boss.IsVisible() || Dealt() != 0; }, 5));
    EXPECT_EQ(Dealt(), 0);
    EXPECT_NEAR(NextBlow(1.05), 200, 0.01);
}

TEST_F(UniqueSkillTest, ABossBackFromThePoolIsNotStruckAgain) {
    // Every fight draws the same boss, so that the next one can only be the one left in the pool.
    for (EnemyConfigByDifficulty& range : DifficultyModel::config.enemyConfigByDifficulties) {
        range.bossPrefabs.resize(1);
    }
    OpenSparring(0, BOSS_WAVE);
    Lead(STORM_CALLER);
    Lead(STORM_CALLER);
    EXPECT_NEAR(NextBlow(10), 200, 0.01);
    const Ref<EnemyBase> boss = logic().enemies().front();

    // The copy's first arrival drew the strike; coming back from the pool it draws none, and its cloud stays on it.
    GameController::StartMode(PlayMode::Normal, -1);
    ASSERT_TRUE(RunUntil([] { return !logic().enemies().empty(); }, 10));
    EXPECT_EQ(logic().enemies().front().get(), boss.get());
    EXPECT_EQ(NextBlow(10), 0);
    EXPECT_TRUE(CharacterModel::IsDealDMGBoss);
    EXPECT_EQ(CountShown("skills/unique/parts/storm-cloud"), 1);
    // Nor does a second report of it: it stays marked.
    CharacterController::DealDamageBoss(boss->node().Get<Collider>());
    EXPECT_EQ(NextBlow(3), 0);

    // A copy new to the field is struck, as it starts.
    Node& fresh = Template("battle/bosses/coilfang").Instantiate(Scene::root());
    Run(0.02);
    EXPECT_EQ(CountShown("skills/unique/parts/storm-cloud"), 2);
    fresh.DestroyNow();

    // The storm of a boss in the pool goes too, whatever became of the others.
    GameController::StartMode(PlayMode::Normal, -1);
    Lead(NOVICE, 1);
    EXPECT_EQ(NextBlow(8), 0);
    EXPECT_EQ(CountShown(PARTS), 0);
    EXPECT_FALSE(CharacterModel::IsDealDMGBoss);
}

TEST_F(UniqueSkillTest, TheStormEndsOverEveryBossEvenWhenAnEarlierOneIsGone) {
    OpenSparring(0, BOSS_WAVE);
    Lead(STORM_CALLER);
    Node& earlier = Template("battle/bosses/coilfang").Instantiate(Scene::root());
    EXPECT_NEAR(NextBlow(10), 200, 0.01);
    ASSERT_EQ(CountShown("skills/unique/parts/storm-cloud"), 2);
    earlier.DestroyNow();
    Lead(NOVICE, 1);
    EXPECT_EQ(NextBlow(2), 0);
    EXPECT_EQ(CountShown(PARTS), 0);
}

TEST_F(UniqueSkillTest, ABurstArmsItselfAgainAndOnlyTheFlareHeals) {
    OpenSparring(0, BOSS_WAVE);
    Run(9);
    for (const auto& [hero, heals] : {std::pair{"character-2", false}, {"character-8", true}}) {
        Lead(hero);
        for (int burst = 0; burst < 2; ++burst) {
            const double dealt = Dealt();
            const double wounded = logic().player()->health() - GameLogic::GetPlayerHP() / 10;
            GameController::PlayerTakeDamage(static_cast<float>(GameLogic::GetPlayerHP() / 10));
            for (int blow = 0; blow < 200; ++blow) GameController::PlayerTakeDamage(0);
            EXPECT_NEAR(logic().player()->health() - wounded, heals ? GameLogic::GetPlayerHP() / 100 : 0, 0.01);
            // The boss's own blows would start further bursts.
            logic().enemies().front()->OnUpdateSpeed(0);
            Run(4);
            EXPECT_NEAR(Dealt() - dealt, 4 * 200, 0.01) << hero;
        }
    }
}

TEST_F(UniqueSkillTest, ThunderBallsGatherUntilTheHeroFalls) {
    OpenSparring(0);
    Run(5);
    GameController::JoinBattleField(false);
    Lead("character-limited-1");
    Run(4);
    EXPECT_EQ(CountShown(PARTS), 11);
    GameController::PlayerDie();
    Run(0.1);
    EXPECT_EQ(CountShown(PARTS), 0);
}

}  // namespace
