// When the children of a cast come, where they go and when the cast is over.

#include <gmock/gmock.h>

#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "relics/relics/relic_model.h"
#include "skills/effects/area_strikes.h"
#include "skills/effects/homing_ball.h"
#include "skills/player_skill.h"
#include "support/cast_bar_fixture.h"

namespace {

class SkillTimingTest : public CastBarFixture {
protected:
    void SetUp() override {
        CastBarFixture::SetUp();
        GameController::skillCastCompleteEvent.Subscribe([this] { completions.push_back(Time::now()); });
    }

    PlayerSkill& Make(Skill definition) {
        return PlayerSkill::Create(definition, *logic().player()->node().parent(), logic().player()->node(), true);
    }

    // Casts and runs for the time given, noting where each child of the kind that the cast made showed up.
    template <typename Child>
    static std::vector<Vec2> CastAndWatch(PlayerSkill& skill, const std::string& id, double seconds) {
        std::vector<Vec2> seen;
        std::vector<Ref<Child>> known;
        for (Child* child : Scene::root().GetAllInChildren<Child>()) known.emplace_back(child);
        skill.Cast(id);
        for (const double end = Time::now() + seconds; Time::now() < end;) {
            Scene::Step(1.0 / 60);
            for (Child* child : Scene::root().GetAllInChildren<Child>()) {
                if (!child->node().activeInScene() || Contains(known, Ref<Child>(child))) continue;
                known.emplace_back(child);
                seen.push_back(child->node().localPosition());
            }
        }
        return seen;
    }

    std::vector<double> completions;
};

TEST_F(SkillTimingTest, MeteorsFallOnTheSamePatternAtEveryCastAndOneMoreAddsOnePoint) {
    OpenFight();
    const Skill& swarm = Definition("skill-meteor-swarm");
    PlayerSkill& skill = Make(swarm);
    const int count = skill.GetNumberOfChild();
    ASSERT_GE(count, 2);

    const std::vector<Vec2> first = CastAndWatch<MeteorSwarmSkillEffect>(skill, swarm.itemID, 4);
    const std::vector<Vec2> second = CastAndWatch<MeteorSwarmSkillEffect>(skill, swarm.itemID, 4);
    ASSERT_EQ(first.size(), static_cast<size_t>(count));
    EXPECT_EQ(second, first);

    // The points are drawn in turn from the seed: one child more is the same pattern and one point after it.
    RelicModel::bonusSkills.Set({{"more", {swarm.itemID, RelicImpactSkillType::NumberOfChild, 1, 0}}});
    ASSERT_EQ(skill.GetNumberOfChild(), count + 1);
    const std::vector<Vec2> longer = CastAndWatch<MeteorSwarmSkillEffect>(skill, swarm.itemID, 5);
    ASSERT_EQ(longer.size(), first.size() + 1);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), longer.begin()));
    EXPECT_EQ(completions.size(), 3u);
}

TEST_F(SkillTimingTest, ATornadoCastCompletesAtItsLastPulseOnEveryCast) {
    OpenFight();
    const Skill& wind = Definition("skill-tornado");
    PlayerSkill& skill = Make(wind);
    const int count = skill.GetNumberOfChild();
    ASSERT_GE(count, 1);
    // Placed a frame apart, then set off 0.25 s apart, each pulsing 0.5 s after it is set off.
    const double last = count / 60.0 + (count - 1) * 0.25 + 0.5;

    for (int cast = 1; cast <= 3; ++cast) {
        SCOPED_TRACE(cast);
        const double start = Time::now();
        const std::vector<Vec2> placed = CastAndWatch<TornadoSkillEffect>(skill, wind.itemID, last + 1);
        ASSERT_EQ(completions.size(), static_cast<size_t>(cast));
        EXPECT_NEAR(completions.back() - start, last, 2.5 / 60);
        ASSERT_EQ(placed.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) EXPECT_NEAR(placed[i].x - placed[0].x, 200 * i, 0.01) << i;
    }
}

// The wave's effects are swept away while the last tornadoes still wait to be set off: the row goes on without them.
TEST_F(SkillTimingTest, TornadoesSweptOffBeforeTheyAreSetOffArePassedOver) {
    OpenFight();
    const Skill& wind = Definition("skill-tornado");
    RelicModel::bonusSkills.Set({{"more", {wind.itemID, RelicImpactSkillType::NumberOfChild, 3, 0}}});
    PlayerSkill& skill = Make(wind);
    skill.Cast(wind.itemID);
    Run(0.15);
    ASSERT_GE(Scene::root().GetAllInChildren<TornadoSkillEffect>().size(), 5u);
    GameController::StartMode(PlayMode::Normal, -1);
    Run(2);
    for (const TornadoSkillEffect* tornado : Scene::root().GetAllInChildren<TornadoSkillEffect>()) {
        EXPECT_FALSE(tornado->node().activeInScene());
    }
}

