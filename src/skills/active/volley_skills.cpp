// Skills that fire one missile after another at random enemies.

#include "battle/game_logic.h"
#include "engine/physics/collider.h"
#include "skills/effects/impact_effects.h"
#include "skills/player_skill.h"

// Every enemy in the square around a missile's point takes a roll of its own. The last strike ends the cast.
class VolleySkill : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_missile, m_layerMask, m_startOffSet, m_moveDuration, m_delayBetween);
    }

private:
    virtual Node& missileParent() const = 0;

    void Spawn() override { StartRoutine(IFireArrows()); }

    Routine IFireArrows() {
        m_damageDealed = 0;
        for (int i = 0; i < GetNumberOfChild(); ++i) {
            const Vec2 point = GameLogic::instance().GetRandomPositionEnemy();
            auto& missile = m_missile.Instantiate<ArrowStormSkillEffect>(missileParent());
            missile.Init(point, m_startOffSet, m_moveDuration, Lasting([this, point] { DealDamageToTarget(point); }));
            co_await Seconds(m_delayBetween);
        }
    }

    void DealDamageToTarget(Vec2 point) {
        StrikeEach(Physics::OverlapBox(point, ARROW_AREA, m_layerMask));
        if (++m_damageDealed >= GetNumberOfChild()) CastComplete();
    }

    Template m_missile;
    LayerMask m_layerMask;
    Vec2 m_startOffSet{};
    float m_moveDuration = 0;
    float m_delayBetween = 0;

    int m_damageDealed = 0;
};

class ArrowStorm : public VolleySkill {
    Node& missileParent() const override { return container(); }
};

class FireMeteor : public VolleySkill {
    Node& missileParent() const override { return ground(); }
};

REGISTER_COMPONENT(ArrowStorm);
REGISTER_COMPONENT(FireMeteor);
