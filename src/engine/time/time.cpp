/*
 * Moves the game's time and the real time on by one frame, and returns both to zero on a restart.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/base/restart.h"
#include "engine/time/clock.h"

namespace {

const OnRestart reset{Time::Reset};

}  // namespace

void Time::Advance(double realSeconds) {
    // A frame of 2 s moves game time by a third of a second, but real time by the full 2.
    const double gameSeconds = s_paused ? 0 : std::min(realSeconds, MAX_DELTA);
    s_delta = static_cast<float>(gameSeconds);
    s_realDelta = static_cast<float>(realSeconds);
    s_now += gameSeconds;
    s_real += realSeconds;
    ++s_frame;
    // A fixed clock takes the real seconds, so it also runs on during a pause.
    Clock::Advance(realSeconds);
}

void Time::Reset() {
    s_delta = s_realDelta = 0;
    s_now = s_real = 0;
    s_frame = 0;
    s_paused = false;
}
