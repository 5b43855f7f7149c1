#pragma once

#include <ranges>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"

NAMED_ENUM(ResearchType, ATK = 0, CardChargeSpeed, CardLimit, OreObtain, HP, ResearchSpeed);

struct ResearchTypeConfig {
    ResearchType researchType{};
    PlayerStats impactStats{};
    SpriteName icon;
    // A key of the string table, as the node's name is: a text of its own would read in one language only.
    TextKey description;        // Holds "{0}".
    bool isPercentage = false;  // Otherwise a flat bonus.
    TextKey localeKey;

    void Read(const DataNode& in);
};

// Mine cubes and seconds to reach one level, and what the node grants in total there. The level is the entry's place
// in its node's list.
struct ResearchNodeValue {
    float cost = 0;
    double time = 0;
    float value = 0;

    void Read(const DataNode& in);
};

// One step of the research tree. Its level runs from -1, not researched, to the last of its values.
class ResearchNode {
public:
    std::string name;  // Its key in the save and in the tree.

    const TextKey& GetName() const { return m_nodeName; }
    ResearchType GetResearchType() const { return m_researchType; }
    const std::vector<ResearchNodeValue>& GetResearchNodeValues() const { return m_values; }
    int GetMaxLevel() const { return static_cast<int>(m_values.size()) - 1; }
    int GetGeneration() const { return m_generation; }
    const std::vector<std::string>& GetChildren() const { return m_children; }
    const std::vector<std::string>& GetParents() const { return m_parents; }

    const SpriteName& GetIcon() const { return m_typeConfig.icon; }
    PlayerStats GetImpactStats() const { return m_typeConfig.impactStats; }
    const TextKey& GetLocaleKey() const { return m_typeConfig.localeKey; }
    bool IsPercentage() const { return m_typeConfig.isPercentage; }

    float GetCost(int currentLevel) const;
    double GetEnhanceTime(int currentLevel, bool applyBonus) const;
    float GetImpactValue(int level) const;
    std::string GetDescription(int level, bool highlightStatsValue) const;
    void Read(const DataNode& in);

private:
    friend class Research;

    const ResearchNodeValue& NextValue(int currentLevel) const;

    TextKey m_nodeName;
    ResearchType m_researchType{};
    std::vector<ResearchNodeValue> m_values;
    int m_generation = 0;
    std::vector<std::string> m_children;
    std::vector<std::string> m_parents;
    // Its type's entry, copied when the tree is read, where the icon, stat and texts are looked up: the entries never
    // change after that, and a node keeps no way back to the tree that holds them.
    ResearchTypeConfig m_typeConfig;
    // A graph editor's box for the node and a condition that no code evaluates (`m_condition` with its
    // `CheckCondition`) are not kept: nothing in the game reads them. Nor can the row be set (`SetGeneration`): it is
    // the table's, read once.
};

// The research tree. The table names each node's parents; the children follow from them.
class Research {
public:
    const ResearchNode* GetRootNode() const { return &m_nodes.front(); }
    const ResearchNode* GetNode(const std::string& nodeName) const;
    const std::vector<ResearchNode>& GetAllNodes() const { return m_nodes; }
    int GetMaxGeneration() const { return m_maxGeneration; }
    int GetNodeGeneration(const std::string& nodeName) const;
    bool IsNodeMaxLevel(const std::string& nodeName) const;
    bool IsNodeUnlocked(const ResearchNode* node) const;
    std::vector<const ResearchNode*> GetNodesSameGeneration(int generation) const;
    std::vector<const ResearchNode*> GetUnlockedNodesSameGeneration(int generation) const;
    const ResearchTypeConfig* GetResearchTypeConfig(ResearchType researchType) const;
    // Looked up one by one as the caller walks them, so a walk that stops at an unlocked child looks no further.
    auto GetAllChildren(const ResearchNode& parentNode) const {
        return parentNode.m_children |
               std::views::transform([this](const std::string& name) { return GetNode(name); }) |
               std::views::filter([](const ResearchNode* child) { return child != nullptr; });
    }
    std::vector<const ResearchNode*> GetAllParents(const ResearchNode& childNode) const;
    void Read(const DataNode& in);

private:
    // Look-ups walk the nodes; their names are unique, so no map by name (`m_nodeLookup`) is needed. Nor is the graph
    // editor's place for a new node kept.
    std::vector<ResearchNode> m_nodes;
    int m_maxGeneration = 0;
    std::vector<ResearchTypeConfig> m_researchTypeConfigs;
};
