#include "castle/research/research.h"

#include <algorithm>

#include "castle/research/research_model.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/stored_id.h"
#include "engine/base/lookup.h"
#include "relics/table_checks.h"

namespace {

template <class Test>
std::vector<const ResearchNode*> Select(const std::vector<ResearchNode>& nodes, Test test) {
    std::vector<const ResearchNode*> selected;
    for (const ResearchNode& node : nodes) {
        if (test(node)) selected.push_back(&node);
    }
    return selected;
}

}  // namespace

void ResearchTypeConfig::Read(const DataNode& in) {
    in.Field("researchType", researchType);
    in.Field("impactStats", impactStats);
    in.Optional("icon", icon);
    in.Optional("description", description);
    in.Field("isPercentage", isPercentage);
    in.Optional("localeKey", localeKey);
}

void ResearchNodeValue::Read(const DataNode& in) {
    in.Field("cost", cost);
    in.Field("time", time);
    in.Field("value", value);
    // A negative cost would pay mine cubes for starting a research, and a negative time be shown as one below zero.
    in.Require(cost >= 0 && time >= 0, "cost and time must not be negative");
}

const ResearchNodeValue& ResearchNode::NextValue(int currentLevel) const {
    return ClampedAt(m_values, currentLevel + 1);
}

float ResearchNode::GetCost(int currentLevel) const {
    return NextValue(currentLevel).cost;
}

double ResearchNode::GetEnhanceTime(int currentLevel, bool applyBonus) const {
    // A research speed of 0 (no total yet) takes the plain time rather than a research that never ends.
    const double speed = MainModel::totalStats[PlayerStats::ResearchSpeed];
    return NextValue(currentLevel).time / (applyBonus && speed > 0 ? speed : 1);
}

float ResearchNode::GetImpactValue(int level) const {
    return level < 0 ? 0 : ClampedAt(m_values, level).value;
}

std::string ResearchNode::GetDescription(int level, bool highlightStatsValue) const {
    const std::string number = ToValueText(GetImpactValue(level));
    const char* unit = IsPercentage() ? "%" : "";
    const std::string value =
        highlightStatsValue ? fmt::format("<color=#62FF00>{0}{1}", number, unit) : fmt::format("{0}{1}", number, unit);
    return ReplaceAll(GameUtils::GetLocalizedValueByKey(m_typeConfig.description), "{0}", value);
}

void ResearchNode::Read(const DataNode& in) {
    ReadStoredId(in, "name", name);
    in.Optional("nodeName", m_nodeName);
    in.Field("researchType", m_researchType);
    in.Field("values", m_values);
    in.Field("generation", m_generation);
    in.Optional("parents", m_parents);
    // The next cost and time are read from the node's rows, held to the last one: a node of no row would have them
    // read past the end of an empty list.
    in["values"].Require(!m_values.empty(), "needs at least one level");
    // The research screen draws rows from 0 up: a node in a row below it would never be shown.
    in["generation"].Require(m_generation >= 0, "must not be negative");
}

const ResearchNode* Research::GetNode(const std::string& nodeName) const {
    return FindBy(m_nodes, &ResearchNode::name, nodeName);
}

int Research::GetNodeGeneration(const std::string& nodeName) const {
    const ResearchNode* node = GetNode(nodeName);
    return node ? node->m_generation : 0;
}

bool Research::IsNodeMaxLevel(const std::string& nodeName) const {
    const ResearchNode* node = GetNode(nodeName);
    return node && ResearchModel::GetNodeLevel(nodeName) >= node->GetMaxLevel();
}

bool Research::IsNodeUnlocked(const ResearchNode* node) const {
    if (!node) return false;
    if (node == GetRootNode()) return true;
    return std::ranges::all_of(node->m_parents, [&](const auto& parent) { return IsNodeMaxLevel(parent); });
}

std::vector<const ResearchNode*> Research::GetNodesSameGeneration(int generation) const {
    return Select(m_nodes, [&](const ResearchNode& node) { return node.m_generation == generation; });
}

std::vector<const ResearchNode*> Research::GetUnlockedNodesSameGeneration(int generation) const {
    return Select(m_nodes, [&](const auto& node) { return node.m_generation == generation && IsNodeUnlocked(&node); });
}

const ResearchTypeConfig* Research::GetResearchTypeConfig(ResearchType researchType) const {
    return FindBy(m_researchTypeConfigs, &ResearchTypeConfig::researchType, researchType);
}

std::vector<const ResearchNode*> Research::GetAllParents(const ResearchNode& childNode) const {
    return Select(m_nodes, [&](const ResearchNode& node) { return Contains(childNode.m_parents, node.name); });
}

void Research::Read(const DataNode& in) {
    in.Field("researchTypeConfigs", m_researchTypeConfigs);
    in.Field("nodes", m_nodes);
    in["nodes"].Require(!m_nodes.empty() && m_nodes.front().m_generation == 0, "must begin with a root in row 0");
    // A name keys the node's saved level, so two nodes of one name would share one level.
    TableChecks::RequireUnique(in["nodes"], m_nodes, &ResearchNode::name);

    const std::vector<DataNode> sources = in["nodes"].items();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        ResearchNode& node = m_nodes[i];
        // A node without its type's entry would take mine cubes and time for levels that book no stat when claimed,
        // and show no icon or text.
        const ResearchTypeConfig* type = GetResearchTypeConfig(node.m_researchType);
        sources[i]["researchType"].Require(type, "has no entry in researchTypeConfigs");
        node.m_typeConfig = *type;
        // The highest row is taken from the nodes rather than written beside them in the table, where a figure left
        // behind a newly added row would keep the screen from drawing that row.
        m_maxGeneration = std::max(m_maxGeneration, node.m_generation);

        // A parent that is no node never reaches its last level, and parents in the same or a later row could close
        // a circle: either way the node could never be unlocked.
        for (const std::string& parentName : node.m_parents) {
            const auto parent = std::ranges::find(m_nodes, parentName, &ResearchNode::name);
            sources[i]["parents"].Require(parent != m_nodes.end() && parent->m_generation < node.m_generation,
                                          "names \"" + parentName + "\", which is no node of an earlier row");
            parent->m_children.push_back(node.name);
        }
    }
}
