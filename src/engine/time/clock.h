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
};
