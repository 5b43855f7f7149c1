#include "services/scene/particle_system_call_back.h"

#include "engine/particles/particle_system.h"

REGISTER_COMPONENT(ParticleSystemCallBack);

void ParticleSystemCallBack::Bind(Binder& bind) {
    BIND(m_particleSystem, m_onStop);
}

// A particle system tells of every stop it comes to, so no stop action needs setting on it first.
void ParticleSystemCallBack::OnCreate() {
    Listen(m_particleSystem->stoppedEvent, &ParticleSystemCallBack::OnParticleSystemStopped);
}

void ParticleSystemCallBack::OnParticleSystemStopped() {
    m_onStop.Invoke();
    stopCallBack.Raise();
}
