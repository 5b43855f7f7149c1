#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"

class DataNode;

NAMED_ENUM(MasteryTab, Common = 0, Promotion);

// clang-format off
NAMED_ENUM(MasteryType,
           ATK = 0, GoldObtain, CompanionASPD, ExperienceAcquisition, HP, EVA, AbsenceReward, BattleTimeLimit,
           CharacterSpeed, DamageOfBasicAttack, ASPD, ChanceToHeal, IncreaseRange, IncreaseSkillDamage);
// clang-format on

struct MasteryConstant {
    // The `maxLevel` of a node without a cap.
    static constexpr int INFINITY_LEVEL = -1;
    // The fraction of the hero's health that the heal-on-skill chance restores.
    static constexpr float PERCENT_HEAL = 0.05f;
    static constexpr int PRICE_RESET_TREE = 10;

    static constexpr const char* KEY_COMMON_MASTERY = "user-data-common-mastery";
    static constexpr const char* KEY_PROMOTION_MASTERY = "user-data-promotion-mastery";
    static constexpr const char* KEY_UNLOCK_PROMOTION_MASTERY = "user-data-unlock-promotion-mastery";
};

struct NodeValue {
    int maxLevel = 0;
    // The same for every level.
    double cost = 0;
    // The bonus of the first level, and of each further one.
    double valueX = 0;
    double valueY = 0;

    void Read(const DataNode& in);
};

// One node of a mastery tree, known everywhere by its name. There is no separate base node: every node of the game is
// a mastery node, so its icon and value accessors live here.
class MasteryNode {
public:
    SpriteName GetIcon() const;
    double GetCost() const { return m_value.cost; }
    std::pair<double, double> GetImpactValue() const { return {m_value.valueX, m_value.valueY}; }
    const std::string& GetName() const { return m_name; }
    const NodeValue& GetNodeValues() const { return m_value; }
    const std::vector<std::string>& GetParents() const { return m_parents; }
    // The node's row, counted from the root's.
    int GetGeneration() const { return m_generation; }
    MasteryType GetMasteryType() const { return m_masteryType; }
    // A checkpoint, which a reset leaves alone.
    bool IsNodeRequired() const { return m_isNodeRequired; }

    PlayerStats GetImpactStats() const;
    // The whole percentage that the node gives at a level.
    double GetBonus(int level) const;
    std::string GetDescription(int level, bool highlightStatsValue) const;

    void Read(const DataNode& in);

private:
    // No `m_nodeName`: the name below is the node's only name. No `m_rect` with its `GetRect`, nor `SetGeneration`:
    // they placed the nodes while the trees were drawn, and the game reads the generation as the table gives it. No
    // `m_children` with its `GetChildren` either: a node opens by its parents, and nothing walks down a tree.
    std::string m_name;
    NodeValue m_value;
    int m_generation = 0;
    std::vector<std::string> m_parents;
    bool m_isNodeRequired = false;
    MasteryType m_masteryType = MasteryType::ATK;
};

// One tree. A node opens when all its parents are at their highest level. Lists of nodes keep the table's order.
class Mastery {
public:
    using Nodes = std::vector<const MasteryNode*>;

    // False here: the levels are each tree's own, and the two trees answer from them.
    virtual bool IsNodeMaxLevel(const std::string&) const { return false; }
    virtual bool IsNodeUnlocked(const MasteryNode* node) const;

    const MasteryNode* GetNode(const std::string& name) const;
    const MasteryNode* GetRootNode() const { return &m_nodes.front(); }
    const std::vector<MasteryNode>& GetAllNodes() const { return m_nodes; }
    // The nodes that name this one as a parent: the table keeps no child lists, which would only say it twice.
    Nodes GetAllChildren(const MasteryNode& node) const;
    Nodes GetAllParents(const MasteryNode& node) const;
    bool IsNodeInfinityLevel(const std::string& name) const;
    int GetNodeGeneration(const std::string& name) const;
    int GetMaxGeneration() const { return m_maxGeneration; }
    Nodes GetNodesSameGeneration(int generation) const;
    Nodes GetUnlockedNodesSameGeneration(int generation) const;

    void Read(const DataNode& in);

protected:
    // Never true of a node without a cap. The level is read from the tree's own levels once the node and its cap are
    // known.
    bool IsAtCap(const std::string& name, int (*levelOf)(const std::string&)) const;

private:
    template <class Test>
    Nodes Select(Test test) const;

    // The first is the root. No `m_newNodeOffset`: it only spaced new nodes while the trees were drawn. No name look-up
    // beside the list either: a tree holds a few dozen nodes, and a name given twice is refused as the table is read.
    std::vector<MasteryNode> m_nodes;
    // The deepest generation that the nodes use, found as the table is read rather than written beside it: a
    // hand-written one that fell short of a node would leave that node's row off the board and out of every reset,
    // badge and focus.
    int m_maxGeneration = 0;
};

struct CommonMastery : Mastery {
    bool IsNodeMaxLevel(const std::string& name) const override;
};

struct PromotionMastery : Mastery {
    bool IsNodeMaxLevel(const std::string& name) const override;
};
