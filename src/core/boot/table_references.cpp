#include "core/boot/table_references.h"

#include <fmt/format.h>

#include <algorithm>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "engine/base/strings.h"
#include "heroes/traits/trait_config.h"
#include "quests/tutorial/tutorial_fit.h"
#include "relics/relics/relic_config.h"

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
constexpr Column GEARS{"gear-config", "itemID"};
constexpr Column TALISMANS{"talisman-config", "itemID"};
constexpr Column EARRINGS{"earring-config", "itemID"};
constexpr Column COMPANIONS{"companion-config", "itemID"};

// Each id is read through its catalogue, by some readers unchecked: a ring's card takes its skill so, and would crash
// on an id that names none. A ring's detail names its skill, a treasure's or relic's title its skill or companion type,
// a grade effect its skill and hero, a toy its hero and a hero its evolution. A companion type that no record names is
// one that no companion can carry (the companion table refuses it), so a condition or bonus on it would never apply and
// a star that asks for it never be filled. A pack pays its items through their catalogues, and one that names no item
// would be sold without it.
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
    {{COMPANIONS}, {{"relic-config", "companionId"}}},
    {{{"character-config", "characterID"}},
     {{"magic-item-config", "heroID"}, {"toy-config", "bonusUniqueSkillCharacterID"}}},
    {{{"evolution-config", "id"}}, {{"character-config", "evolutionPrefab"}}},
    {{GEARS, SKILLS, TALISMANS, EARRINGS, COMPANIONS}, {{"product-config", "item"}}},
};

struct LeastRows {
    std::string_view table;
    std::string_view list;
    size_t rows;
};

// Lists that the game reads by place or kind, or draws from, with the least rows each needs.
constexpr LeastRows LEAST_ROWS[] = {
    // The secret room's chests pay earrings drawn from this list: with none, a run pays nothing.
    {"earring-config", "earrings", 1},
    // Every chest of the secret room is of a type whose configuration gives its slots, and with none a run would pay
    // nothing; a type without one gives no slot.
    {"earring-config", "earringChestConfigs", 1},
    // A battle option may join any legion offer, so that every offer has a card to take.
    {"ring-config", "ringBattleOptions", 1},
    // The toy summon draws from this list: with none, a summon is paid for and gives nothing.
    {"toy-config", "toys", 1},
    // A banner for each of the five summon types, which the summon screen and its odds panel read.
    {"summon-config", "configs", 5},
    // A record for each of the nine trait types, which a roll draws alike: one without a record would take a slot and
    // give no bonus and no words.
    {"trait-config", "traitConfigs", 9},
    // The seven groups in the order of the relic tab's seven slots, which take their group by place.
    {"relic-config", "relicGroups", 7},
    // An entry for each of the six magic item types (name and icons), fifteen rarity steps (tag and summon rate) and
    // eight grade effects (description).
    {"magic-item-config", "typeConfigs", 6},
    {"magic-item-config", "rarityConfigs", 15},
    {"magic-item-config", "gradeEffectConfigs", 8},
    // The workshop makes elixir by the tier of the number of heroes, so with no tier it makes none.
    {"alchemy-config", "elexirProductionConfigs", 1},
    // The stages run a hundred for each difficulty named, and with none no stage has its foes and bosses.
    {"level-difficulty-config", "difficultyTexts", 1},
    // Every counter, price and reward shows its resource's name and icon from here.
    {"resource-config", "resources", 1},
    // The slots open by these rules and their badges count them: with none, every slot stands open and none is
    // called for.
    {"skill-config", "slotUnlockConfigs", 1},
    {"companion-config", "slotUnlockConfigs", 1},
};

// The upgrade list has a row for each of these stats, which reads its value and price from the stat's rows: with none,
// every level would read a value and price of 1, and its button sell upgrades for a single coin.
constexpr std::string_view UPGRADED_STATS =
    "ATK HP HPRecovery ASPD CriticalHitChance CriticalHitDamage DoubleShot TripleShot AdvanceAttack NormalEnemyDamage";

// A summon can roll each of these rarities, and a roll on one that lists no item draws nothing for what it cost.
const std::pair<std::string_view, std::string_view> ROLLED_RARITIES[] = {
    {"skill-config", "common uncommon rare epic legendary mythic exotic"},
    {"companion-config", "common uncommon rare epic legendary mythic exotic"},
    {"talisman-config", "uncommon rare epic legendary"},
};

