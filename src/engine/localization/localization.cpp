/*
 * Turns a key into the text of a locale. FindEntry picks the stored entry, FillIn scans it for
 * placeholders, and Resolve answers each one, going back through Translate for nested entries.
 * Tables are read at first use and kept for the rest of the process, so a restart resets only the
 * selected locale and the global variables. The data check reads its own tables instead, without
 * the fallback to English, to compare the locales key by key.
 */
#include "engine/localization/localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "engine/base/restart.h"

namespace {

constexpr std::array<Localization::Locale, 2> LOCALES{{{"en", "English"}, {"es", "Español"}}};
// An index into LOCALES. It has to stay the first one, as the data check compares the locales from
// ENGLISH + 1 onwards.
constexpr int ENGLISH = 0;
// Ends entries that take in themselves. With the text "x{@A}" under the key A, depths 0 to 8 each
// add an "x" and depth 9 gives an empty text, so the result is nine of them.
constexpr int MAX_NESTING = 8;

struct Entry {
    std::string text;
    std::string file;
};
using Table = std::map<std::string, Entry, std::less<>>;

int s_locale = ENGLISH;
LocalizedText s_globals;

// Features may share a key as long as they agree on its text.
Table ReadTable(int locale) {
    Table table;
    const std::string folder = fmt::format("locale/{}", LOCALES[locale].code);
    for (const std::string& name : DataFiles::List(folder, ".json")) {
        const std::string file = fmt::format("{}/{}.json", folder, name);
        for (const auto& [key, node] : DataNode::Load(file).members()) {
            const std::string text = node.As<std::string>();
            // The first file to bring a key provides its text; a differing one from a later file
            // is reported and dropped.
            const Entry& entry = table.try_emplace(key, text, file).first->second;
            if (entry.text == text) continue;
            DataCheck::Report(fmt::format("{}: {} has another text in {}", file, key, entry.file));
        }
    }
    // No text at all means a missing or misplaced folder: every label of the game would come out without its text.
    if (table.empty()) throw DataError(fmt::format("{}: no texts were found", DataFiles::PathOf(folder).string()));
    return table;
}

// Does not check `locale`, so callers pass the selected one or check the range first. The pointer
// stays valid because a table is never changed once it is stored.
const std::string* FindEntry(int locale, std::string_view key) {
    static std::array<std::optional<Table>, LOCALES.size()> tables;
    // When ReadTable throws, the slot stays empty and the next look-up tries again.
    if (!tables[locale]) tables[locale] = ReadTable(locale);

    const auto found = tables[locale]->find(key);
    if (found != tables[locale]->end()) return &found->second.text;
    return locale == ENGLISH ? nullptr : FindEntry(ENGLISH, key);
}

// The variables of an entry and, through `outer`, of those around it.
struct Scope {
    // Held by reference, so a scope must not outlive the call it is made for.
    const TextVariables& variables;
    const Scope* outer = nullptr;
    int depth = 0;

