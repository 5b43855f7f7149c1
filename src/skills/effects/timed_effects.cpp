#include "skills/effects/timed_effects.h"

#include <algorithm>

#include "battle/battle_time.h"
#include "battle/units/enemy_base.h"
#include "core/main_model.h"
#include "engine/physics/collider.h"
#include "engine/render/canvas.h"
#include "engine/time/time.h"
#include "services/sound_manager.h"
#include "skills/effects/coroutine_deal_damage_target.h"

REGISTER_COMPONENT(LaserSkillEffect);
REGISTER_COMPONENT(BoarBeastSkillEffect);
REGISTER_COMPONENT(EddySkillEffect);
REGISTER_COMPONENT(SummonGhostSkillEffect);
REGISTER_COMPONENT(SuncatcherSkillEffect);
REGISTER_COMPONENT(BlizzardSkillEffect);
REGISTER_COMPONENT(FrozenSkillEffect);

namespace {

constexpr float FADE_IN_SECONDS = 0.12f;
constexpr float FADE_OUT_SECONDS = 0.3f;

}  // namespace

void TimedEffect::Bind(Binder& bind) {
    BIND(m_trigger, m_audioStart);
    BIND_OPTIONAL(m_fader);
}

// The trigger's entries and leavings are tied to OnAttack and OnExitAttack here, in code: a layout can wire only a
// pointer's events to actions, not a collider's, so a sunbeam left to its layout would never strike.
void TimedEffect::OnCreate() {
    if (!m_audioStart.empty()) SoundManager::PlaySound(m_audioStart, /*loop=*/false, /*battleSound=*/true);
    Listen(m_trigger->enterEvent, [this](const Ref<Collider>& other) {
        if (m_attack) OnAttack(other);
    });
    Listen(m_trigger->exitEvent, [this](const Ref<Collider>& other) {
        if (m_attack) OnExitAttack(other);
    });
}

void TimedEffect::Init(double damage, bool critical, Vec2 position, float lifeTime, std::function<void()> callback) {
    m_hit = {critical, damage};
    m_callback = std::move(callback);
    m_lifeTime = lifeTime;
    node().SetPosition(position);
    m_attack = true;
    Fade();
}

void TimedEffect::OnUpdate() {
    if (!m_attack) return;
    m_lifeTimer += BattleDelta();
    Fade();
    if (m_lifeTimer < m_lifeTime) return;
    End();
}

// The beam, the boar and the eddy report their end before they stop striking.
void TimedEffect::End() {
    Report();
    m_attack = false;
    node().Destroy();
}

void TimedEffect::Report() {
    if (m_callback) m_callback();
}

// A look that the effect's layout asks for, as it asks for its clips: the life and the blows are the same with it.
void TimedEffect::Fade() {
    // A layout without a fader shows its effect whole: there is no alpha to set, and setting one would crash.
    if (!m_fader) return;
    const float alpha = std::min(m_lifeTimer / FADE_IN_SECONDS, (m_lifeTime - m_lifeTimer) / FADE_OUT_SECONDS);
    // Whole between the fades, and none once the life is over: an alpha past 0 or 1 would blend wrongly.
    m_fader->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void LaserSkillEffect::OnAttack(const Ref<Collider>& collider) {
    StartRoutine(HitOnceSeen(EnemyOf(collider)));
}

// The beam reaches past the edge of the screen, where enemies take no damage yet: struck as it enters there, an enemy
// would walk through the beam unhurt, since it enters only once.
Routine LaserSkillEffect::HitOnceSeen(Ref<EnemyBase> enemy) {
    co_await Until([&enemy] { return !enemy || enemy->IsVisible(); });
    if (m_attack) m_hit.DealTo(enemy.get());
}

void RunningEffect::Bind(Binder& bind) {
    TimedEffect::Bind(bind);
    BIND(m_speed, m_lifeTime, m_audioImpact);
}

// Made a moment ago, it keeps the place it was made at and its layout's life time, and its timer still stands at 0, so
// the shared start sets nothing of these anew.
void RunningEffect::Init(double damage, bool critical, std::function<void()> callback) {
    TimedEffect::Init(damage, critical, node().position(), m_lifeTime, std::move(callback));
}

// It also moves in the frame its life ends, before it goes at the end of that frame: its speed by the frame's time,
// then by the battle's speed.
void RunningEffect::OnUpdate() {
    const bool moving = m_attack;
    TimedEffect::OnUpdate();
    // Along the field's right, which is its own: it is made unturned and under no parent.
    if (moving) node().Translate({m_speed * Time::delta() * MainModel::battleSpeed, 0});
}

// The enemy struck is not kept as the last one hit (`m_target`): nothing reads it, and every entry is a blow of its
// own. Only foes stand on the layer that the trigger meets. The impact clip is the boar's: the eddy's layout gives
// none, so an eddy strikes without a sound.
void RunningEffect::OnAttack(const Ref<Collider>& other) {
    SoundManager::PlaySound(m_audioImpact, /*loop=*/false, /*battleSound=*/true);
    m_hit.DealTo(other);
}

void LingeringArea::OnAttack(const Ref<Collider>& other) {
    const Ref<EnemyBase> enemy = EnemyOf(other);
    if (!enemy || std::ranges::any_of(m_contacts, [&](const Contact& known) { return known.enemy == enemy; })) return;

    OnEnemyEnter(*enemy);
    auto& ticker = enemy->node().Add<CoroutineDealDamageTarget>();
    // Listed before its first tick, which may kill the enemy and free the wound with it at once: a handle taken after
    // would be read off freed memory, and the game could crash.
    m_contacts.push_back({enemy, ticker});
    ticker.Init(m_lifeTime, [enemy, hit = m_hit] { hit.DealTo(enemy.get()); });
}

// The wound taken off is this area's own, not the first one on the enemy: that may be another area's, which would then
// stop while this one's kept ticking on an enemy that has left it.
void LingeringArea::OnExitAttack(const Ref<Collider>& other) {
    EnemyBase* enemy = EnemyOf(other);
    const auto contact = std::ranges::find(m_contacts, enemy, [](const Contact& known) { return known.enemy.get(); });
    if (!enemy || contact == m_contacts.end()) return;

    OnEnemyLeave(*enemy);
    // An enemy killed inside has already lost its wound to the pool: removing the gone one would crash.
    if (contact->ticker) contact->ticker->Remove();
    m_contacts.erase(contact);
}

// A field stops striking before it reports its end.
void LingeringArea::End() {
    m_attack = false;
    Report();
    node().Destroy();
}

void LingeringArea::OnDestroy() {
    for (const auto& [enemy, ticker] : m_contacts) {
        if (enemy) enemy->OnUpdateSpeed(MainModel::battleSpeed);
        // This area's own wound again, as on leaving; one killed inside lost it to the pool already, and removing that
        // gone one would crash.
        if (ticker) ticker->Remove();
    }
    m_contacts.clear();
}

void FrozenSkillEffect::Init(double damage, bool critical, Vec2 position, float lifeTime, float slowMotionPerUnit,
                             std::function<void()> callback) {
    LingeringArea::Init(damage, critical, position, lifeTime, std::move(callback));
    m_slowMotionPerUnit = slowMotionPerUnit;
}

void FrozenSkillEffect::OnEnemyEnter(EnemyBase& enemy) {
    enemy.OnUpdateSpeed(m_slowMotionPerUnit * MainModel::battleSpeed);
}

void FrozenSkillEffect::OnEnemyLeave(EnemyBase& enemy) {
    enemy.OnUpdateSpeed(MainModel::battleSpeed);
}
