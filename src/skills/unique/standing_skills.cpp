// The unique skills that one cast switches on for good. They keep real time, whatever the battle speed.

#include <algorithm>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "skills/effects/coroutine_deal_damage_target.h"
#include "skills/unique/unit_player_skill.h"

namespace {

// Hits everything in a circle around its effect. The aura, the shield and the fire each have an effect, a filter, a
// radius and a pulse (`m_effectFX`, `m_contactFilter`, `m_dealDMGRadius`, `DealDamageToTarget`); they are written
// once here for the three.
class PulseSkill : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_effectFX, m_contactFilter, m_dealDMGRadius);
    }

protected:
    // One pulse. Tells whether anything was in reach. The colliders it finds are not kept (`m_colliders`): nothing
    // reads them after.
    bool DealDamageToTarget() const {
        const auto colliders = Physics::OverlapCircle(m_effectFX->node().position(), m_dealDMGRadius, m_contactFilter);
        StrikeEach(colliders);
        return !colliders.empty();
    }

    void PlayEffect() const { m_effectFX->Play(); }

    Ref<ParticleSystem> m_effectFX;

private:
    LayerMask m_contactFilter;
    float m_dealDMGRadius = 0;
};

// An aura that pulses at an even pace.
class UnitSkillHeroA : public PulseSkill {
public:
    void Bind(Binder& bind) override {
        PulseSkill::Bind(bind);
        BIND(m_duration);
    }

    void OnCreate() override {
        PulseSkill::OnCreate();
        // Quiet until the first cast switches the aura on.
        m_stop = true;
        m_effectFX->Stop();
    }

    void OnUpdate() override {
        if (m_stop) return;
        m_time += Time::delta();
        if (m_time < m_duration) return;
        m_time = 0;
        if (!GameLogic::instance().IsDead() && DealDamageToTarget() && !m_effectFX->playing()) PlayEffect();
    }

private:
    void StartSkill() override { m_stop = false; }

    float m_duration = 1;
    bool m_stop = false;
    float m_time = 0;
};
REGISTER_COMPONENT(UnitSkillHeroA);

// Answers a hit on the hero with a burst of pulses, and is armed again once its effect has ended. The shield's and the
// fire's `m_loop`, `m_isPlaying`, `OnPlayerDamage` and `ISpawn` are written once here for the two, so each one's own
// fields (the shield's chance, length and scale, the fire's length and heal) come after these rather than among them.
class BurstSkill : public PulseSkill {
public:
    void Bind(Binder& bind) override {
        PulseSkill::Bind(bind);
        BIND(m_loop);
    }

    void OnCreate() override {
        PulseSkill::OnCreate();
        Listen(GameController::playerTakeDamage, &BurstSkill::OnPlayerDamage);
        // Quiet until the first cast arms the skill.
        m_isPlaying = true;
        m_effectFX->Stop();
    }

    void OnDestroy() override {
        StopAllRoutines();
        UnitPlayerSkill::OnDestroy();
        StopListening(GameController::playerTakeDamage);
    }

protected:
    explicit BurstSkill(float burstSeconds) : m_burstSeconds(burstSeconds) {}

    virtual bool Triggers() const { return true; }
    // Opens a burst; it plays the effect.
    virtual void OnBurst() = 0;
    virtual bool IsCutShort() const { return false; }

private:
    void StartSkill() override { m_isPlaying = false; }

    void OnPlayerDamage(double /*damage*/) {
        if (m_isPlaying || !Triggers()) return;
        m_isPlaying = true;
        StopAllRoutines();
        StartRoutine(ISpawn(m_burstSeconds));
    }

    Routine ISpawn(float duration) {
        const float interval = duration / m_loop;
        OnBurst();
        for (int pulse = 1; static_cast<float>(pulse) <= m_loop; ++pulse) {
            if (IsCutShort()) {
                m_effectFX->Stop();
                m_isPlaying = false;
                co_return;
            }
            DealDamageToTarget();
            co_await Seconds(interval);
        }
        co_await Until([this] { return !m_effectFX->playing(); });
        m_isPlaying = false;
    }

    float m_burstSeconds;
    float m_loop = 1;
    // Also before the first cast.
    bool m_isPlaying = false;
};

// A shield that now and then slams down around the hero. It wards off no damage.
class UnitSkillHeroB : public BurstSkill {
public:
    UnitSkillHeroB() : BurstSkill(M_DURATION_CREATE_SHIELD) {}

