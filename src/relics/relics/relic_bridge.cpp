/*
 * Stateless forwarding between relics and core: setup and slot changes go to RelicModel, while
 * stat bookings and companion or skill damage queries go to ModuleBridge.
 */
#include "relics/relics/relic_bridge.h"

#include "core/module_bridge.h"
#include "relics/relics/relic_model.h"

void RelicBridge::Init(const RelicConfig& config) {
    RelicModel::Init(config);
}

// Books each entry separately under the Relic source, with its value converted to float; an empty
// set books nothing.
void RelicBridge::UpdateBonusStatsByPercent(const StatChanges& stats) {
    for (const auto& [stat, value] : stats) {
        ModuleBridge::UpdateBonusStats(StatsSource::Relic, stat, static_cast<float>(value));
    }
}

void RelicBridge::UpdateRelicWithCondition(bool /*plus*/) {
    RelicModel::UpdateBonusCompaninon();
}

std::vector<std::string> RelicBridge::GetCurrentCompanion() {
    return ModuleBridge::GetCurrentCompanion();
}

std::vector<std::string> RelicBridge::GetCompanionTypes(const std::string& companionId) {
    return ModuleBridge::GetCompanionTypes(companionId);
}

float RelicBridge::GetDamageBySkill(const std::string& skillId) {
    return ModuleBridge::GetDamageBySkill(skillId);
}
