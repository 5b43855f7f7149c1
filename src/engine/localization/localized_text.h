#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

struct TextVariable;
using TextVariables = std::vector<TextVariable>;

// A string-table entry with the values of its `{name}` variables; it reads in whatever locale is selected.
struct LocalizedText {
    std::string key;
    TextVariables variables;

    // Replaces the variable of the same name, or adds it. False when it already had that value.
    bool Set(TextVariable variable);
    TextVariable* Find(std::string_view name);
    std::string Get() const;

    bool operator==(const LocalizedText&) const;
};

// A named text, number or nested entry: `{"level", 3}`, `{"name", name}`, `{"diff", LocalizedText{"HARD"}}`.
struct TextVariable {
    TextVariable(std::string name, std::string_view text);
    TextVariable(std::string name, float number);
    TextVariable(std::string name, double number);
    TextVariable(std::string name, LocalizedText nested);
    template <std::integral T>
    TextVariable(std::string name, T number) : TextVariable(std::move(name), std::to_string(number)) {}

    bool operator==(const TextVariable&) const = default;

    std::string name;
    std::string text;
    LocalizedText nested;  // Stands in for `text` when it has a key.
};
