#pragma once

#include <span>

// Keeps a busy mix under full scale: it turns down at once for a peak, and comes back slowly.
class Limiter {
public:
    static constexpr float CEILING = 0.84f;

    // Interleaved stereo. Both sides share one gain, so that nothing shifts sideways.
    void Apply(std::span<float> samples);

private:
    float m_gain = 1;
};
