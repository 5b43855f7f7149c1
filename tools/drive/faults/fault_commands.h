/*
 * Holds the options of each search and, once parsing has chosen one, the search itself.
 */
#pragma once

#include <functional>
#include <string>

#include "drive/faults/searches.h"

namespace CLI {
class App;
}

// The command line of the searches for faults.
class FaultCommands {
public:
    explicit FaultCommands(CLI::App& arguments);

    bool chosen() const { return m_search != nullptr; }
    // Needs chosen() to be true: an empty m_search throws std::bad_function_call.
    bool Run(const DriveOptions& drive) const { return m_search(drive); }

private:
    std::function<bool(const DriveOptions&)> m_search;
    MonkeyOptions m_monkey;
    SweepOptions m_sweep;
    int m_kills = 500;
    int m_grantKills = 300;
    std::string m_grantFilter;
    int m_fileRounds = 20;
    ClockTripOptions m_clockTrips;
};
