#pragma once

#include "engine/scene/component.h"

// Swells its node for a moment every so often, as a badge does to catch the eye. All beat together, and the node's
// own scale is left to tweens.
class Pulse : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_pulsePeriod, m_pulseSeconds, m_pulseSwell); }
    void OnUpdate() override;
    void OnDisable() override { node().SetNudge({0, 0}); }

private:
    float m_pulsePeriod = 2;
    float m_pulseSeconds = 0.45f;
    float m_pulseSwell = 0.22f;
};
