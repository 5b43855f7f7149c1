#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/base/geometry.h"

// A seedable generator that gives the same numbers with every compiler and library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) : m_state(seed) {}

    uint64_t Next();

    // From 0 up to, but without, 1.
    double Value();

    // From min up to, but without, max; min when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    double Range(double min, double max);

    Vec2 InsideUnitCircle();

    // The hyphenated 36-character form.
    std::string Uuid();

    template <typename Container>
    void Shuffle(Container& items) {
        for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }

private:
    uint64_t m_state;
};

// The game's shared generator.
class Random {
public:
    static void Seed(uint64_t seed);
    static RandomGenerator& shared();

    // For what is only seen or heard, so that drawing a frame or not never changes a roll of the rules.
    static RandomGenerator& cosmetic();

    static double Value() { return shared().Value(); }
    static int Range(int min, int max) { return shared().Range(min, max); }
    static float Range(float min, float max) { return shared().Range(min, max); }
    static double Range(double min, double max) { return shared().Range(min, max); }
    static Vec2 InsideUnitCircle() { return shared().InsideUnitCircle(); }
    static std::string Uuid() { return shared().Uuid(); }

    // The container must not be empty.
    template <typename Container>
    static decltype(auto) Pick(Container& items) {
        return items[Range(0, static_cast<int>(std::size(items)))];
    }
    template <typename Container>
    static void Shuffle(Container& items) {
        shared().Shuffle(items);
    }
};
