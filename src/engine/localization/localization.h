#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/localization/localized_text.h"

// The player-visible texts: every data/locale/CODE/*.json of a locale merged into one key space.
//
// In an entry `{name}` is a variable, looked for among the entry's own, then those of the entries it is nested in,
// then the global ones; `{name:0.##}` rounds a number and `{@KEY}` is another entry. Braces that name nothing are
// kept, so that the caller can still substitute them.
class Localization {
public:
    struct Locale {
        std::string_view code;
        std::string_view name;  // In its own language.
    };

    // Empty for a key that has no entry; an entry that the locale lacks is read in English.
    static std::string Get(std::string_view key, const TextVariables& variables = {});
    static std::string GetIn(int locale, std::string_view key, const TextVariables& variables = {});
    // Fills in a text that is no entry.
    static std::string Format(std::string_view text, const TextVariables& variables = {});
    // The entry as stored, its variables not filled in.
    static const std::string& GetRaw(std::string_view key);
    static bool Has(std::string_view key);

    static void SetGlobal(TextVariable variable);

    static std::span<const Locale> locales();
    static int locale();
    // The index in `locales()`, or -1.
    static int IndexOf(std::string_view code);
    // False, and nothing changes, for an index outside `locales()`.
    static bool SetLocale(int index);

    // The locale or a global variable changed, so any text may now read differently.
    static inline Event<> changedEvent;
};
