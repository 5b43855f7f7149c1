/*
 * Turns a quest count and a tracking type into event names: the config supplies the matching
 * properties and a name pattern, and each filled-in pattern goes to TrackingManager.
 */
#include "services/tracking_model.h"

#include "engine/base/restart.h"
#include "engine/base/strings.h"
#include "services/tracking_manager.h"

namespace {

const OnRestart reset{[] { TrackingModel::config = {}; }};

}  // namespace

void TrackingModel::ApplyTracking(int questCount, TrackingType type, bool custom, int step) {
    const std::vector<TrackingProperty>* properties = config.GetTrackingData(questCount);
    if (!properties) return;
    for (const TrackingProperty& property : *properties) {
        if (property.type != type) continue;
        // For ad entries the caller's custom flag picks the pattern; for other types the property
        // does.
        const bool flag = IsAdEntry(type) ? custom : property.isCounter;
        const std::string pattern = config.GetDetailTracking(type, flag);
        if (pattern.empty()) continue;
        std::string name = ReplaceAll(pattern, "{0}", std::to_string(questCount));
        // With count 12 and step 3, a counter pattern "q{0}_{1}" becomes "q12_3".
        if (flag && !IsAdEntry(type)) name = ReplaceAll(std::move(name), "{1}", std::to_string(step));
        TrackingManager::TrackingData(name);
    }
}
