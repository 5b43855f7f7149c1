#include "battle/units/enemy_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/field/battle_field_controller.h"
#include "battle/hud/damage_text_popup.h"
#include "battle/hud/health_bar_view.h"
#include "battle/pool/object_pool_manager.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"

namespace {

constexpr float KNOCK_BACK = 14;
constexpr float CRITICAL_SHAKE = 6;

}  // namespace

void EnemyBase::Bind(Binder& bind) {
    BIND(isSpawnRandom, distanceAttackPlayer, m_skeleton, m_shadow, m_animIdle, m_animAttack, m_hpBar, m_center,
         m_fxHit, m_fxDead, m_audioDead, m_audioStartAttack);
}

void EnemyBase::OnCreate() {
    Listen(GameController::updateBattleSpeedEvent, &EnemyBase::OnUpdateSpeed);
    // A copy made while the battle runs fast takes its pace at once: at its own it would slide under a walk at twice
    // that, and strike at half the rate, until the speed next changed.
    OnUpdateSpeed(MainModel::battleSpeed);
}

// It stops hearing its animations first, then the battle speed.
void EnemyBase::OnDestroy() {
    if (hearsItsAnimations()) {
        StopListening(m_skeleton->namedEvent);
        StopListening(m_skeleton->completeEvent);
    }
    StopListening(GameController::updateBattleSpeedEvent);
}

// At a copy's first arrival, once the spawner has placed it, given it its health and added it to the fight, it
// starts hearing its animations, then strikes a boss: the same copy back from the pool is not struck again.
void EnemyBase::OnStart() {
    if (hearsItsAnimations()) {
        Listen(m_skeleton->namedEvent, &EnemyBase::OnAnimEvent);
        Listen(m_skeleton->completeEvent, &EnemyBase::OnAnimComplete);
    }
    if (countsAsBoss() && CharacterModel::IsDealDMGBoss) CharacterController::DealDamageBoss(node().Get<Collider>());
}

void EnemyBase::Init(EnemyModel model) {
    m_damage = model.damage;
    m_health = m_maxHealth = m_lastHealth = model.health;

    std::vector<PoolObjectConfig> kinds;
    // Only an effect that goes back to a pool gets a kind: any other would be made afresh at every hit and never
    // taken away.
    const auto addKind = [&](const LayoutName& effect) {
        if (effect.empty() || !Template(effect).prototype().Get<PooledObject>()) return std::string();
        return kinds.emplace_back(effect + "-" + node().name(), Template(effect)).name;
    };
    m_hitPoolName = addKind(m_fxHit);
    m_deadPoolName = addKind(m_fxDead);
    ObjectPoolManager::instance()->UpdatePooledObject(kinds);

    m_hpBar->UpdateValue(1);
    m_hpBar->Hide();
}

Tween EnemyBase::Travel(Vec2 target, float unitsPerSecond) {
    const float seconds = std::abs(target.x - node().position().x) / unitsPerSecond;
    return m_moveTween = Tween::MoveX(node(), target.x, seconds).Ease(Ease::Linear);
}

void EnemyBase::Walk(Vec2 target, float unitsPerSecond) {
    Travel(target, unitsPerSecond)
        .OnComplete(this, [this] { Attack(); })
        .TimeScale(MainModel::battleSpeed * BonusMoveSpeed());
    m_skeleton->SetAnimation(0, "run", true);
}

void EnemyBase::Attack() {
    m_skeleton->SetAnimation(0, m_animAttack, true);
    if (!m_audioStartAttack.empty()) SoundManager::PlaySound(m_audioStartAttack, /*loop=*/false, /*battleSound=*/true);
}

void EnemyBase::OnAnimComplete(const std::string& animation) {
    if (animation == m_animAttack) HitPlayer();
}

// Held within single precision: turning a larger blow into one is undefined, and could hand the hero any number.
void EnemyBase::HitPlayer() const {
    GameController::PlayerTakeDamage(static_cast<float>(std::min<double>(Damage(), std::numeric_limits<float>::max())));
}

