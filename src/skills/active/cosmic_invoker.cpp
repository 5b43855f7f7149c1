#include "battle/field/battle_field_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "skills/player_skill.h"

// A pulsing explosion, then two lines of dust that flare up and strike part after part, whatever the battle speed.
// Each child of a line is one part, with a collider and a particle effect.
class CosmicInvokerSkillEffect : public Component {
public:
    using Strike = std::function<void(const std::vector<Ref<Collider>>&)>;

    void Bind(Binder& bind) override { BIND(m_explosionFX, m_dustLeftFX, m_dustRightFX, m_duration); }

    void Init(LayerMask contactFilter, Strike callback, std::function<void()> completed) {
        m_contactFilter = contactFilter;
        m_callback = std::move(callback);
        m_completed = std::move(completed);
        m_scaleExplosion = m_explosionFX->scale() * PUNCH;
        m_explosionFX->SetScale(EXPLOSION_SCALE);
        m_playing = true;
    }

    void OnStart() override { StartRoutine(IPlay()); }

    // What has moved to the ground would otherwise stay there when the battle is cleared in mid-cast; a part that has
    // already ended is gone.
    void OnDestroy() override {
        for (Node* part : {m_explosionFX, m_dustLeftFX, m_dustRightFX}) {
            if (part) part->Destroy();
        }
    }

private:
    static constexpr float EXPLOSION_SCALE = 5;
    static constexpr float PUNCH = 4;
    static constexpr float PULSE_SECONDS = 1;
    static constexpr float DUST_DELAY = 0.5f;
    static constexpr float AFTERGLOW_SECONDS = 1.5f;

    Routine IPlay() {
        co_await Until([this] { return m_playing; });
        Tween::PunchScale(m_explosionFX, m_scaleExplosion, PULSE_SECONDS).Ease(Ease::Linear).OnComplete(this, [this] {
            m_explosionFX->Destroy();
        });
        co_await Seconds(DUST_DELAY);

        MoveToGround(m_explosionFX);
        // The lines run on the effect, not on the shared routine host: they strike through it,
        // and a line left running after the effect had gone with the battle would reach into what is no more.
        StartRoutine(IDust(m_dustLeftFX, m_duration));
        StartRoutine(IDust(m_dustRightFX, m_duration));
        co_await Seconds(m_duration * static_cast<float>(m_dustLeftFX->childCount()) + AFTERGLOW_SECONDS +
                         m_duration * static_cast<float>(m_dustRightFX->childCount()));

        if (m_completed) m_completed();
        node().Destroy();
    }

    Routine IDust(Ref<Node> line, float duration) {
        MoveToGround(line);
        for (int i = 0; i < line->childCount(); ++i) {
            Node& part = line->child(i);
            const Ref<Collider> collider = part.Get<Collider>();
            const Ref<ParticleSystem> particles = part.Get<ParticleSystem>();
            particles->Play();
            co_await IDelayCallBack([this, collider] { DetectEnemies(*collider); }, duration * 0.5f);
        }
        co_await Seconds(duration * 0.5f);
        line->Destroy();
    }

    static Routine IDelayCallBack(std::function<void()> callBack, float duration) {
        co_await Seconds(duration);
        if (callBack) callBack();
    }

    void DetectEnemies(const Collider& collider) const {
        if (const auto found = collider.Overlaps(m_contactFilter); !found.empty()) m_callback(found);
    }

    static void MoveToGround(Node* part) {
        part->SetParent(BattleFieldController::instance()->lastBattleField(), true);
    }

    Ref<Node> m_explosionFX;
    Ref<Node> m_dustLeftFX;
    Ref<Node> m_dustRightFX;
    // A part strikes half of this after it flares up.
    float m_duration = 0;

    Strike m_callback;
    std::function<void()> m_completed;
    LayerMask m_contactFilter;
    // The engine scales on two axes, so the pulse's punch has no third.
    Vec2 m_scaleExplosion{};
    bool m_playing = false;
};

// The number of children plays no part, and one roll serves all enemies of a strike.
class CosmicInvoker : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_skillEffect, m_contactFilter);
    }

private:
    void Spawn() override {
        const auto strike = [skill = Hold(*this)](const std::vector<Ref<Collider>>& colliders) {
            skill->DealDamageToTarget(colliders);
        };
        m_skillEffect.Instantiate<CosmicInvokerSkillEffect>(container()).Init(m_contactFilter, strike, Completion());
    }

    void DealDamageToTarget(const std::vector<Ref<Collider>>& colliders) { GetTotalDamage().DealTo(colliders); }

    Template m_skillEffect;
    LayerMask m_contactFilter;
};

REGISTER_COMPONENT(CosmicInvokerSkillEffect);
REGISTER_COMPONENT(CosmicInvoker);
