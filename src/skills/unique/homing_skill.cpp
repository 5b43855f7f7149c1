/*
 * Each cast puts an eye at the hero's position and hands it the ball count, the pace, the idle
 * points and callbacks for a strike and for the end of the cast. Balls are steered apart from
 * that, through two static events: one carries the current target every frame while the hero
 * lives, the other destroys them when the hero dies.
 */
#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "skills/effects/homing_ball.h"
#include "skills/unique/unit_player_skill.h"

namespace {

// Opens an eye over the hero that releases homing balls. They outlive the cast, and gather while nobody fights.
class UnitSkillHeroL : public UnitPlayerSkill {
public:
    // Static, so a ball can subscribe without holding a reference to the skill.
    static inline Event<Ref<EnemyBase>> updateTargetEvent;
    static inline Event<> destroyBallEvent;

    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_eyeFx, m_impactFX, m_defaultTarget);
    }

    void OnCreate() override {
        UnitPlayerSkill::OnCreate();
        m_player = GameLogic::instance().player();
        Listen(GameController::playerDieEvent, [] { destroyBallEvent.Raise(); });
    }

    void OnUpdate() override {
        // Raised even when the target is unchanged, so a ball released later learns it by the next
        // update.
        if (m_player && !m_player->IsDead()) updateTargetEvent.Raise(HomingBall::CurrentTarget());
    }

private:
    static constexpr int BALLS = 11;
    // Shared among the balls: 3 / 11 gives each about 0.27 s.
    static constexpr float RELEASE_SECONDS = 3;

    void StartSkill() override {
        Node& eye = m_eyeFx.Instantiate(node(), m_player->node().position());
        eye.Get<ThunderBallSkillEffect>()->Init(BALLS, RELEASE_SECONDS / BALLS, m_defaultTarget,
                                                Guard(&UnitSkillHeroL::Strike), Guard([this] { CastComplete(); }));
    }

    void Strike(EnemyBase& enemy) {
        m_impactFX.Instantiate(node(), enemy.Center());
        // Rolled per strike, so each ball can crit on its own.
        GetTotalDamage().DealTo(&enemy);
    }

    Template m_eyeFx;
    Template m_impactFX;
    // The points that idle balls circle through.
    std::vector<Ref<Node>> m_defaultTarget;

    Ref<Player> m_player;
};
REGISTER_COMPONENT(UnitSkillHeroL);

class UnitBulletFollowL : public HomingBall {
public:
    void OnCreate() override {
        Listen(UnitSkillHeroL::updateTargetEvent, &HomingBall::OnChangeTarget);
        Listen(UnitSkillHeroL::destroyBallEvent, &HomingBall::Destroy);
    }
};
REGISTER_COMPONENT(UnitBulletFollowL);

}  // namespace
