#pragma once

#include <cstdint>

// Tests and tools start the game many times in one process. A file with static state declares
// `const OnRestart reset{[] { ... }};` to have it cleared between two runs.
class OnRestart {
public:
    explicit OnRestart(void (*reset)());
};

class Restart {
public:
    // Destroys the scene, then clears every subscriber list and all registered static state.
    static void ResetEverything();

    // Changes with every reset, for caches that would rather check than register.
    static uint32_t generation() { return s_generation; }

private:
    static inline uint32_t s_generation = 0;
};
