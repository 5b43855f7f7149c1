#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

class DataNode;

// One gate on the player's progress: a highest stage value, or a number of completed main quests.
struct UnlockRule {
    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int conditionValue = 0;

    bool IsMet() const;
    // The text shown on a locked element.
    std::string Hint() const;

    // Reads the name of a feature in the unlock table ("castle"), or a rule: {"quests": 8} or {"stage": 349}.
    void Read(const DataNode& in);
    // Reads a rule that a record keeps in two fields of its own, the type and the threshold. Where the rule may be
    // left out, a record with neither field keeps the rule as it is.
    void ReadFields(const DataNode& in, std::string_view typeField, std::string_view valueField, bool optional);

    bool operator==(const UnlockRule&) const = default;
};

// The order in which the whole game opens up, kept in one table (config/unlocks.json) and loaded on first use.
class Unlocks {
public:
    // Throws for a name that the table lacks.
    static const UnlockRule& Rule(std::string_view feature);
    static bool Has(std::string_view feature);
    static bool IsUnlocked(std::string_view feature) { return Rule(feature).IsMet(); }
};

// Lets a layout fill an UnlockRule field with the name of a feature.
bool ParseText(std::string_view feature, UnlockRule& rule);
