#include <cmath>

#include "equipment/items/skill.h"
#include "skills/homing_skill.h"
#include "skills/player_skill.h"

// Releases its children and a steady stream of further balls over the skill's life time.
class ThunderBall : public HomingSkill<PlayerSkill> {
    static constexpr float BALLS_PER_SECOND = 3.5f;

    void Teardown() override {
        destroyBallEvent.Raise();
        PlayerSkill::Teardown();
        StopListening(GameController::playerDieEvent);
    }

    void Spawn() override {
        const int stream = static_cast<int>(std::ceil(skill->lifeTime * BALLS_PER_SECOND));
        SpawnEffect(GetNumberOfChild() + stream, skill->lifeTime);
    }
};

using BulletFollow = ThunderBall::Ball;

REGISTER_COMPONENT(ThunderBall);
REGISTER_COMPONENT(BulletFollow);
