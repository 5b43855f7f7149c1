#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "heroes/mastery/mastery_config.h"

// The levels of both mastery trees. Bonuses are booked as levels are bought and withdrawn as they are refunded.
class MasteryModel {
public:
    using Materials = std::vector<std::pair<ResourceType, double>>;

    static inline const MasteryConfig* config = nullptr;
    static inline Saved<bool> unlockPromotion{MasteryConstant::KEY_UNLOCK_PROMOTION_MASTERY};

    static void Init(const MasteryConfig& masteryConfig) { config = &masteryConfig; }

    static int GetCommonNodeLevel(const std::string& name) { return GetMasteryNodeLevel(MasteryTab::Common, name); }
    static int GetPromotionNodeLevel(const std::string& name) {
        return GetMasteryNodeLevel(MasteryTab::Promotion, name);
    }
    static int GetMasteryNodeLevel(MasteryTab tab, const std::string& name);
    static bool IsNodeUnlocked(MasteryTab tab, const std::string& name);
    static bool IsNodeMaxLevel(MasteryTab tab, const std::string& name);
    // A tab is one of the two trees: the type holds no third value for the queries to refuse. The tree alone, without
    // its deepest generation beside it: the tree answers that itself.
    static const Mastery& GetCurrentMastery(MasteryTab tab);

    // Whether a reset is offered: there are levels beyond the last checkpoint.
    static bool IsResetMasteryTree(MasteryTab tab);
    // Whether the balance of that resource buys a level of some open node.
    static bool IsEnhanceMasteryTree(MasteryTab tab, ResourceType resourceType);
    // The deepest open node that is not at its cap, the furthest along of its row; null when there is none.
    static const MasteryNode* ChooseCurrentNode(MasteryTab tab);
    static const MasteryTypeConfig* GetMasteryTypeConfig(MasteryType type) {
        return config->GetMasteryTypeConfig(type);
    }
    static void UnlockPromotion();
    static ResourceType GetPointResource(MasteryTab tab);

    // These take the materials unchecked: balance, cap and lock are the caller's to test.
    static void UpgradeLevelCommonNode(const std::string& name, const Materials& materials);
    static void UpgradeLevelPromotionNode(const std::string& name, const Materials& materials);
    // Refunds the rows beyond the last checkpoint.
    static void ResetCommonNode();
    // Refunds every open node that is not a checkpoint.
    static void ResetPromotionNode();

private:
    using NodeLevels = Saved<OrderedMap<std::string, int>>;

    // Node name to level, one map for each tree.
    static inline NodeLevels commonLevels{MasteryConstant::KEY_COMMON_MASTERY};
    static inline NodeLevels promotionLevels{MasteryConstant::KEY_PROMOTION_MASTERY};

    static NodeLevels& LevelsOf(MasteryTab tab);
    static void SetLevel(MasteryTab tab, const std::string& name, int level);
    static void UpgradeLevelNode(MasteryTab tab, const std::string& name, const Materials& materials);
    static void RefundNode(MasteryTab tab, const MasteryNode& node);
    static void RemoveBonusMasteryNode(const MasteryNode& node, int level);
    static int FindGenerationResetNode(const Mastery& tree);
};
