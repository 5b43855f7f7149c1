#include "heroes/evolution/evolution_config.h"

#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

bool IsSkillEvolution(EvolutionType type) {
    using enum EvolutionType;
    return type == SkillEvolutionChar1 || type == SkillEvolutionChar2 || type == SkillEvolutionChar3;
}

void EvolutionNodeConfig::Read(const DataNode& in) {
    in.Field("type", type);
    in.Optional("icon", icon);
    in.Optional("localeKey", localeKey);
    // The hero node books no stat and takes its price from the hero: a record of it has neither, and requiring them
    // would refuse the asset at start.
    if (type == EvolutionType::Awaken) return;

    in.Field("impactStats", impactStats);
    in.Field("effectValue", effectValue);
    if (!IsSkillEvolution(type)) in.Field("cost", cost);
}

void EvolutionCell::Read(const DataNode& in) {
    ReadStoredId(in, "nodeName", nodeName);
    in.Field("type", type);
    in.Field("position", position);
    in.Field("nearNodes", nearNodes);
}

void EvolutionTree::Read(const DataNode& in) {
    in.Field("id", id);
    const DataNode rows = in["cells"];
    rows.To(cells);
    // Without the hero's cell first the screen would have no root to open the tree from, and two cells of one name
    // would be bought by one purchase.
    rows.Require(!cells.empty() && cells[0].type == EvolutionType::Awaken &&
                     cells[0].nodeName == EvolutionConstant::HERO_NODE_NAME,
                 "must begin with the Awaken cell \"char-awaken\"");
    rows.Require(AllDistinct(cells, &EvolutionCell::nodeName), "names a cell twice");

    // Linking only backwards makes every cell reachable from the hero's.
    auto cell = cells.begin();
    for (const DataNode& row : rows.items()) {
        // A cell opens for purchase only once a neighbour is bought: one with none could never be bought.
        row.Require(cell == cells.begin() || !cell->nearNodes.empty(), "needs a neighbour");
        for (const std::string& name : cell->nearNodes) {
            const auto neighbour = std::ranges::find(cells.begin(), cell, name, &EvolutionCell::nodeName);
            // Later cells linked only among themselves could never be opened from the hero's; and a name not found
            // before this cell would write its link back into the very list being read, and crash.
            row.Require(neighbour != cell, "may name only cells listed before it as neighbours");
            neighbour->nearNodes.push_back(cell->nodeName);
        }
        ++cell;
    }
}

const EvolutionNodeConfig* EvolutionConfig::GetNodeData(EvolutionType type) const {
    return FindBy(evolutionNodeConfigs, &EvolutionNodeConfig::type, type);
}

SpriteName EvolutionConfig::GetIcon(EvolutionType type) const {
    const EvolutionNodeConfig* record = GetNodeData(type);
    // Loading refuses a tree cell whose kind has no record, so only a kind outside every tree finds none here; it has
    // no icon rather than read through no record.
    return record ? record->icon : SpriteName{};
}

const EvolutionTree* EvolutionConfig::GetTree(const std::string& id) const {
    return FindBy(trees, &EvolutionTree::id, id);
}

void EvolutionConfig::Read(const DataNode& in) {
    in.Field("evolutionNodeConfigs", evolutionNodeConfigs);
    in.Field("trees", trees);
    for (const DataNode& tree : in["trees"].items()) {
        for (const DataNode& cell : tree["cells"].items()) {
            // A cell of a kind with no record would sell for nothing, book nothing, and crash the evolution popup that
            // shows its description on selection.
            cell["type"].Require(GetNodeData(cell["type"].As<EvolutionType>()),
                                 "has no record in evolutionNodeConfigs");
        }
    }
}
