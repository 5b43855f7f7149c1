#pragma once

#include <functional>
#include <string_view>
#include <vector>

// What a figure must reach.
struct Floor {
    enum Kind { Under, AtMost, AtLeast };

    Kind kind;
    double limit;
    // A short run fails once the figure takes twice the limit: a large slip stops a change, noise does not.
    bool guarded = false;

    bool ReachedBy(double value) const;
};

// Taking a short run, in which guarded floors fail the run.
void GuardFloors(bool guard);
// Whether a guarded floor has been missed by twice its limit.
bool FloorFailed();

// One line of the benchmark's table, with or without a floor beside it.
void Report(std::string_view what, double value, std::string_view unit, Floor floor);
void Report(std::string_view what, double value, std::string_view unit);

// Processor time in milliseconds, which other work on the machine disturbs far less than the wall clock's.
double ThreadMilliseconds();
double ProcessMilliseconds();

double Mean(const std::vector<double>& values);
// The value that this share of all do not exceed.
double Quantile(std::vector<double> values, double share);

// Median processor microseconds of one call of each job, all threads counted. The jobs take turns in random order,
// so that a change in the machine's load meets them alike.
std::vector<double> Race(const std::vector<std::function<void()>>& jobs, int rounds, int callsPerRound);
