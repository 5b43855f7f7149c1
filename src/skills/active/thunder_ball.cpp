#include <cmath>

#include "equipment/items/skill.h"
#include "skills/homing_skill.h"
#include "skills/player_skill.h"

// Releases its children and a steady stream of further balls over the skill's life time.
class ThunderBall : public HomingSkill<PlayerSkill> {
public:
    // Balls a second of the skill's life time.
    static constexpr float aspd() { return 3.5f; }

private:
    void Teardown() override {
        destroyBallEvent.Raise();
        PlayerSkill::Teardown();
        StopListening(GameController::playerDieEvent);
    }

    // The shared start opens no cast for it and plays no cast clip, as its layout names none: it only rolls the heal
    // chance before the eye.
    void Spawn() override { SpawnEffect(skill->lifeTime); }

    // The count of `SpawnEffect` is worked out here: the shared eye also serves the hero whose own skill releases a
    // fixed number of balls.
    int BallCount() const override {
        return GetNumberOfChild() + static_cast<int>(std::ceil(skill->lifeTime * aspd()));
    }
};

using BulletFollow = ThunderBall::Ball;

REGISTER_COMPONENT(ThunderBall);
REGISTER_COMPONENT(BulletFollow);
