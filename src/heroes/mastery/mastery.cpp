#include "heroes/mastery/mastery.h"

#include "core/save/value_text.h"
#include "core/stored_id.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "heroes/mastery/mastery_model.h"

namespace {

bool IsParentOf(const MasteryNode& parent, const MasteryNode& child) {
    return std::ranges::count(child.GetParents(), parent.GetName()) > 0;
}

}  // namespace

void NodeValue::Read(const DataNode& in) {
    in.Field("maxLevel", maxLevel);
    in.Field("cost", cost);
    in.Field("valueX", valueX);
    in.Field("valueY", valueY);
    // A negative cost would pay points out for every level bought, and a reset would refund nothing of it.
    in.Require(cost >= 0, "must not have a negative cost");
}

SpriteName MasteryNode::GetIcon() const {
    return MasteryModel::GetMasteryTypeConfig(m_masteryType)->icon;
}

PlayerStats MasteryNode::GetImpactStats() const {
    return MasteryModel::GetMasteryTypeConfig(m_masteryType)->impactStats;
}

double MasteryNode::GetBonus(int level) const {
    return level < 1 ? 0 : m_value.valueX + m_value.valueY * (level - 1);
}

std::string MasteryNode::GetDescription(int level, bool highlightStatsValue) const {
    const MasteryTypeConfig& type = *MasteryModel::GetMasteryTypeConfig(m_masteryType);
    std::string value = ToValueText(GetBonus(level)) + (type.isPercentage ? "%" : "");
    if (highlightStatsValue) value = "<color=#62FF00>" + value + "</color>";
    return ReplaceAll(type.LocalizedDescriptionString(), "{0}", value);
}

void MasteryNode::Read(const DataNode& in) {
    ReadStoredId(in, "name", m_name);
    in.Field("value", m_value);
    in.Field("generation", m_generation);
    in.Field("parents", m_parents);
    in.Optional("isNodeRequired", m_isNodeRequired);
    in.Field("masteryType", m_masteryType);
}

template <class Test>
Mastery::Nodes Mastery::Select(Test test) const {
    Nodes selected;
    for (const MasteryNode& node : m_nodes) {
        if (test(node)) selected.push_back(&node);
    }
    return selected;
}

const MasteryNode* Mastery::GetNode(const std::string& name) const {
    return FindBy(m_nodes, &MasteryNode::GetName, name);
}

Mastery::Nodes Mastery::GetAllChildren(const MasteryNode& node) const {
    return Select([&](const MasteryNode& other) { return IsParentOf(node, other); });
}

Mastery::Nodes Mastery::GetAllParents(const MasteryNode& node) const {
    return Select([&](const MasteryNode& other) { return IsParentOf(other, node); });
}

int Mastery::GetNodeGeneration(const std::string& name) const {
    const MasteryNode* node = GetNode(name);
    return node ? node->GetGeneration() : 0;
}

Mastery::Nodes Mastery::GetNodesSameGeneration(int generation) const {
    return Select([&](const MasteryNode& node) { return node.GetGeneration() == generation; });
}

Mastery::Nodes Mastery::GetUnlockedNodesSameGeneration(int generation) const {
    return Select([&](const MasteryNode& node) { return node.GetGeneration() == generation && IsNodeUnlocked(&node); });
}

bool Mastery::IsNodeInfinityLevel(const std::string& name) const {
    const MasteryNode* node = GetNode(name);
    return node && node->GetNodeValues().maxLevel == MasteryConstant::INFINITY_LEVEL;
}

bool Mastery::IsAtCap(const std::string& name, int (*levelOf)(const std::string&)) const {
    const MasteryNode* node = GetNode(name);
    return node && !IsNodeInfinityLevel(name) && levelOf(name) >= node->GetNodeValues().maxLevel;
}

bool CommonMastery::IsNodeMaxLevel(const std::string& name) const {
    return IsAtCap(name, MasteryModel::GetCommonNodeLevel);
}

bool PromotionMastery::IsNodeMaxLevel(const std::string& name) const {
    return IsAtCap(name, MasteryModel::GetPromotionNodeLevel);
}

bool Mastery::IsNodeUnlocked(const MasteryNode* node) const {
    if (!node) return false;
    return node == GetRootNode() || std::ranges::all_of(node->GetParents(), [this](const std::string& parent) {
               return IsNodeMaxLevel(parent);
           });
}

void Mastery::Read(const DataNode& in) {
    const DataNode rows = in["nodes"];
    rows.To(m_nodes);
    // The first node is the root, which stands open from the start and which every other node leads back to. A tree
    // without one would have every look-up of its root read past the end of an empty list.
    rows.Require(!m_nodes.empty(), "needs a root");
    // Levels are saved by node name, so two nodes of one name would share a level and book its bonus twice.
    rows.Require(AllDistinct(m_nodes, &MasteryNode::GetName), "names a node twice");

    auto node = m_nodes.begin();
    for (const DataNode& row : rows.items()) {
        const int generation = node->GetGeneration();
        // The board builds a row for every generation from the deepest down to 0: a mistyped high one would build
        // hundreds of empty rows, and one below 0 would sit in no row, its node never shown or bought.
        row.Require(generation >= 0 && generation < std::ssize(m_nodes), "has a generation outside the tree");
        m_maxGeneration = std::max(m_maxGeneration, generation);
        // A parent without a cap is taken, and keeps its child locked for good. A parent that the tree lacks would
        // leave the board's link from the child hanging, and one deeper than the child would be cleared by a reset
        // before the child's row has its turn: the child, judged locked then, would keep its level and its points.
        for (const std::string& parent : node->GetParents()) {
            row.Require(GetNode(parent) && GetNodeGeneration(parent) < generation,
                        "needs parents that are nodes of an earlier generation");
        }
        ++node;
    }
}
