#pragma once

#include "engine/base/event.h"

// The life of the running game, whether a window or a script drives it.
class Application {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;
    // The version of the game as built: saved state that is rebuilt once per version is stamped with it.
    static const char* const version;

    // True on going to the background, false on coming back.
    static inline Event<bool> pauseEvent;
    // Follows a pause once everything has heard of it: the last moment to write to the disk.
    static inline Event<> suspendEvent;
    // Once, at a clean end, while the scene still stands.
    static inline Event<> quitEvent;

    static void SetPaused(bool paused);
    static bool paused();

    // Asks whoever drives the frames to stop after this one.
    static void Quit();
    static bool quitRequested();
    // Quits as above, and asks whoever started the game to start it again, as it was started.
    static void Restart();
    static bool restartRequested();

    // From now on SIGINT, SIGTERM and SIGHUP ask the game to stop, and nothing waits for long once they have.
    static void CatchStopSignals();
    static bool stopSignalled();
};
