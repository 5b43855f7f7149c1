#pragma once

#include <functional>

#include "engine/app/headless.h"
#include "engine/time/time.h"

// The trips of the clock that every timer must bear. Each takes one minute of real play, and ends with the clock
// right again: a timer may then have counted that minute and no more, or, after the clock set forward, no more than
// a real absence of three days.
enum class ClockTrip {
    // Back an hour, a minute, right again.
    BackAndRight,
    // The same, with a quit and a start while it is back.
    RestartWhileBack,
    // Forward three days, a minute, and back.
    ForwardAndBack,
    // Back an hour, a minute, a quit, and a start with the clock right.
    QuitWhileBack,
    // No trip: a minute with a five-second video in it, during which game time stands still.
    Video,
};

inline constexpr ClockTrip CLOCK_TRIPS[] = {ClockTrip::BackAndRight, ClockTrip::RestartWhileBack,
                                            ClockTrip::ForwardAndBack, ClockTrip::QuitWhileBack, ClockTrip::Video};

inline const char* NameOf(ClockTrip trip) {
    switch (trip) {
        case ClockTrip::BackAndRight: return "back an hour and right again";
        case ClockTrip::RestartWhileBack: return "a restart while back";
        case ClockTrip::ForwardAndBack: return "forward three days and back";
        case ClockTrip::QuitWhileBack: return "a quit while back";
        case ClockTrip::Video: return "a video";
    }
    return "";
}

// `reopen(secondsAway)` quits as a player does, lets that much time pass on the clock and starts the game again.
// `during`, when given, runs as soon as the clock is wrong: what the player does then, such as sending a hero.
inline void Take(ClockTrip trip, const std::function<void(double secondsAway)>& reopen,
                 const std::function<void()>& during = {}) {
    constexpr double HOUR = 3600;
    constexpr double DAYS = 3 * 86'400;
    const auto wrong = [&] {
        if (during) during();
    };
    switch (trip) {
        case ClockTrip::BackAndRight:
            Headless::Away(-HOUR);
            wrong();
            Headless::Run(60);
            Headless::Away(HOUR);
            return;
        case ClockTrip::RestartWhileBack:
            Headless::Away(-HOUR);
            wrong();
            Headless::Run(30);
            reopen(0);
            Headless::Run(30);
            Headless::Away(HOUR);
            return;
        case ClockTrip::ForwardAndBack:
            Headless::Away(DAYS);
            wrong();
            Headless::Run(60);
            Headless::Away(-DAYS);
            return;
        case ClockTrip::QuitWhileBack:
            Headless::Away(-HOUR);
            wrong();
            Headless::Run(60);
            reopen(HOUR);
            return;
        case ClockTrip::Video:
            wrong();
            Headless::Run(20);
            Time::SetPaused(true);
            Headless::Run(5);
            Time::SetPaused(false);
            Headless::Run(35);
            return;
    }
}
