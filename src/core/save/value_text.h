#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The kinds of value that the save store holds, and their culture-free text.
template <typename T>
concept SaveValue = std::same_as<T, int> || std::same_as<T, int64_t> || std::same_as<T, float> ||
                    std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string>;

std::string ToValueText(int value);
std::string ToValueText(int64_t value);
// 7 and 15 significant digits, "1E+15" and "1E-05" beyond them. Infinity is written as the largest number, NaN as 0:
// reading refuses both, so that a damaged save puts neither into play, and a sum that overflowed still reads back at
// the next start rather than leave its whole collection set aside as unreadable.
std::string ToValueText(float value);
std::string ToValueText(double value);
// "True" or "False".
std::string ToValueText(bool value);
inline std::string ToValueText(std::string_view value) {
    return std::string(value);
}
inline std::string ToValueText(const char* value) {
    return value;
}

// None unless the whole text, blanks aside, is a T.
template <SaveValue T>
std::optional<T> ParseValueText(std::string_view text);
