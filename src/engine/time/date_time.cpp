/*
 * Turns tick counts into calendar dates, text and packed numbers, and back. The calendar work goes
 * through std::chrono, whose days count from 1970, so the day constants shift between the
 * different origins. Results of the arithmetic pass through FromTicks, which clamps them to the
 * valid range; the calendar getters can therefore divide ticks without meeting a negative number.
 * Parsing leans on the constructor and on Format to find out dates that do not exist.
 */
#include "engine/time/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/base/strings.h"

namespace {

constexpr int64_t DAYS_BEFORE_1601 = 584'388;
constexpr int64_t DAYS_BEFORE_1970 = 719'162;
constexpr int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;
// A bit above every valid tick count, so it can be set and masked off again without touching the
// ticks.
constexpr int64_t UTC_MARK = int64_t{1} << 62;
constexpr std::array<std::string_view, 6> PATTERN_FIELDS = {"yyyy", "MM", "dd", "HH", "mm", "ss"};

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_1970));
}

// The index of the field with which the pattern begins, or the number of fields.
size_t LeadingField(std::string_view pattern) {
    size_t index = 0;
    while (index < PATTERN_FIELDS.size() && !pattern.starts_with(PATTERN_FIELDS[index])) ++index;
    return index;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // This has to come before the clamp, which lets not-a-number through to an integer cast that
    // has no defined result.
    if (std::isnan(seconds)) return {};
    constexpr auto LIMIT = static_cast<double>(MAX_TICKS / TICKS_PER_SECOND);
    double whole = 0;
    // Whole seconds and fraction are converted apart: ticks near the limit need 62 bits, more than
    // a double holds exactly, while each part alone fits.
    const double fraction = std::modf(std::clamp(seconds, -LIMIT, LIMIT), &whole);
    return {static_cast<int64_t>(whole) * TICKS_PER_SECOND + std::llround(fraction * TICKS_PER_SECOND)};
}

// Only the year and month are clamped. The other fields are summed as they come and carry over, so
// 30 February 2023 becomes 2 March. The sum is added to the still zero ticks of this object, the
// start of the year 1.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::sys_days first = std::chrono::year(std::clamp(year, 1, 9999)) / std::clamp(month, 1, 12) / 1;
    const auto days = static_cast<double>(first.time_since_epoch().count() + DAYS_BEFORE_1970 + day - 1);
    *this = AddSeconds(days * 86'400 + hour * 3600.0 + minute * 60.0 + second);
}

DateTime DateTime::Epoch() {
    return FromTicks(DAYS_BEFORE_1970 * TimeSpan::TICKS_PER_DAY);
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime time;
    time.m_ticks = std::clamp<int64_t>(ticks, 0, MAX_TICKS);
    return time;
}

DateTime DateTime::FromFileTime(int64_t fileTime) {
    // The upper limit is applied before the shift, because a file time near the top of the 64-bit
    // range would overflow in the addition. FromTicks then clamps the sum at both ends.
    return FromTicks(std::min(fileTime, MAX_TICKS) + DAYS_BEFORE_1601 * TimeSpan::TICKS_PER_DAY);
}

// A packed form whose ticks lie past the last day holds no date: it reads as the first day rather than the last, so
// that a damaged end never lasts for ever.
DateTime DateTime::FromBinary(int64_t packed) {
    const int64_t ticks = packed & (UTC_MARK - 1);
    return ticks > MAX_TICKS ? DateTime{} : FromTicks(ticks);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return std::nullopt;
    // Fields that the pattern leaves out keep these values, so "HH:mm" gives a time on the first
    // day of the year 1.
    std::array<int, 6> values = {1, 1, 1, 0, 0, 0};
    for (size_t at = 0; at < pattern.size();) {
        const size_t field = LeadingField(pattern.substr(at));
        const bool literal = field == PATTERN_FIELDS.size();
        const size_t length = literal ? 1 : PATTERN_FIELDS[field].size();
        if (literal ? text[at] != pattern[at] : !ParseText(text.substr(at, length), values[field])) return std::nullopt;
        at += length;
    }

    // A day or hour that does not exist would have carried over into the next field.
    const DateTime time(values[0], values[1], values[2], values[3], values[4], values[5]);
    // For example, "2023-02-30" was carried to 2 March and formats as "2023-03-02", which differs
    // from the text.
    if (time.Format(pattern) != text) return std::nullopt;
    return time;
}

std::string DateTime::Format(std::string_view pattern) const {
    const std::array<int, 6> values = {year(), month(), day(), hour(), minute(), second()};
    std::string text;
    // The length of the text is also the position in the pattern, since each field is padded to
    // the width of its name and no year has more than four digits.
    while (text.size() < pattern.size()) {
        const size_t field = LeadingField(pattern.substr(text.size()));
        if (field == PATTERN_FIELDS.size()) {
            text += pattern[text.size()];
        } else {
            text += fmt::format("{:0{}}", values[field], PATTERN_FIELDS[field].size());
        }
    }
    return text;
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int64_t DateTime::fileTime() const {
    return m_ticks - DAYS_BEFORE_1601 * TimeSpan::TICKS_PER_DAY;
}

int64_t DateTime::binary() const {
    return m_ticks | UTC_MARK;
}

int DateTime::year() const {
    return static_cast<int>(CalendarDate(m_ticks).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).day()));
}

int DateTime::dayOfWeek() const {
    // Day 0, 1 January of the year 1, is a Monday, hence the 1.
    return static_cast<int>((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::AddMonths(int months) const {
    // Months are counted from a year 0, so 12 is January of the year 1, the earliest allowed. 31
    // January 2024 plus one month gives 24289, which is month 2 of 2024, and the day drops to 29.
    const int index = std::max(12, year() * 12 + month() - 1 + months);
    const int newYear = index / 12;
    const int newMonth = index % 12 + 1;
    return DateTime(newYear, newMonth, std::min(day(), DaysInMonth(newYear, newMonth))) + timeOfDay();
}
