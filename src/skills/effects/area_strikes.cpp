/*
 * Carries a roll made by the skill to the moment an effect strikes. Init stores the roll, so it
 * has to come before any strike: the meteor strikes when its fall ends, the lightning as its
 * routine starts, the tornado only after a separate Play. The meteor and the lightning then
 * destroy their own nodes, while the tornado waits for its particles to stop.
 */
#include "skills/effects/area_strikes.h"

#include "battle/field/battle_field_controller.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "services/scene/particle_system_call_back.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(MeteorSwarmSkillEffect);
REGISTER_COMPONENT(StrikeLightningSkillEffect);
REGISTER_COMPONENT(TornadoSkillEffect);

namespace {

constexpr float LIGHTNING_LINGERS = 1;
constexpr float TORNADO_WIND_UP = 0.5f;

}  // namespace

void AreaStrike::Bind(Binder& bind) {
    BIND(m_collider, m_contactFilter);
}

// The colliders found are not kept (`m_contacts`): nothing reads them after.
void AreaStrike::Strike() const {
    m_hit.DealTo(m_collider->Overlaps(m_contactFilter));
}

// The size comes from the collider's node, which must carry a BoxCollider, but the box is centred
// on the effect's own node.
void AreaStrike::StrikeBox() const {
    const Vec2 size = m_collider->node().Get<BoxCollider>()->size();
    m_hit.DealTo(Physics::OverlapBox(node().position(), size, m_contactFilter));
}

void MeteorSwarmSkillEffect::Bind(Binder& bind) {
    AreaStrike::Bind(bind);
    BIND(m_effectExplode, m_yPosOffset, m_sprite, m_rotateSpeed, m_moveSpeed, m_ease, m_audioImpact);
}

void MeteorSwarmSkillEffect::OnCreate() {
    Listen(GameController::updateBattleSpeedEvent, [this](float) { m_fallTweener.TimeScale(MainModel::battleSpeed); });
}

// With a target height of 200 and an offset of 300, the meteor starts at 500 and falls to 200.
void MeteorSwarmSkillEffect::Init(double damage, bool critical, Vec2 target) {
    m_hit = {critical, damage};
    node().SetPosition(target + Vec2{0, m_yPosOffset});
    // The ground and the battle, the two parents a meteor has, lie at height 0, so the point's height in the world is
    // its height within them. The tween holds the point, so the meteor does not keep it (`m_targetPos`).
    m_fallTweener =
        Tween::LocalMoveY(node(), target.y, m_moveSpeed).Ease(m_ease).OnComplete(this, [this] { Explode(); });
}

void MeteorSwarmSkillEffect::OnUpdate() {
    m_sprite->SetRotation(m_sprite->rotation() + m_rotateSpeed);
}

void MeteorSwarmSkillEffect::Explode() {
    SoundManager::PlaySound(m_audioImpact, /*loop=*/false, /*battleSound=*/true);
    Strike();
    // The explosion leaves the meteor before the meteor is destroyed, or it would go with its
    // parent.
    m_effectExplode->SetParent(BattleFieldController::instance()->lastBattleField(), true);
    m_effectExplode->Show();
    node().Destroy();
}

void StrikeLightningSkillEffect::Bind(Binder& bind) {
    AreaStrike::Bind(bind);
    BIND(m_audioImpact);
}

void StrikeLightningSkillEffect::Init(double damage, bool critical) {
    m_hit = {critical, damage};
    StartRoutine(IExplode());
}

Routine StrikeLightningSkillEffect::IExplode() {
    SoundManager::PlaySound(m_audioImpact, /*loop=*/false, /*battleSound=*/true);
    StrikeBox();
    // The damage is already dealt; the wait only keeps the node in place a little longer.
    co_await Seconds(LIGHTNING_LINGERS);
    node().Destroy();
}

void TornadoSkillEffect::Bind(Binder& bind) {
    AreaStrike::Bind(bind);
    BIND(m_particleSystem);
}

void TornadoSkillEffect::OnCreate() {
    // Particles that never start never stop, so a tornado that is not played does not reach this.
    Listen(m_particleSystem->node().Get<ParticleSystemCallBack>()->stopCallBack, [this] { node().Destroy(); });
}

void TornadoSkillEffect::Init(double damage, bool critical, Vec2 position, std::function<void()> callback) {
    m_hit = {critical, damage};
    node().SetPosition(position);
    m_callback = std::move(callback);
}

void TornadoSkillEffect::Play() {
    m_particleSystem->Show();
    m_particleSystem->Play();
    // The strike comes before the callback, because the last tornado's callback completes the
    // cast.
    After(TORNADO_WIND_UP, [this] {
        Strike();
        m_callback();
    });
}

bool TornadoSkillEffect::playing() const {
    return m_particleSystem->playing();
}
