#pragma once

#include "engine/scene/component.h"

// Keeps the camera shaking, one impulse after another, for as long as it is active.
class ContinuousImpulse : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_impulseDefinition, m_active); }
    void OnUpdate() override;

    // Switched on this way, it switches itself off after the duration.
    void Active(bool active, float duration);

    float LastEventTime = 0;

private:
    struct ImpulseDefinition {
        // Units of shake for a velocity of 1.
        float amplitude = 100;
        float duration = 0.2f;
        float attackTime = 0;
        float sustainTime = 0.2f;

        void Bind(Binder& bind) { BIND(amplitude, duration, attackTime, sustainTime); }
    };

    ImpulseDefinition m_impulseDefinition;
    bool m_active = false;
};
