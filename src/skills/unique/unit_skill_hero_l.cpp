#include "skills/homing_skill.h"
#include "skills/unique/unit_player_skill.h"

namespace {

// The same number of homing balls at every cast. The balls are the skill's children and go with it, so its end
// raises no event for them; the running eye and the target last sent are not kept, as nothing reads them.
// Its events, `m_eyeFx`, `m_defaultTarget`, `m_player`, `SpawnEffect`, `OnPlayerDie`, `DealDamageToTarget` and the
// targeting step are written once, in HomingSkill, for it and the thunder ball that a slot casts.
class UnitSkillHeroL : public HomingSkill<UnitPlayerSkill> {
    static constexpr int BALLS = 11;
    static constexpr float RELEASE_SECONDS = 3;

    void StartSkill() override { SpawnEffect(RELEASE_SECONDS); }
    int BallCount() const override { return BALLS; }
};

// The eye is the thunder ball's own, under this name too.
using UnitSkillThunderBallFX = ThunderBallSkillEffect;
// The thunder ball's, but for what it does within 0.00001 of where it goes.
class UnitBulletFollowL : public UnitSkillHeroL::Ball {
    bool HoldsNearPoints() const override { return false; }
};

REGISTER_COMPONENT(UnitSkillHeroL);
REGISTER_COMPONENT(UnitSkillThunderBallFX);
REGISTER_COMPONENT(UnitBulletFollowL);

}  // namespace
