#pragma once

#include <string>

#include "engine/base/event.h"
#include "heroes/mastery/mastery_model.h"

// Buying and resetting mastery, and the chance to heal that it raises. It trusts its caller to test prices.
class MasteryController {
public:
    static inline Event<std::string> onUpgradeCommonNodeEvent;
    static inline Event<std::string> onUpgradePromotionNodeEvent;
    static inline Event<> onResetCommonEvent;
    static inline Event<> onResetPromotionEvent;
    // The node may be null.
    static inline Event<const MasteryNode*> selectMasteryNodeEvent;
    static inline Event<bool> onNotiCommonTabEvent;
    static inline Event<bool> onNotiPromotionTabEvent;

    static void EnhanceCommonNode(const std::string& nameNode, const MasteryModel::Materials& materials);
    static void EnhancePromotionNode(const std::string& nameNode, const MasteryModel::Materials& materials);
    static void ResetCommon();
    static void ResetPromotion();

    static void SelectMasteryNode(const MasteryNode* node) { selectMasteryNodeEvent.Raise(node); }
    static void ShowNotiCommonTab(bool show) { onNotiCommonTabEvent.Raise(show); }
    static void ShowNotiPromotionTab(bool show) { onNotiPromotionTabEvent.Raise(show); }

    // Rolled by every active skill as it starts.
    static void RecoveryHPPlayer();
};
