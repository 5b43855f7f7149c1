#pragma once

#include "engine/scene/component.h"

class ParticleSystem;

// Tells code, and the actions that a layout names as on-stop, when the particle system on its node has stopped.
class ParticleSystemCallBack : public Component {
public:
    Event<> stopCallBack;

    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnParticleSystemStopped();

    Ref<ParticleSystem> m_particleSystem;
    Actions m_onStop;
};
