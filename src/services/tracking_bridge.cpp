/*
 * Passes funnel reports on to TrackingModel and adds the current count of completed quests, so
 * that a feature needs to know only its own step. For a video that opens a mode, the placement
 * name is first turned into a step kind through a table.
 */
#include "services/tracking_bridge.h"

#include "core/module_bridge.h"
#include "services/tracking_model.h"

namespace {

constexpr std::pair<std::string_view, TrackingType> MODE_PLACEMENTS[] = {
    {"WATCH_AD_MODE_BOSSRUSH", TrackingType::BossRush},
    {"WATCH_AD_MODE_GOLDRUSH", TrackingType::GoldRush},
    {"WATCH_AD_MODE_VILLAGERAID", TrackingType::VillageRaid},
    {"WATCH_AD_MODE_DWARVENKING", TrackingType::BullDemonKing},
    {"WATCH_AD_MODE_HEROLEGION", TrackingType::HeroLegion},
    {"WATCH_AD_MODE_SECRET_UNDEAD_ROOM", TrackingType::SecretUndeadRoom},
};

}  // namespace

void TrackingBrige::Init(TrackingConfig config) {
    TrackingModel::config = std::move(config);
}

bool TrackingBrige::IsTracking() {
    return TrackingModel::IsTracking(ModuleBridge::GetTotalQuestCompleted());
}

void TrackingBrige::ApplyTracking(TrackingType type, bool custom, int step) {
    TrackingModel::ApplyTracking(ModuleBridge::GetTotalQuestCompleted(), type, custom, step);
}

void TrackingBrige::UpdateTrackingModeAd(std::string_view placement, bool completed) {
    if (!IsTracking() || placement.empty()) return;
    // A placement outside the table reports nothing. The names in it are distinct, so a match
    // reports once.
    for (const auto& [name, type] : MODE_PLACEMENTS) {
        if (name == placement) ApplyTracking(type, completed, 0);
    }
}
