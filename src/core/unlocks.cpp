#include "core/unlocks.h"

#include <map>

#include "core/game_utils.h"
#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"

namespace {

constexpr const char* TABLE_FILE = "config/unlocks.json";

using Table = std::map<std::string, UnlockRule, std::less<>>;

Table LoadTable() {
    Table table;
    for (const auto& [feature, rule] : DataNode::Load(TABLE_FILE).members()) {
        rule.Require(rule.isRecord(), "must be a rule");
        table[feature].Read(rule);
    }
    return table;
}

const Table& Rules() {
    static const Table table = LoadTable();
    return table;
}

const DataCheck::Step check{[] { LoadTable(); }};

}  // namespace

bool UnlockRule::IsMet() const {
    return GameUtils::CheckUnlocked(conditionType, conditionValue);
}

std::string UnlockRule::Hint() const {
    return GameUtils::UnlockConditionToString(conditionType, conditionValue);
}

void UnlockRule::Read(const DataNode& in) {
    if (in.isText()) {
        const auto feature = in.As<std::string>();
        in.Require(Unlocks::Has(feature), fmt::format("is not a feature of {}", TABLE_FILE));
        *this = Unlocks::Rule(feature);
        return;
    }
    const bool byQuests = in.Has("quests");
    in.Require(byQuests != in.Has("stage"), "must give either \"quests\" or \"stage\"");
    conditionType = byQuests ? UnlockConditionType::QuestCompleted : UnlockConditionType::Difficulty;
    in.Field(byQuests ? "quests" : "stage", conditionValue);
}

void UnlockRule::ReadFields(const DataNode& in, std::string_view typeField, std::string_view valueField,
                            bool optional) {
    // A rule the table may leave out keeps its default: reading its missing fields would refuse a sound table.
    if (optional && !in.Has(typeField) && !in.Has(valueField)) return;
    in.Field(typeField, conditionType);
    in.Field(valueField, conditionValue);
}

const UnlockRule& Unlocks::Rule(std::string_view feature) {
    const auto found = Rules().find(feature);
    if (found == Rules().end()) throw DataError(fmt::format("{}: there is no rule for \"{}\"", TABLE_FILE, feature));
    return found->second;
}

bool Unlocks::Has(std::string_view feature) {
    return Rules().contains(feature);
}

bool ParseText(std::string_view feature, UnlockRule& rule) {
    // A name that no rule bears: looking it up would throw and stop the table's load.
    if (!Unlocks::Has(feature)) return false;
    rule = Unlocks::Rule(feature);
    return true;
}
