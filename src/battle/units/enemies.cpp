#include "battle/units/enemies.h"

#include <algorithm>
#include <limits>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "modes/core/mode_controller.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(Enemy);
REGISTER_COMPONENT(Boss);
REGISTER_COMPONENT(EnemyHouse);
REGISTER_COMPONENT(EnemyIdle);
REGISTER_COMPONENT(EnemyKing);
REGISTER_COMPONENT(EnemyAngryGiant);

void Enemy::Move(Vec2 target) {
    Walk(target, DifficultyModel::speedEnemyBase());
}

void Boss::Bind(Binder& bind) {
    EnemyBase::Bind(bind);
    BIND(m_audioAttack);
}

void Boss::Move(Vec2 target) {
    Walk(target, DifficultyModel::speedBossBase());
}

void Boss::OnAnimEvent(const std::string& event) {
    if (event != m_animAttack) return;
    HitPlayer();
    SoundManager::PlaySound(m_audioAttack, /*loop=*/false, /*battleSound=*/true);
}

double Boss::EffectiveDamage(double damage) const {
    return damage * MainModel::totalStats[PlayerStats::BossDamage];
}

// A boss's health stays within what a double holds, and a remainder below the smallest single-precision amount
// fells it and is set to none: left as it was, a boss gone back to its pool would still count as alive to whoever
// still holds it, and the hero would keep aiming at it.
double Boss::HealthAfter(double dealt) const {
    const double left = std::clamp(m_health - dealt, 0.0, std::numeric_limits<double>::max());
    return left <= std::numeric_limits<float>::denorm_min() ? 0 : left;
}

void StandingEnemy::OnCreate() {
    Enemy::OnCreate();
    // A field change done or a boss wave on its way, the fight finds it where it stands: either stops its glide.
    Listen(GameController::joinBattleFieldEvent, [this](bool /*attack*/) { m_moveTween.Kill(); });
}

// After the speed handler it stops hearing the fight's start. No timed routine runs on it, and the engine has
// stopped any before this, so there is none left to stop.
void StandingEnemy::OnDestroy() {
    Enemy::OnDestroy();
    StopListening(GameController::joinBattleFieldEvent);
}

void StandingEnemy::Move(Vec2 target) {
    Travel(target, 2 * DifficultyModel::config.basicEnemyStats.baseMoveSpeed).TimeScale(MainModel::battleSpeed);
    m_skeleton->SetAnimation(0, glideAnimation(), true);
}

bool EnemyHouse::IsVisible() const {
    return node().activeInScene() && GameUtils::IsObjectVisible(*m_shadow);
}

void EnemyIdle::Bind(Binder& bind) {
    EnemyBase::Bind(bind);
    BIND(m_animHit, m_optionDeadDamage, m_damagePerUnit);
}

void EnemyIdle::ShowHit() {
    if (!m_optionDeadDamage) {
        EnemyBase::ShowHit();
    } else if (static_cast<float>(m_lastHealth / m_maxHealth) - healthFraction() >= m_damagePerUnit) {
        EnemyBase::ShowHit();
        m_lastHealth = m_health;
    }
    m_skeleton->SetAnimation(1, m_animHit, false)->attachmentThreshold = HIT_ATTACHMENT_THRESHOLD;
    // Queued behind the hit, the empty pose with its 0.2 s mix starts as the hit completes, as if set at its end.
    m_skeleton->AddEmptyAnimation(1, 0.2f);
}

void LeagueEnemy::OnEnable() {
    m_isFinish = false;
}

void LeagueEnemy::Init(EnemyModel model) {
    EnemyBase::Init(model);
    ReportHealth(1);
}

void LeagueEnemy::Move(Vec2 target) {
    Walk(target, DifficultyModel::config.basicEnemyStats.baseMoveSpeed);
}

void LeagueEnemy::TakeDamage(double damage, bool hasCrit) {
    if (!IsVisible() || m_isFinish) return;

    // A bar that the overflow has emptied already counts as gone: its health over a maximum below none would show it
    // full again, and the king's damage record would count it as untouched.
    m_health -= damage;
    ReportHealth(m_maxHealth > 0 ? healthFraction() : 0);
    if (IsDead()) {
        AskForNextBar(m_health, Guard([this](bool finish, double nextDamage, double nextHealth) {
                          if (!finish) return Init({nextDamage, nextHealth});
                          m_isFinish = true;
                          m_moveTween.Kill();
                          GameController::EnemyKill(this);
                          Kill();
                      }));
    }
    ShowDamage(damage, hasCrit);
}

void EnemyKing::ReportHealth(float fraction) const {
    ModeController::UpdateHealthBarModeDemonKing(fraction);
}

void EnemyKing::AskForNextBar(double excess, const Answer& answer) const {
    ModeController::UpdateModeKing(excess, answer);
}

void EnemyAngryGiant::ReportHealth(float fraction) const {
    ModeController::UpdateHealthBarModeAngryGiant(fraction);
}

void EnemyAngryGiant::AskForNextBar(double excess, const Answer& answer) const {
    ModeController::UpdateModeAngryGiant(excess, answer);
}
