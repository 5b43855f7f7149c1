#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Per frame: about a fifth of a second at 44.1 kHz.
constexpr float RECOVERY = 1.f / 8820;

}  // namespace

void Limiter::Apply(std::span<float> samples) {
    for (size_t left = 0; left + 1 < samples.size(); left += 2) {
        const float peak = std::max(std::abs(samples[left]), std::abs(samples[left + 1]));
        m_gain += (1 - m_gain) * RECOVERY;
        if (peak * m_gain > CEILING) m_gain = CEILING / peak;
        samples[left] *= m_gain;
        samples[left + 1] *= m_gain;
    }
}
