#pragma once

#include <string>

#include "drive/driver.h"

// The searches for faults that docs/faults.md describes. Each prints a line for every fault and a last line of
// figures, and tells whether it found none.

struct MonkeyOptions {
    int taps = 2000;
    int roundTaps = 1000;
    bool listsGaps = false;
};
bool RunMonkey(const DriveOptions& drive, const MonkeyOptions& options);

bool RunKills(const DriveOptions& drive, int kills);
// Only the cases whose name contains the filter.
bool RunGrantKills(const DriveOptions& drive, int kills, const std::string& filter);

struct SweepOptions {
    std::string filter;
    int keysAtOnce = 1;
    int taps = 30;
};
bool SweepKeys(const DriveOptions& drive, const SweepOptions& options);

bool SweepFiles(const DriveOptions& drive, int rounds);

struct ClockTripOptions {
    std::string filter;
    // Of a, b, c and d.
    std::string trips = "abcd";
    // Each timer takes one trip only, the next timer the next trip, beginning with the trip of that number.
    bool inTurn = false;
    int turn = 0;
    // Prints what each measure came to beside the control.
    bool figures = false;
    // How many trips run at once, each beside its control.
    int atOnce = 2;
};
bool RunClockTrips(const DriveOptions& drive, const ClockTripOptions& options);

inline DriveOptions WithSaveIn(DriveOptions drive, const std::filesystem::path& folder) {
    drive.game.saveDir = folder;
    return drive;
}
