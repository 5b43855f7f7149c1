// Skills that fire one missile after another at random enemies.

#include "battle/game_logic.h"
#include "engine/physics/collider.h"
#include "services/sound_manager.h"
#include "skills/effects/impact_effects.h"
#include "skills/player_skill.h"

// Every enemy in the square around a missile's point takes a roll of its own. The last strike ends the cast.
// The twins' `m_layerMask`, `m_startOffSet`, `m_audioFire`, `m_damageDealed` and `DealDamageToTarget` are kept once,
// here; the count starts at 0 when the skill is made, so neither twin has a creation step of its own.
class VolleySkill : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_layerMask, m_startOffSet, m_audioFire);
    }

protected:
    // The fire clip is the volley's own, played as its routine begins; the cast clip that other skills play as their
    // cast starts is left empty for the volleys.
    Routine IFire(Template missile, float moveDuration, float delayBetween) {
        m_damageDealed = 0;
        SoundManager::PlaySound(m_audioFire, /*loop=*/false, /*battleSound=*/true);
        for (int i = 0; i < GetNumberOfChild(); ++i) {
            const Vec2 point = GameLogic::instance().GetRandomPositionEnemy();
            auto& flying = missile.Instantiate<ArrowStormSkillEffect>(missileParent());
            flying.Init(point, m_startOffSet, moveDuration, Lasting([this, point] { DealDamageToTarget(point); }));
            co_await Seconds(delayBetween);
        }
    }

private:
    virtual Node& missileParent() const = 0;

    void DealDamageToTarget(Vec2 point) {
        StrikeEach(Physics::OverlapBox(point, ARROW_AREA, m_layerMask));
        if (++m_damageDealed >= GetNumberOfChild()) CastComplete();
    }

    LayerMask m_layerMask;
    // Two axes, as the target points: the field is flat and a node here has no depth, so a third one would move
    // nothing and the turn and the short-offset test read the plane alone.
    Vec2 m_startOffSet{};
    SoundName m_audioFire;

    int m_damageDealed = 0;
};

// Its arrows hang beside the skill, with the hero.
class ArrowStorm : public VolleySkill {
public:
    void Bind(Binder& bind) override {
        VolleySkill::Bind(bind);
        BIND(m_arrowStormSkillEffect, m_arrowMoveDuration, m_delayBetweenArrow);
    }

private:
    void Spawn() override { StartRoutine(IFireArrows()); }
    Routine IFireArrows() { return IFire(m_arrowStormSkillEffect, m_arrowMoveDuration, m_delayBetweenArrow); }
    Node& missileParent() const override { return container(); }

    Template m_arrowStormSkillEffect;
    float m_arrowMoveDuration = 0;
    float m_delayBetweenArrow = 0;
};

// Its meteors hang on the ground and scroll away with it.
class FireMeteor : public VolleySkill {
public:
    void Bind(Binder& bind) override {
        VolleySkill::Bind(bind);
        BIND(m_fireMeteorSkillEffect, m_meteorMoveDuration, m_delayBetweenMeteor);
    }

private:
    void Spawn() override { StartRoutine(IFireMeteor()); }
    Routine IFireMeteor() { return IFire(m_fireMeteorSkillEffect, m_meteorMoveDuration, m_delayBetweenMeteor); }
    Node& missileParent() const override { return ground(); }

    Template m_fireMeteorSkillEffect;
    float m_meteorMoveDuration = 0;
    float m_delayBetweenMeteor = 0;
};

REGISTER_COMPONENT(ArrowStorm);
REGISTER_COMPONENT(FireMeteor);
