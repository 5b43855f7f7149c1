/*
 * Trims, splits, rewrites and parses short texts. Trim and SplitWords return views into the
 * caller's text, which must outlive them, while ReplaceAll and KebabCase build new strings. The
 * numeric ParseText overloads share ParseNumber.
 */
#include "engine/base/strings.h"

#include <cctype>
#include <charconv>

namespace {

// Leaves `value` untouched on failure, so a caller can keep a default in it. Blanks around the
// number are dropped, but "12px" fails because parsing stops before the end.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    text = Trim(text);
    const char* end = text.data() + text.size();
    Number parsed{};
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

bool IsUpper(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

bool IsLower(char letter) {
    return letter >= 'a' && letter <= 'z';
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t end = text.find_first_of(separators);
        // Two separators in a row leave an empty piece, which is skipped: "a,,b" split at commas
        // gives "a" and "b".
        if (const auto word = Trim(text.substr(0, end)); !word.empty()) words.push_back(word);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return words;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends instead of
    // finding its own output again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string KebabCase(std::string_view name) {
    if (name.starts_with("m_")) name.remove_prefix(2);
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        const char letter = name[i];
        if (IsUpper(letter) && i > 0 && result.back() != '-') {
            // A run of capitals stays one word, except that its last capital starts the next word
            // when a small letter follows: "parseURLNow" gets a dash before U and before N, giving
            // "parse-url-now".
            const bool endsCapitals = i + 1 < name.size() && IsLower(name[i + 1]);
            if (!IsUpper(name[i - 1]) || endsCapitals) result += '-';
        }
        result += letter == '_' ? '-' : IsUpper(letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return result;
}

bool ParseText(std::string_view text, bool& value) {
    // Matched exactly, without the trimming that numbers get.
    if (text != "true" && text != "false") return false;
    value = text == "true";
    return true;
}

bool ParseText(std::string_view text, int& value) {
    return ParseNumber(text, value);
}

bool ParseText(std::string_view text, int64_t& value) {
    return ParseNumber(text, value);
}

bool ParseText(std::string_view text, float& value) {
    return ParseNumber(text, value);
}

bool ParseText(std::string_view text, double& value) {
    return ParseNumber(text, value);
}

bool ParseText(std::string_view text, std::string& value) {
    value = text;
    return true;
}
