#include "companions/battle/shooting_pet.h"

#include "battle/field/battle_field_controller.h"
#include "battle/pool/object_pool_manager.h"
#include "battle/units/bullet.h"
#include "battle/units/enemy_base.h"
#include "engine/skeleton/skeleton.h"
#include "services/sound_manager.h"

void ShootingPet::Bind(Binder& bind) {
    ObjectPetBase::Bind(bind);
    BIND(m_shootPoint, m_bulletSample, m_miniBombSample, m_bulletSpeed);
}

// The shot's layout carries its Bullet already and a layout is not changed at run time, so each shot is given the
// pool's name as it is taken (Attack): without the name it would go back to no pool and be lost to this companion.
void ShootingPet::OnCreate() {
    ObjectPetBase::OnCreate();
    ObjectPoolManager::instance()->UpdatePooledObject({{m_namePet, m_bulletSample}});
}

// Nobody else would set a paused bomb going again: one thrown before a pause by a companion that then leaves would
// otherwise hang in the air for good.
void ShootingPet::OnDestroy() {
    for (const Tween& flight : m_bulletTweener) flight.Play();
}

// What is thrown outlives a companion that is unequipped, so it sees to its own end: a shot landing after its thrower
// is gone would otherwise reach into a destroyed companion, and one never handed back would be missing from the pool.
void ShootingPet::Attack() {
    const std::optional<LeadingAim> aim = TakeAim(m_bulletSpeed);
    if (!aim) return;
    // The shot sounds once the aim is taken, not before: a field holding only the places of foes gone would otherwise
    // sound a shot that never leaves.
    if (!m_audioShoot.empty()) SoundManager::PlaySound(m_audioShoot, /*loop=*/false, /*battleSound=*/true);
    const float angle = ShotAngle(aim->point);
    // Taking a shot from the pool shows it already, so showing it again once it is tagged has nothing left to do.
    const Ref<Bullet> bullet = ObjectPoolManager::instance()->GetObject<Bullet>(m_namePet);
    bullet->SetupBulletName(m_namePet);
    bullet->node().SetTag("bullet");
    Launch(bullet->node(), *aim, angle).OnComplete(bullet, [self = Ref<ShootingPet>(this), bullet] {
        if (self) self->DealDamageToTarget(self->damage());
        if (bullet) bullet->ReturnToPool();
    });
}

void ShootingPet::OnUpdateThrowMiniBomb(const std::vector<std::string>& companionTypes, double percentDamage) {
    const std::optional<LeadingAim> aim = IsAttackByType(companionTypes) ? TakeAim(m_bulletSpeed) : std::nullopt;
    if (!aim) return;
    // Like a shot, it sounds once the aim is taken: a field holding only the places of foes gone would otherwise sound
    // a bomb that is never thrown.
    if (!m_audioShoot.empty()) SoundManager::PlaySound(m_audioShoot, /*loop=*/false, /*battleSound=*/true);
    const float angle = ShotAngle(aim->point);
    // A copy comes out shown, so it is not activated here.
    const Ref<Node> bomb = m_miniBombSample.Instantiate(BattleFieldController::instance()->currentBattleField());
    const Tween flight =
        Launch(*bomb, *aim, angle).OnComplete(bomb, [self = Ref<ShootingPet>(this), bomb, percentDamage] {
            if (self) self->DealDamageToTarget(self->damage() * percentDamage / 100);
            if (bomb) bomb->Destroy();
        });
    // The flights that have ended leave the list as a new one joins it, so that it never grows past the bombs in the
    // air.
    UpdateTweenerBullets();
    m_bulletTweener.push_back(flight);
}

void ShootingPet::OnBattleSpeedChanged(float speed) {
    ObjectPetBase::OnBattleSpeedChanged(speed);
    UpdateTweenerBullets();
    for (const Tween& flight : m_bulletTweener) speed == 0 ? flight.Pause() : flight.Play();
}

void ShootingPet::UpdateTweenerBullets() {
    std::erase_if(m_bulletTweener, [](const Tween& flight) { return !flight.active(); });
}

Tween ShootingPet::Launch(Node& shot, const LeadingAim& aim, float angle) const {
    Node& section = BattleFieldController::instance()->currentBattleField();
    shot.SetParent(section);
    shot.SetPosition(m_shootPoint->position());
    // A section never turns, so the shot's own rotation under it is its turn in the world as well.
    shot.SetRotation(angle);
    return Tween::LocalMove(shot, section.transform().Inverse().Apply(aim.point), aim.seconds).Ease(Ease::Linear);
}

// Both ends of the angle are world positions, the aim point's and the figure's. The flight itself is a move in the
// section's own space, but a section stands away from the world's origin as the field moves on, and an angle taken
// from a point of one space to a point of the other would turn the shot off the line it flies along.
float ShootingPet::ShotAngle(Vec2 aimPoint) const {
    if (m_shotTurn == ShotTurn::Reversed) return AngleOf(node().position() - aimPoint);
    // Below a length of 0.00001 the direction counts as none, and the shot lies unturned.
    const float angle = AngleOf(Normalized(aimPoint - m_skeleton->node().position()));
    return m_shotTurn == ShotTurn::Along ? angle : -angle;
}

void TurningPet::Bind(Binder& bind) {
    ShootingPet::Bind(bind);
    BIND(m_lerpTime);
}

void TurningPet::OnUpdate() {
    if (m_target) LookAtTarget();
}

// Blending the halved angles as unit vectors is the normalised blend of two turns. The companion and the field round
// the figure never turn, so its own rotation is its turn in the world. A turn kept in degrees has two such vectors, one
// the other reversed; the one nearer the current turn is blended, or the figure would swing the long way round, or not,
// by how its angle happened to be written.
void TurningPet::LookAtTarget() {
    Node& figure = m_skeleton->node();
    const Vec2 to = Rotated({1, 0}, AngleOf(Normalized(m_target->Center() + Vec2{0, 1} - node().position())) / 2);
    const Vec2 from = Rotated({1, 0}, figure.rotation() / 2);
    figure.SetRotation(2 * AngleOf(glm::mix(from, glm::dot(from, to) < 0 ? -to : to, m_lerpTime)));
}
