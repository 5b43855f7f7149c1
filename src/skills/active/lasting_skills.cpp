// Skills that lay all their children at once, on one spot, for the skill's life time.

#include "battle/game_logic.h"
#include "core/game_controller.h"
#include "equipment/items/skill.h"
#include "skills/effects/timed_effects.h"
#include "skills/player_skill.h"

// Each child reports the end of the cast.
class LastingSkill : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_skillEffect);
    }

protected:
    void Spawn() override {
        for (int i = 0; i < GetNumberOfChild(); ++i) Lay(GetTotalDamage());
    }

    virtual void Lay(SkillHit hit) = 0;

    Vec2 nearestEnemy() const { return GameLogic::instance().GetFirstPositionEnemy(player->position()); }

    // The child of each: `m_summonGhostSkillEffect`, `m_frozenSkillEffect`, `m_blizzardSkillEffect`,
    // `m_laserSkillEffect`.
    Template m_skillEffect;
};

class SummonGhost : public LastingSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        bind.Field("summon-ghost-skill-effect", m_skillEffect);
    }

private:
    void Lay(SkillHit hit) override {
        const Vec2 target = nearestEnemy();
        m_skillEffect.Instantiate<TimedEffect>(ground()).Init(hit.damage, hit.critical, target, skill->lifeTime,
                                                              Completion());
    }
};

class Frozen : public LastingSkill {
public:
    void Bind(Binder& bind) override {
        LastingSkill::Bind(bind);
        BIND(m_slowMotionPerUnit);
    }

private:
    void Lay(SkillHit hit) override {
        auto& ice = m_skillEffect.Instantiate<FrozenSkillEffect>(ground());
        ice.Init(hit.damage, hit.critical, nearestEnemy(), skill->lifeTime, m_slowMotionPerUnit, Completion());
    }

    float m_slowMotionPerUnit = 1;
};

// Rages where its layout puts it.
class Blizzard : public LastingSkill {
    void Lay(SkillHit hit) override {
        auto& storm = m_skillEffect.Instantiate<TimedEffect>(container());
        storm.Init(hit.damage, hit.critical, storm.node().position(), skill->lifeTime, Completion());
    }
};

// A beam at a fixed place before the hero.
class Laser : public LastingSkill {
public:
    void Bind(Binder& bind) override {
        LastingSkill::Bind(bind);
        BIND(m_offset);
    }

private:
    void Lay(SkillHit hit) override {
        auto& beam = m_skillEffect.Instantiate<TimedEffect>(container());
        beam.Init(hit.damage, hit.critical, player->position() + m_offset, skill->lifeTime, Completion());
    }

protected:
    // Two axes: the field is flat, and a node here has no depth to offset.
    Vec2 m_offset{};
};

// A beam that also heals the hero. Its sunbeams stand where the laser's beams stand, `m_offset` and `SpawnLaser` with
// them.
class Suncatcher : public Laser {
public:
    void Bind(Binder& bind) override {
        Laser::Bind(bind);
        BIND(m_recover);
    }

private:
    // The sunbeam's place is taken before the sunbeam is made.
    void Lay(SkillHit hit) override {
        const Vec2 place = player->position() + m_offset;
        auto& sunbeam = m_skillEffect.Instantiate<TimedEffect>(container());
        sunbeam.Init(hit.damage, hit.critical, place, skill->lifeTime, Completion());
    }

    void Spawn() override {
        Laser::Spawn();
        GameController::PlayerHeal(m_recover);
    }

    // A fraction of the hero's maximum health.
    float m_recover = 0;
};

REGISTER_COMPONENT(SummonGhost);
REGISTER_COMPONENT(Frozen);
REGISTER_COMPONENT(Blizzard);
REGISTER_COMPONENT(Laser);
REGISTER_COMPONENT(Suncatcher);