void EnemyBase::OnUpdateSpeed(float speed) {
    m_skeleton->timeScale = BonusMoveSpeed() * speed;
    m_moveTween.TimeScale(BonusMoveSpeed() * speed);
}

double EnemyBase::Damage() const {
    return m_damage * std::max(0.0, MainModel::totalStats[PlayerStats::DecreaseEnemyDamage]);
}

float EnemyBase::BonusMoveSpeed() {
    return std::max(0.1f, static_cast<float>(MainModel::totalStats[PlayerStats::DecreaseEnemySpeed]));
}

// The battle has one camera, which GameUtils::IsObjectVisible asks, so no kind keeps one of its own. A copy back in
// its pool is not seen: by its bounds alone a skill still holding a foe cleared away alive could fell it, pay a kill
// that never was and end a wave early.
bool EnemyBase::IsVisible() const {
    return node().activeInScene() && (GameUtils::IsObjectVisible(*m_skeleton) || GameUtils::IsObjectVisible(*m_shadow));
}

double EnemyBase::EffectiveDamage(double damage) const {
    return damage * MainModel::totalStats[PlayerStats::NormalEnemyDamage] / 100;
}

// Held at none and above: a blow of no number then fells the foe instead of leaving one that never dies and a wave
// that never clears.
double EnemyBase::HealthAfter(double dealt) const {
    return std::max(0.0, m_health - dealt);
}

void EnemyBase::TakeDamage(double damage, bool hasCrit) {
    if (IsDead() || !IsVisible()) return;
    const double dealt = EffectiveDamage(damage);
    m_health = HealthAfter(dealt);
    UpdateHealthBar(healthFraction());
    if (IsDead()) {
        m_moveTween.Kill();
        GameController::EnemyKill(this);
        Kill();
    }
    ShowDamage(dealt, hasCrit);
}

void EnemyBase::UpdateHealthBar(float value) {
    if (value != 1 && !m_hpBar->node().active()) m_hpBar->Show();
    m_hpBar->UpdateValue(value);
}

void EnemyBase::ShowDamage(double damage, bool hasCrit) {
    if (auto* text = dynamic_cast<DamageTextPopup*>(TakeFromPool(DamageTextPopup::KIND))) {
        // The shown bar goes with the number, which then keeps clear of it: laid over the bar, each would hide the
        // other.
        const bool barShown = m_hpBar->node().activeInScene();
        text->SetUp(GameUtils::DoubleToString(damage, 0), hasCrit,
                    barShown ? std::optional(m_hpBar->node().worldRect()) : std::nullopt);
    }
    ShowHit();
    // Beside the number and the hit effect, the art direction's hit: every blow flashes the foe white and knocks it
    // back 14 px, and a critical one adds a 6 px shake of the battle only.
    if (hasCrit) Camera::Shake(CRITICAL_SHAKE, 0.15f);
}

void EnemyBase::ShowHit() {
    TakeFromPool(m_hitPoolName);
    // A killed foe is back in its pool, and a knock-back over a running one would leave it off its place.
    if (IsDead() || m_flinch.active()) return;
    m_skeleton->Flash();
    m_flinch = Tween::PunchPosition(m_skeleton, {KNOCK_BACK, 0}, 0.16f, 0, 0);
}

void EnemyBase::Kill() {
    TakeFromPool(m_deadPoolName);
    if (!m_audioDead.empty()) SoundManager::PlaySound(m_audioDead, /*loop=*/false, /*battleSound=*/true);
    ReturnToPool();
}

PooledObject* EnemyBase::TakeFromPool(const std::string& kind) const {
    PooledObject* object = kind.empty() ? nullptr : ObjectPoolManager::instance()->GetObject(kind);
    // No effect of that kind, none set or none the pool could make: placing the missing object would crash.
    if (!object) return nullptr;
    object->node().SetParent(BattleFieldController::instance()->lastBattleField());
    object->node().SetPosition(Center());
    return object;
}
