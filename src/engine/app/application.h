#pragma once

#include "engine/base/event.h"

struct RawInput;

// The life of the running game, whether a window or a script drives it.
class Application {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    // Before the scene's step, with the real seconds since the last frame, and after it.
    static inline Event<double> beginFrameEvent;
    static inline Event<> endFrameEvent;
    // True on going to the background, false on coming back.
    static inline Event<bool> pauseEvent;
    // Once, at a clean end, while the scene still stands.
    static inline Event<> quitEvent;

    static void Handle(const RawInput& input);
    static void Step(double seconds = FRAME_SECONDS);

    static void SetPaused(bool paused);
    static bool paused();

    // Asks whoever drives the frames to stop after this one.
    static void Quit();
    static bool quitRequested();
};