    // The innermost entry wins, and the globals are asked only once the chain of outer scopes has
    // ended.
    const TextVariable* Find(std::string_view name) const {
        const auto found = std::ranges::find(variables, name, &TextVariable::name);
        if (found != variables.end()) return &*found;
        return outer ? outer->Find(name) : s_globals.Find(name);
    }
};

// In a pattern such as "0.0#", a zero is a decimal that is always written and a hash one that may be dropped.
std::string Rounded(const std::string& text, std::string_view pattern) {
    double number = 0;
    if (!ParseText(text, number)) return text;

    // Only the part behind the point matters. With "0.0#", 1.5 is written as "1.50" and may lose
    // one zero, giving "1.5"; with "0.##", 2 goes from "2.00" to "2." and then to "2". Without a
    // hash nothing is dropped, so 10 with "0" stays "10".
    const size_t point = pattern.find('.');
    const std::string_view decimals = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    std::string rounded = fmt::format("{:.{}f}", number, decimals.size());
    for (auto optional = std::ranges::count(decimals, '#'); optional > 0 && rounded.back() == '0'; --optional) {
        rounded.pop_back();
    }
    if (rounded.back() == '.') rounded.pop_back();
    return rounded;
}

std::string Translate(int locale, std::string_view key, const Scope& scope);

std::optional<std::string> Resolve(int locale, std::string_view placeholder, const Scope& scope) {
    // The entry brings no variables of its own, so its names are looked up in the scopes around
    // it. A key without an entry gives an empty text here, not nullopt.
    if (placeholder.starts_with('@')) return Translate(locale, placeholder.substr(1), {{}, &scope, scope.depth + 1});

    const size_t colon = placeholder.find(':');
    const TextVariable* variable = scope.Find(placeholder.substr(0, colon));
    if (!variable) return std::nullopt;
    // A nested entry takes precedence over the variable's text, and a number pattern behind the
    // colon is ignored for it.
    if (const LocalizedText& nested = variable->nested; !nested.key.empty()) {
        return Translate(locale, nested.key, {nested.variables, &scope, scope.depth + 1});
    }
    return colon == std::string_view::npos ? variable->text : Rounded(variable->text, placeholder.substr(colon + 1));
}

// Calls `plain` for the text between placeholders and `placeholder` for what stands in each pair of braces.
void Scan(std::string_view text, auto plain, auto placeholder) {
    for (size_t close = text.find('}'); close != std::string_view::npos; close = text.find('}')) {
        // Pairs each closing brace with the nearest opening one before it: "a{b{c}" gives the
        // plain text "a{b" and the placeholder "c". A closing brace without a partner is passed on
        // as plain text, since the minimum then falls just behind it.
        const size_t open = text.rfind('{', close);
        plain(text.substr(0, std::min(open, close + 1)));
        if (open != std::string_view::npos) placeholder(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    // What is left has no closing brace, so a lone opening one is kept as it stands.
    plain(text);
}

// Values are appended without being scanned again, so braces inside a variable's text stay
// literal.
std::string FillIn(int locale, std::string_view text, const Scope& scope) {
    std::string result;
    Scan(
        text, [&](std::string_view plain) { result += plain; },
        [&](std::string_view name) {
            const std::optional<std::string> value = Resolve(locale, name, scope);
            result += value ? *value : fmt::format("{{{}}}", name);
        });
    return result;
}

std::string Translate(int locale, std::string_view key, const Scope& scope) {
    const std::string* entry = FindEntry(locale, key);
    // `locale` is passed on even when the entry came from English, so nested entries are still
    // looked for in the requested locale first.
    return entry && scope.depth <= MAX_NESTING ? FillIn(locale, *entry, scope) : std::string();
}

// The names are views into `text`, which must outlive the set. They include any number pattern, so
// "{n}" and "{n:0.#}" count as different, while order and repetition do not matter.
std::set<std::string_view> PlaceholdersOf(std::string_view text) {
    std::set<std::string_view> names;
    Scan(text, [](std::string_view) {}, [&](std::string_view name) { names.insert(name); });
    return names;
}

void CheckTranslation(const Table& english, int locale) {
    const Table translated = ReadTable(locale);
    for (const auto& [key, entry] : english) {
        const auto found = translated.find(key);
        if (found == translated.end()) {
            DataCheck::Report(fmt::format("{}: {} is missing in \"{}\"", entry.file, key, LOCALES[locale].code));
        } else if (PlaceholdersOf(entry.text) != PlaceholdersOf(found->second.text)) {
            DataCheck::Report(fmt::format("{}: {} has other variables than in English", found->second.file, key));
        }
    }
    // The other direction: a key that only the translation has is not met by the loop over the
    // English entries.
    for (const auto& [key, entry] : translated) {
        if (!english.contains(key)) DataCheck::Report(fmt::format("{}: {} is missing in English", entry.file, key));
    }
}

const DataCheck::Step check{[] {
    const Table english = ReadTable(ENGLISH);
    for (int locale = ENGLISH + 1; locale < std::ssize(LOCALES); ++locale) CheckTranslation(english, locale);
    for (const auto& [key, entry] : english) {
        for (std::string_view name : PlaceholdersOf(entry.text)) {
            // A text that takes in another by a key no table holds would show the bare placeholder to the player.
            if (name.starts_with('@')) DataCheck::Refer(AssetKind::Text, name.substr(1), entry.file + ": " + key);
        }
    }
}};

const DataCheck::Resolver keys{AssetKind::Text, [](const std::string& key) { return Localization::Has(key); }};

const OnRestart reset{[] {
    s_globals = {};
    s_locale = ENGLISH;
}};

}  // namespace

std::string Localization::Get(std::string_view key, const TextVariables& variables) {
    return GetIn(s_locale, key, variables);
}

std::string Localization::GetIn(int locale, std::string_view key, const TextVariables& variables) {
    // The range is checked here because the table look-up indexes its array directly.
    return locale >= 0 && locale < std::ssize(LOCALES) ? Translate(locale, key, {variables}) : std::string();
}

std::string Localization::Format(std::string_view text, const TextVariables& variables) {
    return FillIn(s_locale, text, {variables});
}

const std::string& Localization::GetRaw(std::string_view key) {
    // A static empty string, so that the returned reference is valid for an absent key too.
    static const std::string none;
    const std::string* entry = FindEntry(s_locale, key);
    return entry ? *entry : none;
}

bool Localization::Has(std::string_view key) {
    return FindEntry(s_locale, key) != nullptr;
}

void Localization::SetGlobal(TextVariable variable) {
    if (s_globals.Set(std::move(variable))) changedEvent.Raise();
}

std::span<const Localization::Locale> Localization::locales() {
    return LOCALES;
}

int Localization::locale() {
    return s_locale;
}

// The -1 for an unknown code can go straight to SetLocale or GetIn, which both turn it down.
int Localization::IndexOf(std::string_view code) {
    const auto found = std::ranges::find(LOCALES, code, &Locale::code);
    return found == LOCALES.end() ? -1 : static_cast<int>(found - LOCALES.begin());
}

bool Localization::SetLocale(int index) {
    if (index < 0 || index >= std::ssize(LOCALES)) return false;
    // Set before the event is raised, so that subscribers already read their texts in the new
    // locale.
    s_locale = index;
    changedEvent.Raise();
    return true;
}
