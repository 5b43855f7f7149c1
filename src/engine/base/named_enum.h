/*
 * Gives enums their names at run time. NAMED_ENUM declares the enum and an EnumText overload that
 * returns its body as text. EntriesOf splits that text once for each enum type, and the lookups by
 * value, by name and as a list all work from the result.
 */
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares an enum class whose names data files and analytics can use. Only at namespace scope; explicit
// values must be plain integers.
#define NAMED_ENUM(Name, ...)                               \
    enum class Name { __VA_ARGS__ };                        \
    [[maybe_unused]] constexpr const char* EnumText(Name) { \
        return #__VA_ARGS__;                                \
    }                                                       \
    static_assert(true)

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumText(value); };

struct EnumEntry {
    // A view into the string literal that the macro makes, so it stays valid for the whole run.
    std::string_view name;
    int value;
};
std::vector<EnumEntry> SplitEnumText(std::string_view text);

template <NamedEnum E>
const std::vector<EnumEntry>& EntriesOf() {
    // The value E{} is ignored; its type alone picks the EnumText overload.
    static const std::vector<EnumEntry> entries = SplitEnumText(EnumText(E{}));
    return entries;
}

// Empty for a value that has no name.
template <NamedEnum E>
std::string_view NameOf(E value) {
    // When two names share a value, the one declared first is returned.
    for (const EnumEntry& entry : EntriesOf<E>()) {
        if (entry.value == static_cast<int>(value)) return entry.name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EntriesOf<E>()) {
        if (entry.name == name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

template <NamedEnum E>
const std::vector<E>& ValuesOf() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const EnumEntry& entry : EntriesOf<E>()) all.push_back(static_cast<E>(entry.value));
        return all;
    }();
    return values;
}
