#pragma once

#include <cstdint>

// The frame clock, in seconds. Game time leaves out what a long frame took beyond MAX_DELTA; real time keeps it.
class Time {
public:
    static constexpr double MAX_DELTA = 1.0 / 3;

    static float delta() { return s_delta; }
    static float realDelta() { return s_realDelta; }
    static double now() { return s_now; }
    static double real() { return s_real; }
    static int64_t frame() { return s_frame; }

    // While something from outside covers the game, game time stands still; frames and real time go on.
    static void SetPaused(bool paused) { s_paused = paused; }

    // Scene::Step calls this at the start of every frame.
    static void Advance(double realSeconds);
    static void Reset();

private:
    static inline float s_delta = 0;
    static inline float s_realDelta = 0;
    static inline double s_now = 0;
    static inline double s_real = 0;
    static inline int64_t s_frame = 0;
    static inline bool s_paused = false;
};