    void OnCreate() override {
        BurstSkill::OnCreate();
        m_scalePunch = m_effectFX->node().scale();
    }

private:
    static constexpr float M_RATIO_CREATE_SHIELD = 15;
    static constexpr float M_DURATION_CREATE_SHIELD = 2;

    bool Triggers() const override { return GameUtils::GetRandomPercent(M_RATIO_CREATE_SHIELD); }
    bool IsCutShort() const override { return GameLogic::instance().IsDead(); }

    void OnBurst() override {
        PlayEffect();
        m_effectFX->node().SetScale(5);
        Tween::Scale(m_effectFX, m_scalePunch, 0.2f).Ease(Ease::Linear);
    }

    // The effect's own scale, noted at creation. Two axes: a node here scales in the plane alone and has no depth.
    Vec2 m_scalePunch{1};
};
REGISTER_COMPONENT(UnitSkillHeroB);

// A flare at every hit, which also heals.
class UnitSkillHeroF : public BurstSkill {
public:
    UnitSkillHeroF() : BurstSkill(M_DURATION_FIRE_BALL) {}

    void Bind(Binder& bind) override {
        BurstSkill::Bind(bind);
        BIND(m_recover);
    }

private:
    static constexpr float M_DURATION_FIRE_BALL = 2;

    void OnBurst() override {
        GameController::PlayerHeal(m_recover / 100);
        PlayEffect();
    }

    // Percent of the hero's maximum health.
    float m_recover = 1;
};
REGISTER_COMPONENT(UnitSkillHeroF);

// A storm over every boss that enters the field, which strikes it once a second.
class UnitSkillHeroD : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_cloudSample, m_electricSample);
    }

    void OnCreate() override {
        UnitPlayerSkill::OnCreate();
        Listen(CharacterController::dealDamageBossEvent, &UnitSkillHeroD::OnDealDamageBoss);
    }

    void OnDestroy() override {
        CharacterModel::IsDealDMGBoss = false;
        UnitPlayerSkill::OnDestroy();
        StopListening(CharacterController::dealDamageBossEvent);
        // Every storm goes, also those after a boss that is gone: they would otherwise hang on bosses for good.
        for (const Storm& storm : m_cloudObjects) {
            if (storm.cloud) storm.cloud->Destroy();
            if (storm.lightning) storm.lightning->node().Destroy();
            if (storm.strikes) storm.strikes->Remove();
        }
        m_cloudObjects.clear();
    }

private:
    static constexpr float STORM_SECONDS = 99999;
    static constexpr Vec2 CLOUD_ABOVE_BAR{0, 60};

    // Cloud and lightning go to the pool with their boss and come back with it; the strikes end there. One list of
    // these, in marking order, holds both the storm of each boss and the bosses marked.
    struct Storm {
        Ref<EnemyBase> boss;
        Ref<Node> cloud;
        Ref<ParticleSystem> lightning;
        Ref<CoroutineDealDamageTarget> strikes;
    };

    void StartSkill() override { CharacterModel::IsDealDMGBoss = true; }

    void OnDealDamageBoss(Collider* target) {
        EnemyBase* boss = EnemyOf(target);
        if (!boss ||
            std::ranges::any_of(m_cloudObjects, [boss](const Storm& storm) { return storm.boss.get() == boss; })) {
            return;
        }

        Node& body = boss->node();
        Node& cloud = m_cloudSample.Instantiate(body);
        if (const Node* bar = body.Find("hp-bar")) cloud.SetLocalPosition(bar->localPosition() + CLOUD_ABOVE_BAR);
        auto& lightning = m_electricSample.Instantiate<ParticleSystem>(body);
        if (const Node* center = body.Find("center")) lightning.node().SetLocalPosition(center->localPosition());
        // Both copies are active as they are made: there is nothing left to switch on.
        auto& strikes = body.Add<CoroutineDealDamageTarget>();
        const Storm storm{boss, cloud, lightning, strikes};
        // Guarded: a ticker still left on a boss after the skill has gone would strike through a skill that no longer
        // exists and crash the game.
        strikes.Init(STORM_SECONDS, Guard([this, storm] { Strike(storm); }));
        m_cloudObjects.push_back(storm);
    }

    void Strike(const Storm& storm) const {
        if (!storm.boss->IsVisible()) return;
        storm.lightning->Stop();
        GetTotalDamage().DealTo(storm.boss.get());
        storm.lightning->Play();
    }

    Template m_cloudSample;
    Template m_electricSample;

    std::vector<Storm> m_cloudObjects;
};
REGISTER_COMPONENT(UnitSkillHeroD);

}  // namespace
