// The unique skills that launch a row of missiles at every cast.

#include <algorithm>

#include "battle/battle_time.h"
#include "battle/field/battle_field_controller.h"
#include "battle/game_logic.h"
#include "core/main_model.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "services/scene/particle_system_call_back.h"
#include "services/sound_manager.h"
#include "skills/effects/impact_effects.h"
#include "skills/unique/unit_player_skill.h"

namespace {

BattleFieldController& Field() {
    return *BattleFieldController::instance();
}

// A volley at the battle's pace, which is complete when its last missile has hit its box. The arrows' and the swords'
// `m_layerMask`, `m_damageDealed`, `DealDamageToTarget` and launch loop are written once here for the two;
// `IFireArrows` and `ISpawnEffect` run the loop.
class CountedVolley : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_layerMask);
    }

protected:
    // `IFireArrows` or `ISpawnEffect`: the volley of one cast.
    virtual Routine Volley() = 0;
    virtual void Launch(int index) = 0;

    // The pause is read off the battle speed, which always holds what its event last announced, so the arrows and the
    // swords keep no copy of it (`m_paused`) and no handler of that event (`OnUpdateBattleSpeed`).
    Routine IFire(int total, float delay) {
        m_total = total;
        for (int i = 0; i < total; ++i) {
            co_await UntilBattleRuns();
            Launch(i);
            co_await Seconds(delay / MainModel::battleSpeed);
        }
    }

    // For a missile to call as it arrives.
    std::function<void()> HitOn(Vec2 target) {
        return Lasting([this, target] { DealDamageToTarget(target); });
    }

private:
    void StartSkill() override {
        m_damageDealed = 0;
        StartRoutine(Volley());
    }

    // The square that one missile strikes around its point.
    virtual Vec2 HitBox() const = 0;

    void DealDamageToTarget(Vec2 target) {
        StrikeEach(Physics::OverlapBox(target, HitBox(), m_layerMask));
        if (++m_damageDealed == m_total) CastComplete();
    }

    LayerMask m_layerMask;
    // `m_totalArrow` or `m_totalSword`, as the cast's loop was given it, for the last hit to compare with.
    int m_total = 0;
    int m_damageDealed = 0;
};

// Arrows at random enemies.
class UnitSkillHeroC : public CountedVolley {
public:
    void Bind(Binder& bind) override {
        CountedVolley::Bind(bind);
        BIND(m_arrowStormEffect, m_totalArrow, m_startOffSet, m_arrowMoveDuration, m_delayBetweenArrow, m_audioFire);
    }

private:
    Routine Volley() override { return IFireArrows(); }

    Routine IFireArrows() {
        SoundManager::PlaySound(m_audioFire, /*loop=*/false, /*battleSound=*/true);
        return IFire(m_totalArrow, m_delayBetweenArrow);
    }

    void Launch(int) override {
        const Vec2 target = GameLogic::instance().GetRandomPositionEnemy();
        m_arrowStormEffect.Instantiate<ArrowStormSkillEffect>(container())
            .Init(target, m_startOffSet, m_arrowMoveDuration, HitOn(target));
    }

    // The fixed square of every volley's arrow: the layout gives the arrows no box.
    Vec2 HitBox() const override { return ARROW_AREA; }

    Template m_arrowStormEffect;
    int m_totalArrow = 9;
    // A plane offset: the field has no depth, so a point's z would only ever be 0.
    Vec2 m_startOffSet{};
    float m_arrowMoveDuration = 0;
    float m_delayBetweenArrow = 0;
    SoundName m_audioFire;
};
REGISTER_COMPONENT(UnitSkillHeroC);

// Swords, as strong as the companions, that fall on the same points at every cast.
class UnitSkillHeroG : public CountedVolley {
public:
    void Bind(Binder& bind) override {
        CountedVolley::Bind(bind);
        BIND(m_effectFX, m_totalSword, m_speedRand, m_delayBetweenSword, m_sizeBox);
    }

    void OnCreate() override {
        CountedVolley::OnCreate();
        m_randPos = Field().GetRandomPosition(m_speedRand, m_totalSword);
    }

private:
    static constexpr Vec2 BELOW_POINT{0, -100};

    double BaseDamage() const override { return CompanionDamage(); }
    Routine Volley() override { return ISpawnEffect(m_delayBetweenSword); }

    Routine ISpawnEffect(float delay) { return IFire(m_totalSword, delay); }

    void Launch(int index) override {
        const Vec2 target = m_randPos[index] + BELOW_POINT;
        const Ref<Node> sword = m_effectFX.Instantiate(ground(), target);
        sword->Get<ParticleSystemCallBack>()->stopCallBack.Subscribe([sword, hit = HitOn(target)] {
            hit();
            sword->Destroy();
        });
    }

    Vec2 HitBox() const override { return m_sizeBox; }

    // The fall, whose end is the hit.
    Template m_effectFX;
    int m_totalSword = 4;
    // The seed of the points.
    int m_speedRand = 4;
    float m_delayBetweenSword = 0;
    Vec2 m_sizeBox{};

