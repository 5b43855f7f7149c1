#include "core/save/value_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace {

// The largest double rounds up when written with 15 digits, to a number that no double holds.
constexpr std::string_view LARGEST_DOUBLE_TEXT = "1.79769313486232E+308";

template <std::floating_point T>
std::string GeneralText(T value, int digits) {
    // Not a number, or an infinity, would read back as a failed conversion; they are stored as the nought and the
    // largest number that the read gives back.
    if (std::isnan(value) || value == 0) return "0";
    const T finite = std::clamp(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    return fmt::format("{:.{}G}", finite, digits);
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // All blanks: the cut below would start past the text's end and throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](unsigned char a, char b) { return std::tolower(a) == b; });
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    // The conversion takes no "+": it is dropped here, but not before a second sign, or "+-5" would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::floating_point<T>) {
        // A number past the largest is a damaged text: an infinite total could never be spent or compared down.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ToValueText(int value) {
    return std::to_string(value);
}

std::string ToValueText(int64_t value) {
    return std::to_string(value);
}

std::string ToValueText(float value) {
    return GeneralText(value, 7);
}

std::string ToValueText(double value) {
    return GeneralText(value, 15);
}

std::string ToValueText(bool value) {
    return value ? "True" : "False";
}

template <SaveValue T>
std::optional<T> ParseValueText(std::string_view text) {
    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::same_as<T, bool>) {
        if (EqualsIgnoringCase(Trimmed(text), "true")) return true;
        if (EqualsIgnoringCase(Trimmed(text), "false")) return false;
        return std::nullopt;
    } else {
        text = Trimmed(text);
        if constexpr (std::same_as<T, double>) {
            // The largest double, written to fifteen digits, rounds past itself: read as a number it would be infinite
            // and refused, and a total at the top would come back as 0.
            if (text == LARGEST_DOUBLE_TEXT) return std::numeric_limits<double>::max();
            if (text.starts_with('-') && text.substr(1) == LARGEST_DOUBLE_TEXT) {
                return std::numeric_limits<double>::lowest();
            }
        }
        return ParseNumber<T>(text);
    }
}

template std::optional<int> ParseValueText(std::string_view);
template std::optional<int64_t> ParseValueText(std::string_view);
template std::optional<float> ParseValueText(std::string_view);
template std::optional<double> ParseValueText(std::string_view);
template std::optional<bool> ParseValueText(std::string_view);
template std::optional<std::string> ParseValueText(std::string_view);
