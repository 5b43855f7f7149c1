// Skills that make one effect, whatever the number of children, and strike a circle where it lands.

#include "battle/game_logic.h"
#include "core/game_controller.h"
#include "engine/physics/collider.h"
#include "equipment/items/skill.h"
#include "skills/effects/impact_effects.h"
#include "skills/player_skill.h"

class SingleStrikeSkill : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_skillEffect, m_layerMask, m_radiusAttack);
    }

protected:
    void DealDamageToTarget(Vec2 point) {
        StrikeEach(Physics::OverlapCircle(point, m_radiusAttack, m_layerMask));
        CastComplete();
    }

    // The one effect of each: the bomb (`m_bangSkillEffect`), the meteorite (`m_bigMeteoriteSkillEffect`), the comet
    // and the bolt (`m_effectFX`).
    Template m_skillEffect;

private:
    // Each of the four strikes the same way, so the bomb's, meteorite's, comet's and bolt's `m_layerMask` and strike
    // radius (the bomb's `m_radius`, the others' `m_radiusAttack`) are kept once here.
    LayerMask m_layerMask;
    float m_radiusAttack = 100;
};

// The meteorite, the comet and the bolt, which aim at a random enemy and keep the point of their latest cast.
class RandomStrikeSkill : public SingleStrikeSkill {
protected:
    // Picks the target and gives the strike, which falls on the point of the skill's latest cast.
    std::function<void()> AimAtRandomEnemy() {
        m_targetPos = GameLogic::instance().GetRandomPositionEnemy();
        return Lasting([this] { DealDamageToTarget(); });
    }

    // The strike of these three takes no point: it falls where the latest cast aimed.
    void DealDamageToTarget() { SingleStrikeSkill::DealDamageToTarget(m_targetPos); }

    // A point of the flat field: two axes, as every point of the battle, so a third would only ever be 0.
    Vec2 m_targetPos{};
};

// Drops a bomb on the nearest enemy.
class BigBang : public SingleStrikeSkill {
public:
    void Bind(Binder& bind) override {
        // Its strike radius, `m_radius`, is the radius-attack shared with the other three.
        SingleStrikeSkill::Bind(bind);
        BIND(m_bombTickDuration);
    }

private:
    void Spawn() override {
        const Vec2 point = GameLogic::instance().GetFirstPositionEnemy(player->position());
        auto* bomb = m_skillEffect.Instantiate(ground(), point).Get<BigBangSkillEffect>();
        bomb->Init(m_bombTickDuration, Lasting([this, point] { DealDamageToTarget(point); }));
    }

    float m_bombTickDuration = 0;
};

class BigMeteorite : public RandomStrikeSkill {
    static constexpr Vec2 START_OFFSET{0, 1000};

    void Spawn() override {
        const auto strike = AimAtRandomEnemy();
        Node& effect = m_skillEffect.Instantiate(ground(), m_targetPos + START_OFFSET);
        effect.Get<BigMeteoriteSkillEffect>()->Init(m_targetPos, strike);
    }
};

// Its end also shortens the longest cooldown on the cast bar, whoever cast it.
class CometConjurer : public RandomStrikeSkill {
public:
    void Bind(Binder& bind) override {
        RandomStrikeSkill::Bind(bind);
        BIND(m_startOffSet);
    }

private:
    void Spawn() override {
        const auto strike = AimAtRandomEnemy();
        m_skillEffect.Instantiate<CometConjurerSkillEffect>(ground()).Init(m_targetPos, m_startOffSet, strike);
    }

    void CastComplete() override {
        PlayerSkill::CastComplete();
        GameController::ReduceCDBestSkill(skill->itemID);
    }

    // Only its x and y are used, so it keeps those two.
    Vec2 m_startOffSet{};
};

class Fulmination : public RandomStrikeSkill {
    void Spawn() override {
        const auto strike = AimAtRandomEnemy();
        m_skillEffect.Instantiate(ground(), m_targetPos).Get<FulminationSkillEffect>()->Init(m_targetPos, strike);
    }
};

REGISTER_COMPONENT(BigBang);
REGISTER_COMPONENT(BigMeteorite);
REGISTER_COMPONENT(CometConjurer);
REGISTER_COMPONENT(Fulmination);
