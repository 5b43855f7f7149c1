/*
 * Turns one 64-bit state into numbers, ranges, points and ids, all drawn through Next, so the
 * order of calls decides every result. The two generators of Random start from system entropy
 * until Seed fixes both.
 */
#include "engine/random/random.h"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace {

uint64_t SystemSeed() {
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

}  // namespace

// SplitMix64.
uint64_t RandomGenerator::Next() {
    uint64_t mixed = m_state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return mixed ^ mixed >> 31;
}

double RandomGenerator::Value() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

int RandomGenerator::Range(int min, int max) {
    // An empty range draws nothing and leaves the state as it was.
    if (max <= min) return min;
    // Widened first, as the span from -2'000'000'000 to 2'000'000'000 overflows an int.
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % count));
}

float RandomGenerator::Range(float min, float max) {
    return static_cast<float>(Range(double{min}, double{max}));
}

double RandomGenerator::Range(double min, double max) {
    return min + (max - min) * Value();
}

Vec2 RandomGenerator::InsideUnitCircle() {
    // The root spreads points evenly by area: a Value of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    const auto radius = static_cast<float>(std::sqrt(Value()));
    return Rotated({radius, 0}, Range(0.0f, 360.0f));
}

std::string RandomGenerator::Uuid() {
    const uint64_t high = Next();
    const uint64_t low = Next();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff, high & 0xfff,
                       low >> 50 | 0x8000, low & 0xffff'ffff'ffff);
}

void Random::Seed(uint64_t seed) {
    shared() = RandomGenerator(seed);
    cosmetic() = RandomGenerator(~seed);
}

RandomGenerator& Random::shared() {
    static RandomGenerator generator(SystemSeed());
    return generator;
}

RandomGenerator& Random::cosmetic() {
    static RandomGenerator generator(SystemSeed());
    return generator;
}
