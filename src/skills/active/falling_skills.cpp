// Skills that send their children one after another, each carrying its own roll to everybody in an area.

#include "battle/field/battle_field_controller.h"
#include "battle/game_logic.h"
#include "skills/effects/area_strikes.h"
#include "skills/player_skill.h"

// Drops stones on a pattern of points that is the same at every cast.
class MeteorSwarm : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_meteor, m_delayBetweenBullet, m_speedRand);
    }

private:
    void Spawn() override { StartRoutine(IFire()); }

    Routine IFire() { return IDropMeteors(m_meteor, ground, m_speedRand, GetNumberOfChild(), m_delayBetweenBullet); }

    Template m_meteor;
    float m_delayBetweenBullet = 0.5f;
    // The seed of the pattern.
    int m_speedRand = 0;
};

// Strikes random enemies, or else a fixed pattern of points.
class StrikeLightning : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_thunder, m_delayBetweenThunder, m_isTarget, m_seedRand);
    }

private:
    void Spawn() override { StartRoutine(IStrike()); }

    Routine IStrike() {
        std::vector<Vec2> points;
        if (!m_isTarget) points = BattleFieldController::instance()->GetRandomPosition(m_seedRand, GetNumberOfChild());
        for (int i = 0; i < (m_isTarget ? GetNumberOfChild() : std::ssize(points)); ++i) {
            const SkillHit hit = GetTotalDamage();
            const Vec2 point = m_isTarget ? GameLogic::instance().GetRandomPositionEnemy() : points[i];
            m_thunder.Instantiate(ground(), point).Get<StrikeLightningSkillEffect>()->Init(hit.damage, hit.critical);
            co_await Seconds(m_delayBetweenThunder);
        }
        CastComplete();
    }

    Template m_thunder;
    float m_delayBetweenThunder = 0.5f;
    bool m_isTarget = false;
    int m_seedRand = 0;
};

// Lines tornadoes up before the hero and sets them off in turn.
class Tornado : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_tornadoSkillEffect, m_offset, m_delayBetweenTornado);
    }

    // Nobody is left to set off those that still wait: their wind never starts, so it would never end them either,
    // and they would stand unseen on the ground for good.
    void OnDestroy() override {
        PlayerSkill::OnDestroy();
        for (TornadoSkillEffect* tornado : m_placed) {
            if (tornado && !tornado->playing()) tornado->node().Destroy();
        }
    }

private:
    void Spawn() override { StartRoutine(ISpawnTornado()); }

    Routine ISpawnTornado() {
        m_damageDealed = 0;
        std::erase(m_placed, nullptr);

        std::vector<Ref<TornadoSkillEffect>> row;
        for (int i = 0; i < GetNumberOfChild(); ++i) {
            const SkillHit hit = GetTotalDamage();
            auto& tornado = m_tornadoSkillEffect.Instantiate<TornadoSkillEffect>(ground());
            tornado.Init(hit.damage, hit.critical, player->position() + Vec2{m_offset.x * static_cast<float>(i + 1), 0},
                         Lasting([this] { DealDamageToTarget(); }));
            row.emplace_back(tornado);
            m_placed.emplace_back(tornado);
            co_await NextFrame();
        }
        for (const Ref<TornadoSkillEffect>& tornado : row) {
            // One swept off the field with the wave's other effects is gone and is not set off: setting it off would
            // crash.
            if (tornado) tornado->Play();
            co_await Seconds(m_delayBetweenTornado);
        }
    }

    void DealDamageToTarget() {
        if (++m_damageDealed >= GetNumberOfChild()) CastComplete();
    }

    Template m_tornadoSkillEffect;
    Vec2 m_offset{};
    float m_delayBetweenTornado = 0;

    // Pulses of this cast; 0 when the skill is made too, so the tornado has no creation step of its own.
    int m_damageDealed = 0;
    std::vector<Ref<TornadoSkillEffect>> m_placed;
};

REGISTER_COMPONENT(MeteorSwarm);
REGISTER_COMPONENT(StrikeLightning);
REGISTER_COMPONENT(Tornado);
