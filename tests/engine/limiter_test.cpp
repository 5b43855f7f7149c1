/*
 * Puts a quiet, a loud and again a quiet tone through one Limiter, whose state carries over from
 * buffer to buffer: the last check needs the gain to come back after the loud tone.
 */
#include "engine/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<float> SecondOfTone(float amplitude) {
    std::vector<float> samples;
    for (int frame = 0; frame < 44100; ++frame) {
        const float value = amplitude * std::sin(static_cast<float>(frame) * 0.05f);
        samples.insert(samples.end(), {value / 2, value});
    }
    return samples;
}

TEST(LimiterTest, TurnsDownOnlyWhatIsTooLoudAndRecovers) {
    Limiter limiter;
    const std::vector<float> quiet = SecondOfTone(0.5f);
    std::vector<float> samples = quiet;
    limiter.Apply(samples);
    EXPECT_EQ(samples, quiet);

    samples = SecondOfTone(3);
    limiter.Apply(samples);
    EXPECT_NEAR(std::ranges::max(samples), Limiter::CEILING, 1e-4);
    EXPECT_NEAR(std::ranges::min(samples), -Limiter::CEILING, 1e-4);
    // Still a sine, not a wave with its tops cut off.
    const auto atTheTop = std::ranges::count_if(samples, [](float value) { return value > Limiter::CEILING * 0.99f; });
    // A sine spends about 4.5% of its time above 99% of its peak, some 2000 frames here; flattened
    // tops would stay there far longer.
    EXPECT_LT(atTheTop, 44100 / 10);

    samples = quiet;
    limiter.Apply(samples);
    EXPECT_GT(std::ranges::max(samples), 0.49f);
}

}  // namespace
