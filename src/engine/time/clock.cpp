#include "engine/time/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/restart.h"
#include "engine/time/time.h"

namespace {

std::optional<DateTime> fixedAt;
double secondsSinceFixed = 0;

// The latest moment taken, and the real time of the run when it was the clock's reading.
struct Mark {
    DateTime at;
    double real = 0;
};
std::optional<Mark> latest;

// A fixed clock is the test's or the driver's, and outlives a restart; what a run has taken does not.
const OnRestart reset{[] { latest.reset(); }};

}  // namespace

DateTime Clock::Now() {
    if (fixedAt) return fixedAt->AddSeconds(secondsSinceFixed);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::Epoch() + TimeSpan{std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100};
}

DateTime Clock::LocalNow() {
    const DateTime now = Now();
    const auto seconds = static_cast<std::time_t>(now.epochSeconds());
    std::tm local{};
    if (fixedAt || !localtime_r(&seconds, &local)) return now;
    return now.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

void Clock::Fix(DateTime now) {
    fixedAt = now;
    secondsSinceFixed = 0;
}

void Clock::FollowSystem() {
    fixedAt.reset();
}

bool Clock::fixed() {
    return fixedAt.has_value();
}

void Clock::Advance(double seconds) {
    secondsSinceFixed += seconds;
}

DateTime Clock::Latest() {
    const DateTime now = Now();
    const double real = Time::real();
    if (latest) {
        const DateTime carried = latest->at.AddSeconds(std::max(0.0, real - latest->real));
        if (carried > now) return carried;
    }
    latest = Mark{now, real};
    return now;
}

void Clock::Reached(DateTime moment) {
    if (!IsWithinReach(moment)) return;
    if (Latest() < moment) latest = Mark{moment, Time::real()};
}