void RequireRows(const DataNode& list, size_t rows) {
    list.Require(list.items().size() >= rows, fmt::format("needs at least {} {}", rows, rows == 1 ? "row" : "rows"));
}

// The trait screen has a badge for every set and reads its set's row unchecked: a set without one would crash it.
void RequireEveryTraitSet(const DataNode& list) {
    std::set<TraitSet> listed;
    for (const DataNode& row : list.items()) listed.insert(row["traitSet"].As<TraitSet>());
    for (const TraitSet set : ValuesOf<TraitSet>()) {
        list.Require(listed.contains(set), fmt::format("lacks the set {}", NameOf(set)));
    }
}

void RequireUpgradedStats(const DataNode& configs) {
    for (const std::string_view stat : SplitWords(UPGRADED_STATS)) {
        const std::vector<DataNode> entries = configs.items();
        // Rows named by a file are checked as the file is read.
        const auto entry = std::ranges::find_if(entries, [&](const DataNode& row) {
            if (row["stats"].As<std::string>() != stat || !row.Has("statsConfig")) return false;
            const DataNode values = row["statsConfig"]["values"];
            return values.isText() || !values.items().empty();
        });
        configs.Require(entry != entries.end(), fmt::format("lacks the rows of {}", stat));
    }
}

// A relic's text names its target through the catalogue of the target's kind, a skill's name or a companion type's,
// and takes it unchecked: an id that names none of its kind would crash the relic screen that shows the text.
void RequireTargetsOfTheirKind(const DataNode& node, const std::set<std::string>& skills,
                               const std::set<std::string>& types) {
    if (node.isList()) {
        for (const DataNode& item : node.items()) RequireTargetsOfTheirKind(item, skills, types);
    }
    // A list was walked above and a plain value holds no keys: asking either for its members would refuse a sound
    // table as not a record.
    if (!node.isRecord()) return;
    constexpr std::pair<std::string_view, std::string_view> TARGETS[] = {{"usageTarget", "usageTargetId"},
                                                                         {"targetImpact", "targetImpactId"}};
    for (const auto& [kindKey, idKey] : TARGETS) {
        // A record that names no target has none to check: reading its missing id would refuse a sound table.
        if (!node.Has(idKey)) continue;
        const auto kind = node.Has(kindKey) ? node[kindKey].As<TargetImpactRelicType>() : TargetImpactRelicType::None;
        const DataNode id = node[idKey];
        // A target of any other kind (the hero, the foes) is named by no title, whatever its id.
        if (kind == TargetImpactRelicType::Skill) {
            id.Require(skills.contains(id.As<std::string>()), "names no skill");
        } else if (kind == TargetImpactRelicType::Companion) {
            id.Require(types.contains(id.As<std::string>()), "names no companion type");
        }
    }
    for (const auto& [name, member] : node.members()) RequireTargetsOfTheirKind(member, skills, types);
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

std::set<std::string> IdsIn(const std::vector<Column>& columns, const TableReferences::Loader& load) {
    std::set<std::string> known;
    for (const DataNode& id : ValuesIn(columns, load)) known.insert(id.As<std::string>());
    return known;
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
    // Every collision mask of the scenes is read by names from this list: with none, every scene naming a mask would
    // be refused as it loads, so it is checked once here.
    RequireRows(load("layers"), 1);
    for (const auto& [table, rarities] : ROLLED_RARITIES) {
        for (const std::string_view rarity : SplitWords(rarities)) RequireRows(load(table)[rarity], 1);
    }
    for (const auto& [catalogues, users] : REFERENCES) {
        const std::set<std::string> known = IdsIn(catalogues, load);
        for (const DataNode& id : ValuesIn(users, load)) {
            id.Require(known.contains(id.As<std::string>()), "names nothing in its catalogue");
        }
    }
    RequireTargetsOfTheirKind(load("relic-config"), IdsIn({SKILLS}, load), IdsIn({COMPANION_TYPES}, load));
    for (const auto& [table, name, rows] : LEAST_ROWS) RequireRows(load(table)[name], rows);
    RequireUpgradedStats(load("main-stats-config")["configs"]);
    RequireEveryTraitSet(load("trait-config")["traitSetConfigs"]);
    RequireStarConditions(load("astrology-config")["constellations"]);
    TutorialFit::Check(load);
}
