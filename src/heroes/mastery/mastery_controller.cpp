/*
 * Each change goes to the model first and its event is raised afterwards, so that a listener
 * redrawing itself, such as a node's cell, reads the new levels. The healing chance stands apart
 * and raises no event here.
 */
#include "heroes/mastery/mastery_controller.h"

#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"

void MasteryController::EnhanceCommonNode(const std::string& nameNode, const MasteryModel::Materials& materials) {
    MasteryModel::UpgradeLevelCommonNode(nameNode, materials);
    onUpgradeCommonNodeEvent.Raise(nameNode);
}

void MasteryController::EnhancePromotionNode(const std::string& nameNode, const MasteryModel::Materials& materials) {
    MasteryModel::UpgradeLevelPromotionNode(nameNode, materials);
    onUpgradePromotionNodeEvent.Raise(nameNode);
}

void MasteryController::ResetCommon() {
    MasteryModel::ResetCommonNode();
    onResetCommonEvent.Raise();
}

void MasteryController::ResetPromotion() {
    MasteryModel::ResetPromotionNode();
    onResetPromotionEvent.Raise();
}

// The stat counts in hundredths of a percent.
void MasteryController::RecoveryHPPlayer() {
    // Dividing by 100 turns the stat into a percentage: 2500 gives a 25 percent chance.
    if (GameUtils::GetRandomPercent(MainModel::totalStats[PlayerStats::ChanceToHealRate] / 100)) {
        ModuleBridge::PlayerHeal(MasteryConstant::PERCENT_HEAL);
    }
}