    // Plane points, as every position on the field is.
    std::vector<Vec2> m_randPos;
};
REGISTER_COMPONENT(UnitSkillHeroG);

// A rain of toxic orbs that is stronger at every cast. It keeps real time.
class UnitSkillHeroJ : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_meteor, m_delayBetweenBullet, m_speedRand, m_totalToxicOrb);
    }

private:
    static constexpr int M_MAX_TIMES = 8;

    double BaseDamage() const override { return SkillDamage() * m_maxTimes; }

    void StartSkill() override {
        m_maxTimes = std::clamp(m_maxTimes + 1, 0, M_MAX_TIMES);
        StartRoutine(IFire());
    }

    // Its cast clip (`m_audioCast`) is kept under the one name that every skill's is, and played by the rain, after the
    // cast has counted itself. The rest of its steps are the meteor rain's, written once in IDropMeteors for both
    // skills.
    Routine IFire() {
        PlayCastClip();
        // The orbs hang in the battle itself, the grandparent of the driver that holds the skill.
        const auto parent = [this]() -> Node& { return *container().parent()->parent(); };
        return IDropMeteors(m_meteor, parent, m_speedRand, m_totalToxicOrb, m_delayBetweenBullet);
    }

    Template m_meteor;
    float m_delayBetweenBullet = 0.5f;
    int m_speedRand = 0;
    int m_totalToxicOrb = 9;

    int m_maxTimes = 0;
};
REGISTER_COMPONENT(UnitSkillHeroJ);

// A black hole that throws balls of light over the field. It keeps real time.
class UnitSkillHeroI : public UnitPlayerSkill {
public:
    void Bind(Binder& bind) override {
        UnitPlayerSkill::Bind(bind);
        BIND(m_blackHole, m_bulletSample, m_contactFilter, m_speedRand, m_lightBall, m_delayBetweenBullet, m_speed);
    }

    void OnCreate() override {
        UnitPlayerSkill::OnCreate();
        m_baseScaleHole = m_blackHole->scale();
    }

private:
    static constexpr float M_DURATION_BLACK_HOLE = 0.25f;
    static constexpr float JUMP_HEIGHT = 200;

    void StartSkill() override { StartRoutine(ISpawn()); }

    Routine ISpawn() {
        Tween::Kill(m_blackHole);
        // Hidden until the first cast: its sprites, unlike an effect that has not yet played, would otherwise hang
        // over the hero from the moment the skill is bound.
        m_blackHole->Show();
        PlayHole();
        m_blackHole->SetScale(0);
        Tween::Scale(m_blackHole, m_baseScaleHole, M_DURATION_BLACK_HOLE).Ease(Ease::Linear);
        co_await Seconds(M_DURATION_BLACK_HOLE);

        for (const Vec2 point : Field().GetRandomPosition(m_speedRand, m_lightBall)) {
            Throw(point);
            co_await Seconds(Random::Value() * m_delayBetweenBullet);
        }

        Tween::Scale(m_blackHole, 0, M_DURATION_BLACK_HOLE).Ease(Ease::Linear).OnComplete(this, [this] {
            CastComplete();
        });
    }

    // At every opening: the first enables it, later ones find it still enabled, closed to nothing.
    void PlayHole() const {
        m_blackHole->Visit([](Node& part) {
            if (auto* effect = part.Get<ParticleSystem>()) effect->Play();
        });
    }

    void Throw(Vec2 point) {
        // The copy is placed and only then comes alive, as its layout stands active: Instantiate does both in that
        // order.
        const Ref<Node> ball = m_bulletSample.Instantiate(node(), m_blackHole->position());
        Tween::Jump(ball, point, JUMP_HEIGHT, 1, glm::distance(ball->position(), point) / m_speed)
            .Ease(Ease::Linear)
            .OnComplete(this, [this, ball] { Land(ball); });
    }

    void Land(const Ref<Node>& ball) {
        DealDamageToTarget(*ball->Get<Collider>());
        Tween::Scale(ball, 0, 0.2f).Delay(0.1f).Ease(Ease::Linear).OnComplete(ball, [ball] { ball->Destroy(); });
    }

    // The colliders a ball finds are not kept (`m_colliders`): nothing reads them after.
    void DealDamageToTarget(const Collider& ball) const { StrikeEach(ball.Overlaps(m_contactFilter)); }

    // Inactive until the first cast. A node rather than one particle effect: its sprites and its several effects open
    // and close together.
    Ref<Node> m_blackHole;
    Template m_bulletSample;
    // The engine's colliders filter their contacts by layer alone, so the filter is a layer mask.
    LayerMask m_contactFilter;
    int m_speedRand = 4;
    int m_lightBall = 22;
    // The longest wait between two balls.
    float m_delayBetweenBullet = 0.5f;
    float m_speed = 800;

    // A plane scale: the hole has no depth to scale.
    Vec2 m_baseScaleHole{1};
};
REGISTER_COMPONENT(UnitSkillHeroI);

}  // namespace
