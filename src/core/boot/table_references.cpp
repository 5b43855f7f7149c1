#include "core/boot/table_references.h"

#include <fmt/format.h>

#include <algorithm>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "heroes/traits/trait_config.h"
#include "quests/tutorial/tutorial_fit.h"

namespace {

// Every value that stands under this key anywhere in a table, alone or in a list.
struct Column {
    std::string_view table;
    std::string_view key;
};

struct Reference {
    std::vector<Column> catalogues;
    std::vector<Column> users;
};

constexpr Column SKILLS{"skill-config", "itemID"};
constexpr Column COMPANION_TYPES{"companion-config", "companionGuid"};

// Each id is read through its catalogue: a ring's detail names its skill, a treasure's or relic's title its skill or
// companion type, a grade effect its skill and hero, a toy its hero and a hero its evolution. A companion type that no
// record names is one that no companion can carry (the companion table refuses it), so a condition or bonus on it
// would never apply and a star that asks for it never be filled.
const Reference REFERENCES[] = {
    {{SKILLS},
     {{"ring-config", "skillID"},
      {"magic-item-config", "skillID"},
      {"relic-config", "skillId"},
      {"relic-config", "changeSkillId"},
      {"treasure-config", "skillId"}}},
    {{COMPANION_TYPES},
     {{"magic-item-config", "companionType"},
      {"relic-config", "companionTypes"},
      {"treasure-config", "companionGroupId"},
      {"astrology-config", "companionTypes"},
      {"astrology-config", "bonusCompanionTag"}}},
    {{SKILLS, COMPANION_TYPES}, {{"relic-config", "usageTargetId"}, {"relic-config", "targetImpactId"}}},
    {{{"companion-config", "itemID"}}, {{"relic-config", "companionId"}}},
    {{{"character-config", "characterID"}},
     {{"magic-item-config", "heroID"}, {"toy-config", "bonusUniqueSkillCharacterID"}}},
    {{{"evolution-config", "id"}}, {{"character-config", "evolutionPrefab"}}},
};

struct LeastRows {
    std::string_view table;
    std::string_view list;
    size_t rows;
};

// These lists are drawn from, or hold a row for each slot or kind.
constexpr LeastRows LEAST_ROWS[] = {
    {"gear-config", "weapons", 21},
    {"gear-config", "armors", 21},
    {"earring-config", "earrings", 1},
    {"earring-config", "earringChestConfigs", 2},
    {"ring-config", "ringOptions", 3},
    {"ring-config", "ringBattleOptions", 1},
    {"toy-config", "toys", 1},
    {"summon-config", "configs", 5},
    {"trait-config", "traitConfigs", 9},
    {"relic-config", "relicGroups", 7},
    {"magic-item-config", "typeConfigs", 6},
    {"magic-item-config", "rarityConfigs", 15},
    {"magic-item-config", "gradeEffectConfigs", 8},
    {"alchemy-config", "elexirProductionConfigs", 1},
    {"main-stats-config", "configs", 8},
    {"level-difficulty-config", "difficultyTexts", 1},
    {"resource-config", "resources", 1},
    {"skill-config", "slotUnlockConfigs", 1},
    {"companion-config", "slotUnlockConfigs", 1},
};

// A summon can roll each of these rarities.
const std::pair<std::string_view, std::string_view> ROLLED_RARITIES[] = {
    {"skill-config", "common uncommon rare epic legendary mythic exotic"},
    {"companion-config", "common uncommon rare epic legendary mythic exotic"},
    {"talisman-config", "uncommon rare epic legendary"},
};

void RequireRows(const DataNode& list, size_t rows) {
    list.Require(list.items().size() >= rows, fmt::format("needs at least {} {}", rows, rows == 1 ? "row" : "rows"));
}

// The trait screen has a badge for every set.
void RequireEveryTraitSet(const DataNode& list) {
    std::set<TraitSet> listed;
    for (const DataNode& row : list.items()) listed.insert(row["traitSet"].As<TraitSet>());
    for (const TraitSet set : ValuesOf<TraitSet>()) {
        list.Require(listed.contains(set), fmt::format("lacks the set {}", NameOf(set)));
    }
}

// A star that accepts nobody could never be filled.
void RequireStarConditions(const DataNode& constellations) {
    for (const DataNode& constellation : constellations.items()) {
        for (const DataNode& star : constellation["stars"].items()) {
            RequireRows(star["conditions"], 1);
            for (const DataNode& condition : star["conditions"].items()) {
                if (condition.Has("companionTypes")) RequireRows(condition["companionTypes"], 1);
            }
        }
    }
}

void Collect(const DataNode& node, std::string_view key, bool underKey, std::vector<DataNode>& found) {
    if (node.isRecord()) {
        for (const auto& [name, member] : node.members()) Collect(member, key, name == key, found);
    } else if (node.isList()) {
        for (const DataNode& item : node.items()) Collect(item, key, underKey, found);
    } else if (underKey) {
        found.push_back(node);
    }
}

std::vector<DataNode> ValuesIn(const std::vector<Column>& columns, const TableReferences::Loader& load) {
    std::vector<DataNode> found;
    for (const Column& column : columns) Collect(load(column.table), column.key, false, found);
    return found;
}

const DataCheck::Step check{TableReferences::CheckShipped};

}  // namespace

void TableReferences::CheckShipped() {
    std::map<std::string_view, DataNode> read;
    Check([&read](std::string_view table) {
        if (!read.contains(table)) read.emplace(table, DataNode::Load(fmt::format("config/{}.json", table)));
        return read.at(table);
    });
}

void TableReferences::Check(const Loader& load) {
    // Every collision mask of the scenes is read by names from this list, which could read none from an empty one.
    RequireRows(load("layers"), 1);
    for (const auto& [table, rarities] : ROLLED_RARITIES) {
        for (const std::string_view rarity : SplitWords(rarities)) RequireRows(load(table)[rarity], 1);
    }
    for (const auto& [catalogues, users] : REFERENCES) {
        std::set<std::string> known;
        for (const DataNode& id : ValuesIn(catalogues, load)) known.insert(id.As<std::string>());
        for (const DataNode& id : ValuesIn(users, load)) {
            id.Require(known.contains(id.As<std::string>()), "names nothing in its catalogue");
        }
    }
    for (const auto& [table, name, rows] : LEAST_ROWS) RequireRows(load(table)[name], rows);
    RequireEveryTraitSet(load("trait-config")["traitSetConfigs"]);
    RequireStarConditions(load("astrology-config")["constellations"]);
    TutorialFit::Check(load);
}
