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
    // A layout sets its listeners as actions, since an event can't be read from a layout: they sit beside
    // `stopCallBack` and hear every stop it tells of.
    Actions m_onStop;
};
