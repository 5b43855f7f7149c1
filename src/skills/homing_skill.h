#pragma once

#include <vector>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "skills/effects/homing_ball.h"

// A skill whose eye releases homing balls. They outlive the cast and circle the hero between fights. The thunder
// ball's fields, events and steps are kept here, once for it and for the hero whose own skill releases the same balls.
// Each kind of base has its own pair of events, which all its balls obey, whichever object made them. No list of the
// live balls is kept (`m_bullets`), nor an event to keep one by (`updateBulletEvent`, `OnUpdateBullet`): nothing would
// read it.
template <typename Base>
class HomingSkill : public Base {
public:
    // It sends the enemy itself, not its transform: only an enemy of the battle's list, or none, is ever sent.
    static inline Event<Ref<EnemyBase>> updateTargetEvent;
    static inline Event<> destroyBallEvent;

    class Ball : public HomingBall {
    public:
        void OnCreate() override {
            Listen(updateTargetEvent, &HomingBall::OnChangeTarget);
            Listen(destroyBallEvent, &HomingBall::Destroy);
        }
    };

    void Bind(Binder& bind) override {
        Base::Bind(bind);
        BIND(m_eyeFx, m_defaultTarget);
    }

    void OnCreate() override {
        m_player = GameLogic::instance().player();
        Base::OnCreate();
        this->Listen(GameController::playerDieEvent, &HomingSkill::OnPlayerDie);
    }

    // The target is handed to the balls, not kept (`m_target`): nothing reads it.
    void OnUpdate() override {
        if (!m_player || m_player->IsDead()) return;
        const auto& enemies = GameLogic::instance().enemies();
        updateTargetEvent.Raise(m_player->IsAttack() && !enemies.empty() ? enemies.front() : nullptr);
    }

protected:
    // The eye opens at the hero, and only then are its balls counted, to leave over the seconds at an even pace.
    // The eye is not kept (`m_eyeEffect`): it closes and goes by itself, and nothing asks for it meanwhile.
    void SpawnEffect(float seconds) {
        Node& eye = m_eyeFx.Instantiate(this->node(), m_player->node().position());
        const int count = BallCount();
        // The strike and the completion are dropped once the skill is gone: a ball or an eye that outlived it would
        // otherwise call into a skill that no longer exists and crash the game.
        eye.Get<ThunderBallSkillEffect>()->Init({count, seconds / static_cast<float>(count)}, m_defaultTarget,
                                                this->Guard(&HomingSkill::DealDamageToTarget),
                                                this->Guard([this] { this->CastComplete(); }));
    }

    virtual int BallCount() const = 0;

private:
    void OnPlayerDie() { destroyBallEvent.Raise(); }

    // A ball only ever flies at an enemy.
    void DealDamageToTarget(EnemyBase& target) { this->GetTotalDamage().DealTo(&target); }

    Template m_eyeFx;
    // The points that idle balls circle through, named in the layout, so no `SetupDefault` gathers them.
    std::vector<Ref<Node>> m_defaultTarget;

    Ref<Player> m_player;
};
