#include "engine/time/clock.h"

#include <chrono>
#include <ctime>

namespace {

std::optional<DateTime> fixedAt;
double secondsSinceFixed = 0;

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
