#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/named_enum.h"

std::string_view Trim(std::string_view text);

// The trimmed, non-empty pieces between any of the separators.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators = " \t\r\n");

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// "m_holdTime" gives "hold-time" and "EXPShard" gives "exp-shard".
std::string KebabCase(std::string_view name);

// Each reads the whole text as one value, whatever the locale, and tells whether it could.
bool ParseText(std::string_view text, bool& value);
bool ParseText(std::string_view text, int& value);
bool ParseText(std::string_view text, int64_t& value);
bool ParseText(std::string_view text, float& value);
bool ParseText(std::string_view text, double& value);
bool ParseText(std::string_view text, std::string& value);

// By its name, as declared or in kebab case.
template <NamedEnum E>
bool ParseText(std::string_view text, E& value) {
    if (auto exact = ParseEnum<E>(text)) {
        value = *exact;
        return true;
    }
    for (const EnumEntry& entry : EntriesOf<E>()) {
        if (KebabCase(entry.name) != text) continue;
        value = static_cast<E>(entry.value);
        return true;
    }
    return false;
}
