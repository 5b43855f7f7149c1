#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/time/date_time.h"

// A countdown of the pass as its labels show it: days and hours, or hours and minutes on the last day.
inline std::string PassTimeText(TimeSpan left) {
    // A clock already past its end reads 0 h 0 m rather than a negative time.
    if (left.ticks < 0) left = {};
    return left.days() > 0 ? fmt::format("{} d {} h", left.days(), left.hours())
                           : fmt::format("{} h {} m", left.hours(), left.minutes());
}
