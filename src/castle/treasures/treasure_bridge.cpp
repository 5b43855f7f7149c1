#include "castle/treasures/treasure_bridge.h"

#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "core/module_bridge.h"

void TreasureBridge::Init(const TreasureConfig& config) {
    TreasureModel::config = &config;
}

void TreasureBridge::UpdateBonusStatsByPercent(const StatChanges& stats) {
    for (const auto& [stat, value] : stats) {
        ModuleBridge::UpdateBonusStats(StatsSource::Treasure, stat, static_cast<float>(value));
    }
}

// Taken off and put on again whichever way the slot changed: a removal alone would drop the effects whose companions
// are all still there, and an equip alone would never count the companions again.
void TreasureBridge::UpdateWithCondition(bool /*plus*/) {
    TreasureModel::UpdateBonusCompaninon(false);
    TreasureModel::UpdateBonusCompaninon(true);
    TreasureController::LoadOutfit();
}
