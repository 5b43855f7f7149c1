#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;

    int64_t ticks = 0;

    // Saturates at some ten thousand years; not-a-number gives zero.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86'400); }

    double totalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double totalMinutes() const { return totalSeconds() / 60; }
    double totalHours() const { return totalSeconds() / 3600; }
    double totalDays() const { return totalSeconds() / 86'400; }

    int days() const { return static_cast<int>(ticks / TICKS_PER_DAY); }
    int hours() const { return static_cast<int>(ticks / TICKS_PER_SECOND / 3600 % 24); }
    int minutes() const { return static_cast<int>(ticks / TICKS_PER_SECOND / 60 % 60); }
    int seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

// An instant in UTC, in ticks since the start of the year 1. It is clamped to the years 1 to 9999, so a damaged
// saved time cannot overflow anything.
class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Epoch();
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromEpochSeconds(double seconds) { return Epoch().AddSeconds(seconds); }

    // Ticks since the start of 1601.
    static DateTime FromFileTime(int64_t fileTime);

    // The packed form: the ticks, with the top two bits marking UTC.
    static DateTime FromBinary(int64_t packed);

    // Patterns are made of yyyy, MM, dd, HH, mm, ss and literal characters.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);
    std::string Format(std::string_view pattern) const;

    static int DaysInMonth(int year, int month);

    int64_t ticks() const { return m_ticks; }
    double epochSeconds() const { return (*this - Epoch()).totalSeconds(); }
    int64_t fileTime() const;
    int64_t binary() const;

    int year() const;
    int month() const;
    int day() const;
    int dayOfWeek() const;  // Sunday is 0.
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    TimeSpan timeOfDay() const { return {m_ticks % TimeSpan::TICKS_PER_DAY}; }
    DateTime date() const { return *this - timeOfDay(); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddMonths(int months) const;

    DateTime operator+(TimeSpan span) const { return FromTicks(m_ticks + span.ticks); }
    DateTime operator-(TimeSpan span) const { return FromTicks(m_ticks - span.ticks); }
    TimeSpan operator-(DateTime other) const { return {m_ticks - other.m_ticks}; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};
