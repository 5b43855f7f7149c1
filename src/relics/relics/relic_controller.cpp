/*
 * Runs a relic action in a fixed order: take the price, change RelicModel, then raise the event,
 * so a listener that reads the model finds the new state. The calls that touch no model data only
 * pass their arguments on to listeners.
 */
#include "relics/relics/relic_controller.h"

#include "core/game_controller.h"
#include "relics/relics/relic_model.h"

void RelicController::UpdateFindRelic(const std::string& relicId, double amountRelic) {
    GameController::UpdateResource(ResourceType::Fork, -amountRelic, true);
    RelicModel::UpdateCollectionRelic(relicId);
    // Set before the event, so that listeners already see the found relic as the selected one.
    RelicModel::currentSelect = relicId;
    updateFindRelicEvent.Raise(relicId);
}

void RelicController::UpgradeItemRelic(const std::string& relicId, ResourceType resourceIndex, double value) {
    GameController::UpdateResource(resourceIndex, -value, true);
    RelicModel::UpgradeRelic(relicId);
    upgradeRelicEvent.Raise(relicId);
}

void RelicController::PromoteItemRelic(const std::string& relicId, ResourceType resourceIndex, double value) {
    GameController::UpdateResource(resourceIndex, -value, true);
    RelicModel::PromotionRelic(relicId);
    RelicModel::currentSelect = relicId;
    promotionRelicEvent.Raise(relicId);
}

void RelicController::UpdateOutfitRelic(const std::string& groupId, const std::string& relicId) {
    // The model works out the slot from the relic itself; groupId reaches only the listeners, so
    // it must name that relic's group.
    RelicModel::UpdateOutfitRelic(relicId);
    updateOutfitRelicEvent.Raise(groupId, relicId);
    LoadOutfitRelic();
}

void RelicController::LoadOutfitRelic() {
    loadOutfitRelicEvent.Raise();
}

void RelicController::DetailGroupRelic(const std::string& groupId) {
    detailGroupRelicEvent.Raise(groupId);
}

void RelicController::UpdateCooldownSkill(float second) {
    updateCooldownSkillEvent.Raise(second);
}

void RelicController::CompanionCastSkill(const std::string& relicId, const std::string& skillId) {
    companionCastSkillEvent.Raise(relicId, skillId);
}

void RelicController::ThrowMiniBombSkill(const std::vector<std::string>& companionTypes, double damage) {
    throwMiniBombEvent.Raise(companionTypes, damage);
}
