#include <cmath>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "equipment/items/skill.h"
#include "skills/effects/homing_ball.h"
#include "skills/player_skill.h"

// Opens an eye that releases homing balls. They outlive the cast, circle the hero between fights, and all obey the
// same two events, whichever object made them.
class ThunderBall : public PlayerSkill {
public:
    static inline Event<Ref<EnemyBase>> updateTargetEvent;
    static inline Event<> destroyBallEvent;

    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_eyeFx, m_defaultTarget);
    }

    void OnCreate() override {
        m_player = GameLogic::instance().player();
        PlayerSkill::OnCreate();
        Listen(GameController::playerDieEvent, [] { destroyBallEvent.Raise(); });
    }

    void OnUpdate() override {
        if (m_player && !m_player->IsDead()) updateTargetEvent.Raise(HomingBall::CurrentTarget());
    }

private:
    static constexpr float BALLS_PER_SECOND = 3.5f;

    void Teardown() override {
        destroyBallEvent.Raise();
        PlayerSkill::Teardown();
        StopListening(GameController::playerDieEvent);
    }

    void Spawn() override {
        const int count = GetNumberOfChild() + static_cast<int>(std::ceil(skill->lifeTime * BALLS_PER_SECOND));
        auto* eye = m_eyeFx.Instantiate(node(), player->position()).Get<ThunderBallSkillEffect>();
        eye->Init(count, skill->lifeTime / static_cast<float>(count), m_defaultTarget,
                  Guard(&ThunderBall::DealDamageToTarget), Guard(&ThunderBall::CastComplete));
    }

    void DealDamageToTarget(EnemyBase& enemy) { GetTotalDamage().DealTo(&enemy); }

    Template m_eyeFx;
    // The points that the balls circle.
    std::vector<Ref<Node>> m_defaultTarget;

    Ref<Player> m_player;
};

class BulletFollow : public HomingBall {
public:
    void OnCreate() override {
        Listen(ThunderBall::updateTargetEvent, &BulletFollow::OnChangeTarget);
        Listen(ThunderBall::destroyBallEvent, &BulletFollow::Destroy);
    }
};

REGISTER_COMPONENT(ThunderBall);
REGISTER_COMPONENT(BulletFollow);
