// The unique skills that launch one missile at every cast.

#include "battle/battle_time.h"
#include "battle/game_logic.h"
#include "battle/units/fire_ball.h"
#include "core/main_model.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "skills/unique/unit_player_skill.h"

namespace {

// The shell's and the fire ball's `m_effectFX`, `m_speed`, `m_delay` and `ISpawnEffect` are written once here for the
// two.
class SingleShotSkill : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_effectFX, m_speed, m_delay);
    }

protected:
    virtual Routine Launch() = 0;

    Template m_effectFX;
    float m_speed = 1;

private:
    void StartSkill() override { StartRoutine(ISpawnEffect(m_delay)); }

    // A missile keeps the battle speed of its launch, so one sent into a pause would never arrive.
    Routine ISpawnEffect(float delay) {
        co_await Seconds(delay);
        co_await UntilBattleRuns();
        co_await Launch();
    }

    float m_delay = 0;
};

// A shell, as strong as the companions, that comes down on a random enemy.
class UnitSkillHeroE : public SingleShotSkill {
public:
    void Bind(Binder& bind) override {
        SingleShotSkill::Bind(bind);
        BIND(m_explosionFX, m_layerMask, m_offsetPos, m_dealDMGSize);
    }

private:
    double BaseDamage() const override { return CompanionDamage(); }

    // The shell is told of its end at once: the skill may be gone by then, and a shell whose end waited on it would
    // hang over the field for good. That end comes before its arrival if the flight takes 6 seconds or more.
    Routine Launch() override {
        const Vec2 target = GameLogic::instance().GetRandomPositionEnemy();
        // A copy comes out shown, so it is not activated here.
        const Ref<Node> shell = m_effectFX.Instantiate(container(), target + m_offsetPos);
        const float flight = glm::distance(m_offsetPos, target) / m_speed;
        const float nearlyThere = flight * 0.9f;
        Tween::Move(shell, target, flight)
            .Ease(Ease::Linear)
            .TimeScale(MainModel::battleSpeed)
            .OnComplete(shell, Lasting([this, target] { DealDamageToTarget(target); }));
        for (const auto& part : shell->children()) Tween::Scale(*part, 0, 0.5f).Delay(nearlyThere);
        shell->DestroyAfter(nearlyThere + 0.6f);
        co_await Seconds(nearlyThere);
        co_await Seconds(0.1f);

        // A copy comes out shown, so it is not activated here.
        Node& explosion = m_explosionFX.Instantiate(node(), target);
        // Its own end is 0.5 s off still; the look-up only holds against one taken away sooner, which would crash the
        // move under the ground.
        if (shell) shell->SetParent(ground(), true);
        explosion.SetParent(ground(), true);
        explosion.DestroyAfter(1);
    }

    void DealDamageToTarget(Vec2 target) {
        StrikeEach(Physics::OverlapBox(target, m_dealDMGSize, m_layerMask));
        CastComplete();
    }

    Template m_explosionFX;
    LayerMask m_layerMask;
    // The offset, the box and the points struck are flat, as the field is: a third axis would only ever be 0.
    Vec2 m_offsetPos{};
    Vec2 m_dealDMGSize{};
};
REGISTER_COMPONENT(UnitSkillHeroE);

// A fire ball with two small ones that weave around it. Its flight and their weaving die with it, as every tween
// dies with its target. Its `m_damage`, `GetTotalDamage`, flight and burn on entering an enemy are the treasure's
// fire ball's, written once in FireBallEffect for both.
class UnitSkillFireBallFX : public FireBallEffect {
public:
    void Bind(Binder& bind) override { BIND(m_ballL, m_ballR, m_rangeBall); }

    // Along its parent to the point's x, where the treasure's fire ball goes to a point of the world. The point is
    // flat, as every place on the field.
    void Init(Vec2 targetPos, float duration, double damage) {
        InitLocalX(targetPos.x, duration, damage);
        // Each starts at the other's height, so that the two weave between both heights in opposite phase wherever the
        // layout put them. The heights are set here, before the weaves, and not as the ball begins running: a weave
        // made in the launch's frame takes its start that same frame, before the ball's start, and would bob from the
        // layout's height.
        SetHeight(*m_ballL, m_rangeBall.x);
        SetHeight(*m_ballR, m_rangeBall.y);
        Bob(*m_ballL, m_rangeBall.y);
        Bob(*m_ballR, m_rangeBall.x);
    }

private:
    static void SetHeight(Node& ball, float height) { ball.SetLocalPosition({ball.localPosition().x, height}); }

    static void Bob(Node& ball, float to) {
        Tween::LocalMoveY(ball, to, 0.5f / MainModel::battleSpeed).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    }

    // Each weaves by a looping tween of its own, which dies with it, so no sequences are kept (`m_sequenceBallL`,
    // `m_sequenceBallR`); nor are their first places (`m_ballPosL`, `m_ballPosR`), which nothing reads.
    Ref<Node> m_ballL;
    Ref<Node> m_ballR;
    // The two heights between which they weave.
    Vec2 m_rangeBall{};
};
REGISTER_COMPONENT(UnitSkillFireBallFX);

// Sends the fire ball across the field. The ball rolls for a critical hit again at every enemy.
class UnitSkillHeroH : public SingleShotSkill {
public:
    void Bind(Binder& bind) override {
        SingleShotSkill::Bind(bind);
        BIND(m_startPos, m_finishPos);
    }

private:
    Routine Launch() override {
        auto& ball = m_effectFX.Instantiate<UnitSkillFireBallFX>(container());
        ball.node().SetLocalPosition(m_startPos);
        const float flight = glm::distance(m_startPos, m_finishPos) / m_speed;
        ball.Init(m_finishPos, flight, GetTotalDamage().damage);
        co_await Seconds(flight);
        CastComplete();
    }

    // Places within the skill's parent, which has no depth: two axes, not three.
    Vec2 m_startPos{};
    Vec2 m_finishPos{};
};
REGISTER_COMPONENT(UnitSkillHeroH);

}  // namespace
