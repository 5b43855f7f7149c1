#include "engine/localization/localized_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/localization/localization.h"

bool LocalizedText::Set(TextVariable variable) {
    TextVariable* known = Find(variable.name);
    // An unchanged value answers false: a global variable set again to its value would have every label translated
    // again for nothing.
    if (known && *known == variable) return false;
    if (known) {
        *known = std::move(variable);
    } else {
        variables.push_back(std::move(variable));
    }
    return true;
}

TextVariable* LocalizedText::Find(std::string_view name) {
    const auto found = std::ranges::find(variables, name, &TextVariable::name);
    return found == variables.end() ? nullptr : &*found;
}

std::string LocalizedText::Get() const {
    return Localization::Get(key, variables);
}

bool LocalizedText::operator==(const LocalizedText&) const = default;

TextVariable::TextVariable(std::string name, std::string_view text) : name(std::move(name)), text(text) {}

// Seven and fifteen digits are what the two precisions hold; more would show their rounding noise.
TextVariable::TextVariable(std::string name, float number)
    : name(std::move(name)), text(fmt::format("{:.7g}", number)) {}

TextVariable::TextVariable(std::string name, double number)
    : name(std::move(name)), text(fmt::format("{:.15g}", number)) {}

TextVariable::TextVariable(std::string name, LocalizedText nested) : name(std::move(name)), nested(std::move(nested)) {}