// The spacing of children, the thunder eye and the release of lingering tickers keep real time; the runs, lives and
// flights keep the battle's. Stones and bolts end their cast after the last pause (3 × 0.35 s, 6 × 0.18 s), boars
// at the end of a 1.9 s run, the ghost and the sunbeam with lives of 5 and 4 s, the eye 0.4 s after its 3 s of
// balls, a volley at its last strike: five pauses of 0.13 s and a 0.5 s flight, four of 0.24 s and one of 0.65 s.
TEST_F(SkillTimingTest, EachCastEndsOnTheClockOfWhatItSpawns) {
    OpenFight();
    const struct {
        const char* id;
        double realPart;
        double battlePart;
    } casts[] = {
        {"skill-strike-lightning", 3 * 0.35, 0},
        {"skill-meteor-swarm", 6 * 0.18, 0},
        {"skill-boar-beast", 0, 1.9},
        {"skill-summon-ghost", 0, 5},
        {"skill-suncatcher", 0, 4},
        {"skill-thunder-ball", 0.4 + 3, 0},
        {"skill-arrow-storm", 5 * 0.13, 0.5},
        {"skill-fire-meteor", 4 * 0.24, 0.65},
    };
    for (const float battleSpeed : {1.0f, 2.0f}) {
        GameController::UpdateBattleSpeed(battleSpeed);
        for (const auto& [id, realPart, battlePart] : casts) {
            SCOPED_TRACE(fmt::format("{} at speed {}", id, battleSpeed));
            PlayerSkill& skill = Make(Definition(id));
            completions.clear();
            const double start = Time::now();
            skill.Cast(id);
            while (completions.empty() && Time::now() - start < 8) Scene::Step(1.0 / 60);
            ASSERT_FALSE(completions.empty());
            EXPECT_NEAR(completions.front() - start, realPart + battlePart / battleSpeed, 2.5 / 60);
            skill.node().Destroy();
            Run(6);
        }
    }

    // A stone falls in its 0.7 s at double speed too: only a change of speed during the fall reaches it.
    GameController::UpdateBattleSpeed(2);
    PlayerSkill& swarm = Make(Definition("skill-meteor-swarm"));
    swarm.Cast("skill-meteor-swarm");
    const Ref<MeteorSwarmSkillEffect> stone = Scene::root().GetInChildren<MeteorSwarmSkillEffect>();
    ASSERT_TRUE(stone);
    const double start = Time::now();
    while (stone && !stone->node().doomed() && Time::now() - start < 3) Scene::Step(1.0 / 60);
    EXPECT_NEAR(Time::now() - start, 0.7, 1.5 / 60);
}

// A ball that speeds 5 a second and reaches 0.5 further than its step.
TEST_F(SkillTimingTest, AHomingBallStrikesWhatItsStepAndReachCover) {
    OpenFight();
    Layouts::Define("test-ball", R"(<node component="BulletFollow" speed="5" speed-attack="5" damage-radius="0.5"/>)");
    const struct {
        double away;
        float battleSpeed;
        bool dead;
        bool struck;
        double awayAfter;
    } cases[] = {
        {1.4, 2, false, true, 0},
        {1.6, 2, false, false, 0.6},
        {0.3, 0, false, true, 0},
        {0.7, 0, false, false, 0.7},
        {1.6, 1, false, false, 1.1},
        // The foe dies before the ball arrives: within reach the ball waits, short of it the ball comes on.
        {1.4, 2, true, false, 1.4},
        {1.6, 2, true, false, 0.6},
    };
    EnemyBase& foe = *logic().enemies().front();
    for (const auto& [away, battleSpeed, dead, struck, awayAfter] : cases) {
        SCOPED_TRACE(fmt::format("{} away at speed {}{}", away, battleSpeed, dead ? ", dead" : ""));
        GameController::UpdateBattleSpeed(battleSpeed);
        int strikes = 0;
        // The ball makes for the foe's own place, not for the middle of its body.
        const Vec2 aim = foe.node().position();
        ASSERT_GT(glm::distance(aim, foe.Center()), 2);
        Node& ball = Template("test-ball").Instantiate(Scene::root(), aim + Vec2{away, 0});
        const Ref<Node> kept = &ball;
        ball.Get<HomingBall>()->Init({}, [&](EnemyBase&) { ++strikes; });
        ball.Get<HomingBall>()->OnChangeTarget(Ref<EnemyBase>(&foe));
        foe.TakeDamage(dead ? 1e300 : 0, false);

        Scene::Step(0.1);
        EXPECT_EQ(strikes, struck ? 1 : 0);
        EXPECT_EQ(!kept || kept->doomed(), struck);
        if (!struck) {
            EXPECT_NEAR(glm::distance(kept->position(), aim), awayAfter, 1e-4);
            kept->Destroy();
        }
    }
}

