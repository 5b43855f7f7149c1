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
        // A rule here that named another feature by its text would look this table up while it is still being read,
        // which enters its load a second time and stops the game.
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
        // The look-up below would refuse the name as well, but only this says which table and place wrote it.
        in.Require(Unlocks::Has(feature), fmt::format("is not a feature of {}", TABLE_FILE));
        *this = Unlocks::Rule(feature);
        return;
    }
    const bool byQuests = in.Has("quests");
    // A rule giving both would open by its quests alone and drop the stage it names.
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
    // Every caller asks Has first; one that did not would read past the table's end here and crash.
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
