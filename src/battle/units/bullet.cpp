#include "battle/units/bullet.h"

#include "battle/pool/object_pool_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/render/ribbon.h"

REGISTER_COMPONENT(Bullet);
REGISTER_COMPONENT(BulletRotater);

void Bullet::OnDisable() {
    // A shot that goes with its parent is not queued: it could only be skipped later, and would hold a place in its
    // queue that a live shot could take.
    if (node().doomed()) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::instance()) pool->AddObject(m_currentBulletName, this);
}

void BulletRotater::Bind(Binder& bind) {
    BIND(m_rotateType, m_transforms, m_particles, m_yRotateTransforms);
    BIND_OPTIONAL(m_trailRenderer);
}

void BulletRotater::OnCreate() {
    if (!m_yRotateTransforms.empty()) m_startYAngle = m_yRotateTransforms.front()->rotation();
}

void BulletRotater::OnEnable() {
    if (m_trailRenderer) StartRoutine(StartTrail());
}

void BulletRotater::OnDisable() {
    // A visual without a trail has none to clear: reaching through the empty one would crash.
    if (!m_trailRenderer) return;
    m_trailRenderer->Clear();
    m_trailRenderer->emitting = false;
}

Routine BulletRotater::StartTrail() {
    co_await Frames(2);
    m_trailRenderer->emitting = true;
}

void BulletRotater::InitBulletDirection(float x, float y) {
    const float degrees = AngleOf(Vec2{x, y});
    if (m_rotateType == BulletRotationType::Transform) {
        // The shot itself never turns, so a part's angle within it is its angle in the world.
        for (const Ref<Node>& part : m_transforms) part->SetRotation(degrees);
        return;
    }
    // Particles and emitters turn in the plane, in the one sense that every node turns: the field has no depth for the
    // emitters to turn about, and its particles turn no other way than its nodes.
    for (const Ref<ParticleSystem>& particles : m_particles) particles->startRotation = degrees;
    for (const Ref<Node>& emitter : m_yRotateTransforms) emitter->SetRotation(m_startYAngle + degrees);
}
