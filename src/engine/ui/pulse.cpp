/*
 * Scales its node along half a sine wave at the start of each period.
 */
#include "engine/ui/pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/time.h"

REGISTER_COMPONENT(Pulse);

void Pulse::OnUpdate() {
    // By default 0.225 seconds in gives 0.5 and scale 1.22; from 0.45 on it stays 1, at rest.
    const double progress = std::min(std::fmod(Time::now(), m_pulsePeriod) / m_pulseSeconds, 1.0);
    node().SetNudge({0, 0}, 1 + m_pulseSwell * static_cast<float>(std::sin(progress * std::numbers::pi)));
}
