#pragma once

#include <string>
#include <vector>

#include "battle/pool/pooled_object.h"

class ParticleSystem;
class TrailRenderer;

// A pooled shot. It goes back to the kind of whoever fired it, which its template was told.
class Bullet : public PooledObject {
public:
    void Bind(Binder& bind) override { BIND(m_currentBulletName); }
    void SetupBulletName(std::string name) { m_currentBulletName = std::move(name); }
    // Hands the shot back under its bullet name rather than its object name.
    void OnDisable() override;

private:
    std::string m_currentBulletName;
};

NAMED_ENUM(BulletRotationType, Transform, Particle);

// Turns the look of a shot towards its flight, and keeps a reused shot from trailing from its last place.
class BulletRotater : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The flight direction, a unit vector in the plane (or zero).
    void InitBulletDirection(float x, float y);

private:
    Routine StartTrail();

    BulletRotationType m_rotateType = BulletRotationType::Particle;
    std::vector<Ref<Node>> m_transforms;
    std::vector<Ref<ParticleSystem>> m_particles;
    // Emitters, which turn from the angle that they were given.
    std::vector<Ref<Node>> m_yRotateTransforms;
    Ref<TrailRenderer> m_trailRenderer;
    float m_startYAngle = 0;
};
