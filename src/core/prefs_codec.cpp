#include "core/prefs_codec.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "platform/platform.h"

namespace prefs_codec {
namespace {

template <class T>
T Parse(std::string_view text) {
    const std::optional<T> value = ParseValueText<T>(text);
    if (!value) throw MalformedText(fmt::format("'{}' is not a number of the kind expected", text));
    return *value;
}

}  // namespace

Pieces Split(std::string_view text, char separator, size_t atLeast) {
    Pieces pieces;
    for (size_t start = 0; start <= text.size();) {
        // The last piece has no separator after it: an end left past the text would wrap the next start to 0 and split
        // the text again without end.
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() < atLeast) {
        throw MalformedText(fmt::format("'{}' lacks {} pieces joined by '{}'", text, atLeast, separator));
    }
    return pieces;
}

int64_t ReadInteger(std::string_view text, int64_t min, int64_t max) {
    const auto value = Parse<int64_t>(text);
    if (value < min || value > max) throw MalformedText(fmt::format("'{}' is out of range", text));
    return value;
}

void ReadNumber(std::string_view text, float& value) {
    value = Parse<float>(text);
}

void ReadNumber(std::string_view text, double& value) {
    value = Parse<double>(text);
}

}  // namespace prefs_codec

std::vector<int> PlayerPrefsHelper::GetList(const std::string& key, const std::string& defaultText) {
    Preferences& preferences = *Platform::Get().preferences;
    const std::string text = preferences.GetString(key, defaultText);
    try {
        return FromString<std::vector<int>>(text);
    } catch (const MalformedText& error) {
        // A damaged preference would otherwise end the game that reads it; its text is kept aside under
        // "<key>-unreadable", where the next SetList of the key cannot overwrite it and lose the player's list.
        Log::Error("PlayerPrefsHelper - Can not read {} - {}", key, error.what());
        preferences.SetString(key + "-unreadable", text);
        return {};
    }
}

// SetList alone writes through it; every call comes from the main thread.
std::string PlayerPrefsHelper::s_builder;

void PlayerPrefsHelper::SetList(const std::string& key, const std::vector<int>& list) {
    s_builder.clear();
    if (!list.empty()) {
        for (int item : list) {
            s_builder += ToValueText(item);
            s_builder += ',';
        }
        s_builder.pop_back();
    }
    Platform::Get().preferences->SetString(key, s_builder);
}
