/*
 * Passes calls between the mastery trees and the core and keeps no state of its own: setup and the
 * promotion unlock go in to MasteryModel, while stats, resources, gems and healing go out through
 * ModuleBridge.
 */
#pragma once

#include <utility>
#include <vector>

#include "core/module_bridge.h"
#include "heroes/mastery/mastery_model.h"

// The door between the mastery trees and the core.
class MasteryBridge {
public:
    static void Init(const MasteryConfig& config) { MasteryModel::Init(config); }

    static void UpdateAllBonusStats(const std::vector<std::pair<PlayerStats, double>>& stats) {
        // Pairs go out one by one in list order, each narrowed to float; an empty list sends
        // nothing.
        for (const auto& [stat, value] : stats) {
            ModuleBridge::UpdateBonusStats(StatsSource::Mastery, stat, static_cast<float>(value));
        }
    }
    static void UnlockPromotion() { MasteryModel::UnlockPromotion(); }
    static double GetResource(ResourceType resource) { return ModuleBridge::GetResource(resource); }
    static void UpdateResource(ResourceType resource, double value) { ModuleBridge::UpdateResource(resource, value); }
    static void UpdateTotalGem(int value) { ModuleBridge::UpdateGem(static_cast<float>(value)); }
    static void PlayerHealHP(float fraction) { ModuleBridge::PlayerHeal(fraction); }
};
