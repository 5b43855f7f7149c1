#pragma once

#include "engine/time/date_time.h"

// The one wall clock of the game. It follows the system's until it is fixed, and from then on only the frames.
class Clock {
public:
    static DateTime Now();
    // What the device's clock reads in its own time zone. A fixed clock has none.
    static DateTime LocalNow();

    static void Fix(DateTime now);
    static void FollowSystem();
    static bool fixed();

    // Moves a fixed clock, also backwards; the system's clock moves by itself.
    static void Advance(double seconds);

    // The clock as a stored time stamp takes it: never before a moment already taken in this run or passed to
    // `Reached`. While the clock is behind that moment (set back), it goes on from there at the pace of real time, so
    // that a clock set back and then right again counts only the time that really passed, and nothing twice.
    static DateTime Latest();
    // A moment that an earlier run took as a stamp, such as the end of its last play. One further ahead of the clock
    // than `FURTHEST_AHEAD` is not taken: it was damaged rather than taken before the clock was set back.
    static void Reached(DateTime moment);
    // How far ahead of the clock a stored moment may lie and still be believed. One within it, left by a quit with the
    // clock ahead or by damage, has its price: the next start counts the time up to it as an absence at once, and no
    // absence counts after it until real time reaches it.
    static constexpr TimeSpan FURTHEST_AHEAD{366 * TimeSpan::TICKS_PER_DAY};
    static bool IsWithinReach(DateTime moment) { return moment - Now() <= FURTHEST_AHEAD; }
};