// The bolt strikes at once and the menhir falls in the same real time at any battle speed; the comet's flight and the
// puffball's drop and fuse take half the time at double speed.
TEST_F(SkillTimingTest, EachSingleStrikeLandsOnTheClockOfItsWayThere) {
    OpenFight();
    const auto firstBlow = [&](const std::string& id, float battleSpeed) {
        GameController::UpdateBattleSpeed(battleSpeed);
        PlayerSkill& skill = Make(Definition(id));
        const double before = Lost(0), start = Time::now();
        skill.Cast(id);
        while (Lost(0) == before && Time::now() - start < 5) Scene::Step(1.0 / 60);
        skill.node().Destroy();
        Run(3);
        return Time::now() - start - 3;
    };
    const struct {
        const char* id;
        double atNormalSpeed;
        bool followsTheBattle;
    } strikes[] = {
        {"skill-fulmination", 0, false},
        {"skill-big-meteorite", 0.8, false},
        {"skill-comet-conjurer", 0.9, true},
        {"skill-big-bang", -1, true},
    };
    for (const auto& [id, atNormalSpeed, followsTheBattle] : strikes) {
        SCOPED_TRACE(id);
        const double normal = firstBlow(id, 1), doubled = firstBlow(id, 2);
        if (atNormalSpeed >= 0) EXPECT_NEAR(normal, atNormalSpeed, 1.5 / 60);
        EXPECT_NEAR(doubled, followsTheBattle ? normal / 2 : normal, 1.5 / 60);
    }
}

// A battle stopped under a flight holds it in the air until the battle goes on; the menhir's fall is not stopped.
TEST_F(SkillTimingTest, AStoppedBattleHoldsTheFlightsButNotTheFall) {
    OpenFight();
    const struct {
        const char* id;
        bool held;
    } strikes[] = {
        {"skill-comet-conjurer", true},
        {"skill-arrow-storm", true},
        {"skill-big-meteorite", false},
    };
    for (const auto& [id, held] : strikes) {
        SCOPED_TRACE(id);
        GameController::UpdateBattleSpeed(1);
        PlayerSkill& skill = Make(Definition(id));
        const double before = Lost(0);
        skill.Cast(id);
        Run(0.1);
        GameController::UpdateBattleSpeed(0);
        Run(2);
        EXPECT_EQ(Lost(0) == before, held);
        GameController::UpdateBattleSpeed(1);
        Run(2);
        EXPECT_GT(Lost(0), before);
        skill.node().Destroy();
        Run(3);
    }
}

// A snow field of five battle seconds gives a foe inside it a tick at once and one a real second after, as long as it
// lasts: five at normal speed, three at double. Two eddies half a second apart end the cast with the second's life.
TEST_F(SkillTimingTest, FieldsAndEddiesLastInBattleTimeWhileTheirTicksAndSpacingKeepRealTime) {
    OpenFight();
    for (const float battleSpeed : {1.0f, 2.0f}) {
        SCOPED_TRACE(battleSpeed);
        GameController::UpdateBattleSpeed(battleSpeed);
        const double before = Lost(0);
        Make(Definition("skill-blizzard")).Cast("skill-blizzard");
        Run(6);
        EXPECT_NEAR(Lost(0) - before, (battleSpeed == 1 ? 5 : 3) * Definition("skill-blizzard").GetAttack(), 0.01);

        completions.clear();
        const double start = Time::now();
        Make(Definition("skill-eddy")).Cast("skill-eddy");
        Run(4);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_NEAR(completions[0] - start, 0.5 + 2.2 / battleSpeed, 1.5 / 60);
    }
}

// Dust of one second, three parts on the left and two on the right, all over the foes.
TEST_F(SkillTimingTest, TheCosmicInvokerStrikesAndEndsOnItsTimeline) {
    OpenFight();
    Layouts::Define("test-cosmic", R"(
        <node component="CosmicInvoker" contact-filter="enemy">
          <node name="skill-effect" active="false" pos="130 225" component="CosmicInvokerSkillEffect"
                m_explosionFX="explosion"
                m_dustLeftFX="left" m_dustRightFX="right" duration="1">
            <node name="explosion"/>
            <node name="left"><include layout="skills/stardust"/><include layout="skills/stardust"/>
                              <include layout="skills/stardust"/></node>
            <node name="right"><include layout="skills/stardust"/><include layout="skills/stardust"/></node>
          </node>
        </node>)");
    Skill cosmic = Definition("skill-cosmic-invoker");
    cosmic.skillPrefab = "test-cosmic";
    const Vec2 spot = logic().player()->node().parent()->position() + Vec2{130, 225};
    for (EnemyBase* enemy : logic().enemies()) enemy->node().SetPosition(spot);

    std::vector<double> strikes;
    const double start = Time::now();
    double before = Lost(0);
    Make(cosmic).Cast(cosmic.itemID);
    for (GameController::UpdateBattleSpeed(0); Time::now() - start < 8;) {
        Scene::Step(1.0 / 60);
        if (Lost(0) != before) strikes.push_back(Time::now() - start);
        before = Lost(0);
    }
    // The two lines strike in the same frames at 1.0 and 1.5 s; the left once more at 2.0 s.
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_NEAR(strikes[0], 1.0, 1.5 / 60);
    EXPECT_NEAR(strikes[1], 1.5, 1.5 / 60);
    EXPECT_NEAR(strikes[2], 2.0, 1.5 / 60);
    EXPECT_NEAR(Lost(0), 5 * Definition("skill-cosmic-invoker").GetAttack(), 0.01);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0] - start, 7.0, 1.5 / 60);
}

}  // namespace
