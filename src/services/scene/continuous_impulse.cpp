#include "services/scene/continuous_impulse.h"

#include "engine/render/camera.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(ContinuousImpulse);

namespace {

constexpr Vec2 VELOCITY{0.1f, 0.1f};

}  // namespace

void ContinuousImpulse::Active(bool active, float duration) {
    m_active = active;
    m_impulseDefinition.duration = duration;
    StopAllRoutines();
    if (active) After(duration, [this] { m_active = false; });
}

void ContinuousImpulse::OnUpdate() {
    const ImpulseDefinition& impulse = m_impulseDefinition;
    if (!m_active || Time::now() - LastEventTime <= impulse.attackTime + impulse.sustainTime) return;
    // The camera shake has no source position and no direction: it is as strong wherever the object stands, and the
    // velocity gives only its strength.
    Camera::Shake(glm::length(VELOCITY) * impulse.amplitude, impulse.duration);
    LastEventTime = static_cast<float>(Time::now());
}
