#include "battle/field/battle_field_controller.h"
#include "battle/game_logic.h"
#include "battle/pool/object_pool_manager.h"
#include "battle/units/bullet.h"
#include "battle/units/critical_hit.h"
#include "battle/units/enemy_base.h"
#include "battle/units/fire_ball.h"
#include "battle/units/player.h"
#include "castle/treasures/treasure_config.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "equipment/items/gear_config.h"
#include "equipment/rings/ring_model.h"
#include "services/sound_manager.h"

void Player::OnAnimationEvent(const std::string& event) {
    if (event != M_EVENT_ATTACK) return;
    SoundManager::PlaySound(m_audioAttack, /*loop=*/false, /*battleSound=*/true);
    int shots = 1;
    shots += GameUtils::GetRandomPercent(MainModel::totalStats[PlayerStats::TripleShot]);
    shots += GameUtils::GetRandomPercent(MainModel::totalStats[PlayerStats::DoubleShot]);
    while (shots-- > 0) Shoot();
}

std::optional<Player::Aim> Player::TakeAim() {
    const auto aim = LeadingAim::Take(m_target, m_chooseTarget, node().position().x, m_bulletSpeed);
    if (!aim) return std::nullopt;
    return Aim{*aim, false};
}

// Read once the shot is placed, just before it sets off, of the target that the aim has just made sure of.
bool Player::TargetDead() const {
    return m_target->IsDead() && MainModel::currentPlayMode != PlayMode::DwarvenKing;
}

void Player::Shoot() {
    std::optional<Aim> aim = TakeAim();
    if (!aim) return;
    const Vec2 direction = Normalized(aim->point - m_skeleton->node().position());
    Node& section = BattleFieldController::instance()->currentBattleField();
    const Ref<PooledObject> bullet = ObjectPoolManager::instance()->GetObject(m_bulletName);
    Node& shot = bullet->node();
    shot.SetParent(section);
    // The pool hands every copy out shown already, so it is not shown here a second time.
    shot.SetPosition(m_shootPosition->position());
    if (auto* rotater = shot.child(0).Get<BulletRotater>()) {
        rotater->InitBulletDirection(direction.x, direction.y);
    }
    aim->targetDead = TargetDead();

    Tween::LocalMove(shot, section.transform().Inverse().Apply(aim->point), aim->seconds)
        .Ease(Ease::Linear)
        .TimeScale(MainModel::battleSpeed)
        .OnComplete(this, [this, bullet, aim] {
            StrikeTarget(*aim);
            bullet->ReturnToPool();
        });
}

void Player::OnUpdateThrowBullet(ThrowBullet kind, double percentDamage) {
    const std::optional<Aim> aim = IsAttack() ? TakeAim() : std::nullopt;
    if (!aim) return;
    switch (kind) {
        case ThrowBullet::ThrowShuriken: return Throw(m_throwShurikenSample, *aim, percentDamage);
        case ThrowBullet::ThrowWeapon: return Throw(m_throwWeaponSample, *aim, percentDamage, /*showWeapon=*/true);
        case ThrowBullet::ThrowGlowBall: return Throw(m_throwGlowBallSample, *aim, percentDamage);
        case ThrowBullet::ShootFireBall:
            // The launcher's layout is shown, so its copy comes out active and is not shown here a second time.
            if (!m_fireBall) m_fireBall = m_fireBallSample.Instantiate<FireBall>(*node().parent());
            return m_fireBall->Init(CalculateDamage(CriticalHit::Roll().critical) * percentDamage / 100);
    }
}

void Player::Throw(const Template& sample, Aim aim, double percentDamage, bool showWeapon) {
    Node& section = BattleFieldController::instance()->currentBattleField();
    const Ref<Node> thrown = sample.Instantiate(section);
    // A weapon throw whose layout has no part named "weapon" has nothing to show the icon on: reaching for that part
    // would crash the battle, so the throw flies with its own picture.
    if (const Node* picture = showWeapon ? thrown->Find("weapon") : nullptr) {
        const Weapon* weapon = ConfigLoader::instance().gearConfig->GetWeapon(MainModel::currentWeapon());
        if (weapon) picture->Get<SpriteRenderer>()->SetSprite(weapon->GetIcon());
    }
    // A copy of the throw's layout comes out shown already, so it is only put in its place here.
    thrown->SetPosition(m_shootPosition->position());
    aim.targetDead = TargetDead();

    std::erase_if(m_thrownFlights, [](const Tween& flight) { return !flight.active(); });
    m_thrownFlights.push_back(Tween::LocalMoveX(thrown, section.transform().Inverse().Apply(aim.point).x, aim.seconds)
                                  .Ease(Ease::Linear)
                                  .TimeScale(MainModel::battleSpeed)
                                  .OnComplete(this, [this, thrown, aim, percentDamage] {
                                      StrikeTarget(aim, percentDamage);
                                      thrown->Destroy();
                                  }));
}

// The blow goes to whoever is the target when it arrives, which need not be the one aimed at. A throw deals its
// share of a shot.
void Player::StrikeTarget(const Aim& aim, std::optional<double> percentDamage) {
    if (!m_target || aim.targetDead || IsDead()) return;
    const bool crit = CriticalHit::Roll().critical;
    const double damage = CalculateDamage(crit);
    m_target->TakeDamage(percentDamage ? damage * *percentDamage / 100 : damage, crit);
}

double Player::CalculateDamage(bool crit) const {
    const StatTotals& stats = MainModel::totalStats;
    const double base = stats[PlayerStats::ATK] * (stats[PlayerStats::AdvanceAttack] / 100 + 1) *
                        stats[PlayerStats::BasicAttackDamage] * RingModel::GetTotalStatsRing(PlayerStats::ATK);
    return (crit ? stats[PlayerStats::CriticalHitDamage] / 100 + 1 : 1) * base * (m_astrologyBasicDamage / 100 + 1);
}
