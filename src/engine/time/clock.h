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
    // A moment that an earlier run took as a stamp, such as the end of its last play.
    static void Reached(DateTime moment);
};
