#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "heroes/roster/character.h"

// The kind of a node. The names hint at a scope, but the scope that counts is the one in the node's own name.
// clang-format off
NAMED_ENUM(EvolutionType,
           None = 0, AtkChar, HpChar, CriticalHitDamageChar, BasicAttackDamageChar, GoldObtionChar, EvasionChar,
           MoveSpeedChar, SkillSlotEnhanceChar, SkillEvolutionChar1, SkillEvolutionChar2, AtkFragment, HpFragment,
           CriticalHitDamageFragment, NormalEnemyDamageFragment, BossDamageFragment, AtkAll, CriticalHitDamageAll,
           NormalEnemyDamageAll, BossDamageAll, GoldObtionAll, CardLimitAll, MineResearchSpeedAll, Awaken,
           SkillEvolutionChar3);
// clang-format on

struct EvolutionConstant {
    static constexpr const char* EVOLUTION_COMPLETED = "evolution-completed";
    static constexpr const char* EVOLUTION_BONUS_STATS = "evolution-bonus-stats";
    static constexpr const char* HERO_NODE_NAME = "char-awaken";
};

bool IsSkillEvolution(EvolutionType type);

// What every node of one kind gives and costs. The authors' note on a kind (`description`) is not kept: nothing shows
// it.
struct EvolutionNodeConfig {
    SpriteName icon;
    EvolutionType type = EvolutionType::None;
    PlayerStats impactStats = PlayerStats::ATK;
    TextKey localeKey;
    int effectValue = 0;
    // Awakening and the skill kinds are priced by the hero instead.
    EvolutionNodeCost cost;

    void Read(const DataNode& in);
};

// One node of a tree. Its name holds "All", "Char" or "Fragment": every hero, this hero or the hero's type profits.
struct EvolutionCell {
    std::string nodeName;
    EvolutionType type = EvolutionType::Awaken;
    // Relative to the hero's cell, y up.
    Vec2 position{};
    // The table names a link at one end; after loading, both ends hold it.
    std::vector<std::string> nearNodes;

    void Read(const DataNode& in);
};

// The shape of a tree, which several heroes may share. The first cell is the hero's.
struct EvolutionTree {
    std::string id;
    std::vector<EvolutionCell> cells;

    void Read(const DataNode& in);
};

// The trees come as data: no `cellPrefab` or `cellHeroPrefab` templates to draw them by hand, and no
// "Tinkerfall/Evolution Config" menu entry to create the asset with.
class EvolutionConfig {
public:
    std::vector<EvolutionNodeConfig> evolutionNodeConfigs;
    // The tree layouts that the heroes' `evolutionPrefab` name, kept here with the node records rather than as a
    // template of each hero, so that loading refuses a tree cell whose kind has no record before a screen builds it.
    std::vector<EvolutionTree> trees;

    const EvolutionNodeConfig* GetNodeData(EvolutionType type) const;
    SpriteName GetIcon(EvolutionType type) const;
    const EvolutionTree* GetTree(const std::string& id) const;

    void Read(const DataNode& in);
};
