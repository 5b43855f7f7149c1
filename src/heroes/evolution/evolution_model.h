#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "heroes/evolution/evolution_config.h"

class OnRestart;

// The nodes that each hero has bought, and their bonuses. Those of a hero or a type are remembered here and count in
// the stat totals only while they concern the current hero. Most queries are about the target, whose tree is shown.
class EvolutionModel {
public:
    // Keyed by the stat itself, whose number the save writes, so that a value cannot be taken for a stat.
    using ScopedBonuses = OrderedMap<PlayerStats, int>;

    static inline const EvolutionConfig* evolutionConfig = nullptr;

    // Each reads its key once and caches it, so it is its own cache (`m_evolutionCompleted`, `m_bonusStats`).
    // Node names by hero id, in the order of purchase.
    static inline Saved<OrderedMap<std::string, std::vector<std::string>>> evolutionCompleted{
        EvolutionConstant::EVOLUTION_COMPLETED};
    // By hero id, or by the name of a type's fragment resource.
    static inline Saved<OrderedMap<std::string, ScopedBonuses>> bonusStats{EvolutionConstant::EVOLUTION_BONUS_STATS};

    // The hero whose tree is shown and bought: set by the hero screen to every hero selected there. None until then,
    // and the catalogue's default hero meanwhile (CharacterTarget).
    static inline const Character* characterTarget = nullptr;

    static void Init(const EvolutionConfig& config) { evolutionConfig = &config; }

    // The default hero until another is set.
    static const Character* CharacterTarget();
    static void SetCharacterTarget(const Character* character);

    static const EvolutionNodeConfig* GetNodeData(EvolutionType type) { return evolutionConfig->GetNodeData(type); }
    // Null for a target without one.
    static const EvolutionTree* GetTree();
    static ResourceType GetFragmentType() { return CharacterTarget()->fragmentType; }
    static SpriteName GetAvatar() { return CharacterTarget()->evolution.itemIcon; }
    static SpriteName GetIconSkill();
    static SpriteName GetFragmentIcon();
    static std::string GetDescription(const EvolutionNodeConfig& record);

    static double GetFragmentResource();
    static double GetExpShardResource();
    static EvolutionNodeCost GetNodeCost(EvolutionType type);
    static bool IsAffordable(EvolutionType type);

    static bool IsNodeCompleted(const std::string& nodeName);
    // Whether that hero is awakened.
    static bool HasEvolution(const std::string& characterID);

    // The screen opens on the target's latest purchase, and registers its cells so that IsDone can count them.
    static std::string GetFirstNodeTarget();
    static const std::string& FirstNodeTarget();
    static void UpdateFirstNodeTarget();
    static void UpdateNodeContainer(const std::string& nodeName);
    static bool IsDone();

    // Records a purchase for the target and books its bonus; the caller has taken the price.
    static void UpdateNodeCompleted(const std::string& nodeName, EvolutionType type);
    static void ReApplyBonusStats(const Character& oldCharacter, const Character& newCharacter);

private:
    static void UpdateBonusStats(const std::string& nodeName, EvolutionType type);

    static inline std::string m_firstNodeTarget;
    static inline std::vector<std::string> m_nodeNameContainer;
    static const OnRestart reset;
};
