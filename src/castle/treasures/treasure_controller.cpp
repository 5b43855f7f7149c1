/*
 * Buying, upgrading and equipping change TreasureModel first and raise their events afterwards, so
 * a listener that reads the model finds the new state.
 */
#include "castle/treasures/treasure_controller.h"

#include "castle/treasures/treasure_model.h"

void TreasureController::BuyTreasure(const std::string& treasureId) {
    TreasureModel::UpdateCollection(treasureId);
    TreasureModel::boughtTreasure.Set(true);
    onBuyTreasureEvent.Raise(treasureId);
}

void TreasureController::UpgradeTreasure(const std::string& treasureId) {
    TreasureModel::UpgradeTreasure(treasureId);
    onUpgradeTreasureEvent.Raise(treasureId);
}

// Taking a treasure off comes through here too, with an empty treasureId, which
// onEquipTreasureEvent then passes on to its listeners.
void TreasureController::EquipTreasure(const std::string& treasureGroupId, const std::string& treasureId) {
    TreasureModel::UpdateOutfit(treasureGroupId, treasureId);
    onEquipTreasureEvent.Raise(treasureGroupId, treasureId);
    LoadOutfit();
}

void TreasureController::LoadOutfit() {
    onLoadOutfitEvent.Raise();
}

void TreasureController::UpdateThrowBullet(ThrowBullet throwBullet, double percentDamage) {
    updateThrowBulletEvent.Raise(throwBullet, percentDamage);
}
