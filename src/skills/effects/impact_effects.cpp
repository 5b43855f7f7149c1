#include "skills/effects/impact_effects.h"

#include <utility>

#include "battle/battle_time.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "services/scene/particle_system_call_back.h"

REGISTER_COMPONENT(ArrowStormSkillEffect);
REGISTER_COMPONENT(FireMeteorSkillEffect);
REGISTER_COMPONENT(CometConjurerSkillEffect);
REGISTER_COMPONENT(BigMeteoriteSkillEffect);
REGISTER_COMPONENT(FulminationSkillEffect);
REGISTER_COMPONENT(BigBangSkillEffect);

namespace {

constexpr const char* ANIM_DROP = "hit";
constexpr const char* ANIM_FUSE = "danger";

}  // namespace

void ImpactEffect::Bind(Binder& bind) {
    BIND(m_particleSystem);
}

void ImpactEffect::OnCreate() {
    Listen(m_particleSystem->node().Get<ParticleSystemCallBack>()->stopCallBack, [this] { node().Destroy(); });
}

void LandingEffect::Bind(Binder& bind) {
    ImpactEffect::Bind(bind);
    BIND(m_audioImpact);
}

// The comet, the meteorite and the bolt leave their impact on the section their effect was made on: every section
// scrolls alike, so taking it over to the one last sent to the far end would change nothing.
void LandingEffect::Land(Vec2 point, Node* picture) {
    SoundManager::PlaySound(m_audioImpact, /*loop=*/false, /*battleSound=*/true);
    if (picture) picture->Hide();
    m_particleSystem->node().SetPosition(point);
    // Shown and played alike: every impact is laid out hidden, so a played one must also be shown to be seen, and
    // playing one just shown only starts it anew.
    m_particleSystem->Show();
    m_particleSystem->Play();
    m_callback();
}

void FlightEffect::OnCreate() {
    Listen(GameController::updateBattleSpeedEvent, [this](float speed) { m_tweener.TimeScale(speed); });
    LandingEffect::OnCreate();
}

void FlightEffect::Fly(Node& mover, Node& picture, Vec2 target, Vec2 startOffset, float seconds, Ease ease) {
    // The way from the start to the target, made a unit long; one too short to give a way (0.00001 or less) leaves
    // the picture unturned.
    const Vec2 way = target - (target + startOffset);
    const float length = glm::length(way);
    picture.SetRotation(length > 0.00001f ? AngleOf(way / length) : 0);
    m_tweener = Tween::Move(mover, target, seconds).Ease(ease).TimeScale(MainModel::battleSpeed);
    m_tweener.OnComplete(this, [this, target, flown = Ref<Node>(picture)] { Land(target, flown); });
}

void ArrowStormSkillEffect::Bind(Binder& bind) {
    FlightEffect::Bind(bind);
    BIND(m_arrow);
}

// Only the picture turns along the flight: the impact beside it is drawn upright, splashing up from the ground, and
// would tip over with it. The start is a point of the world; the storm's arrows hang beside the hero, in the battle's
// own node at the world's origin, where that is also their place within the parent. The hero's own volley hangs its
// arrows beside its skill's driver, away from the origin: taken within that parent, its start would be shifted by the
// driver's place, and the arrow would fly askew of the way it points, so it too starts at the target plus the offset.
void ArrowStormSkillEffect::Init(Vec2 target, Vec2 startOffset, float flyDuration, std::function<void()> callback) {
    node().SetPosition(target + startOffset);
    m_callback = std::move(callback);
    Fly(node(), *m_arrow, target, startOffset, flyDuration, Ease::Linear);
}

void CometConjurerSkillEffect::Bind(Binder& bind) {
    FlightEffect::Bind(bind);
    BIND(m_meteorite, m_duration);
}

void CometConjurerSkillEffect::Init(Vec2 target, Vec2 startOffset, std::function<void()> callback) {
    m_callback = std::move(callback);
    m_targetPos = target;
    m_startOffset = startOffset;
    m_moving = true;
}

// The flight starts as the comet starts, once it has its target.
Routine CometConjurerSkillEffect::IFly() {
    co_await Until([this] { return m_moving; });
    m_meteorite->SetPosition(m_targetPos + m_startOffset);
    Fly(*m_meteorite, *m_meteorite, m_targetPos, m_startOffset, m_duration, Ease::InQuart);
}

void BigMeteoriteSkillEffect::Bind(Binder& bind) {
    LandingEffect::Bind(bind);
    BIND(m_meteorite, m_speed);
}

void BigMeteoriteSkillEffect::Init(Vec2 finishTarget, std::function<void()> callback) {
    m_callback = std::move(callback);
    m_finishTarget = finishTarget;
    m_moving = true;
}

// The fall starts as the meteorite starts, once it has its target.
Routine BigMeteoriteSkillEffect::IFall() {
    co_await Until([this] { return m_moving; });
    Tween::Move(m_meteorite, m_finishTarget, glm::distance(node().position(), m_finishTarget) / m_speed)
        .Ease(Ease::InQuart)
        .OnComplete(this, [this] { Land(m_finishTarget, m_meteorite); });
}

void FulminationSkillEffect::Init(Vec2 target, std::function<void()> callback) {
    m_callback = std::move(callback);
    m_targetPos = target;
}

void BigBangSkillEffect::Bind(Binder& bind) {
    ImpactEffect::Bind(bind);
    BIND(m_skeleton, m_audioExplode, m_audioTick);
}

void BigBangSkillEffect::OnCreate() {
    Listen(GameController::updateBattleSpeedEvent, [this](float speed) { m_skeleton->timeScale = speed; });
    Listen(m_skeleton->completeEvent, &BigBangSkillEffect::OnAnimComplete);
    ImpactEffect::OnCreate();
}

void BigBangSkillEffect::Init(float tickDuration, std::function<void()> callBack) {
    m_skeleton->timeScale = MainModel::battleSpeed;
    m_skeleton->SetAnimation(0, ANIM_DROP, false);
    m_soundTick.Stop();
    m_soundTick = SoundManager::PlaySound(m_audioTick, /*loop=*/true, /*battleSound=*/true);
    m_callback = std::move(callBack);
    m_tickDuration = tickDuration;
}

void BigBangSkillEffect::OnAnimComplete(const std::string& animation) {
    if (animation == ANIM_DROP) Explode();
}

void BigBangSkillEffect::Explode() {
    SoundManager::PlaySound(m_audioExplode);
    m_skeleton->SetAnimation(0, ANIM_FUSE, true);
    StartRoutine(IExplode());
}

Routine BigBangSkillEffect::IExplode() {
    // A fuse lit while the battle stands would be divided by a speed of 0 and never burn down.
    co_await UntilBattleRuns();
    co_await Seconds(m_tickDuration / MainModel::battleSpeed);
    m_soundTick.Stop();
    // The strike comes first, then the bomb gives way to its burst.
    m_callback();
    m_skeleton->node().Hide();
    m_particleSystem->Show();
}
