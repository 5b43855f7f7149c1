#include "services/tracking_config.h"

#include "engine/assets/data_node.h"

void TrackingDescription::Read(const DataNode& in) {
    in.Field("type", type);
    in.Optional("description", description);
    in.Optional("descriptionCounter", descriptionCounter);
    in.Optional("descriptionAdShow", descriptionAdShow);
    in.Optional("descriptionAdCompleted", descriptionAdCompleted);
}

void TrackingProperty::Read(const DataNode& in) {
    in.Field("type", type);
    in.Optional("isCounter", isCounter);
}

void TrackingGroup::Read(const DataNode& in) {
    // A count that is not a whole number stops the file from loading: thrown at a look-up, the parse error would stop
    // a video from showing or break off the lesson step that reported it.
    const DataNode id = in["questId"];
    id.Require(ParseText(id.As<std::string>(), questId), "must hold a whole number");
    in.Field("trackingTypes", trackingTypes);
}

void TrackingConfig::Read(const DataNode& in) {
    in.Field("trackingDescriptions", trackingDescriptions);
    in.Field("trackingGroups", trackingGroups);
}

const std::vector<TrackingProperty>* TrackingConfig::GetTrackingData(int questCount) const {
    for (const TrackingGroup& group : trackingGroups) {
        if (group.questId == questCount) return &group.trackingTypes;
    }
    return nullptr;
}

std::string TrackingConfig::GetDetailTracking(TrackingType type, bool flag) const {
    for (const TrackingDescription& entry : trackingDescriptions) {
        if (entry.type != type) continue;
        if (IsAdEntry(type)) return flag ? entry.descriptionAdCompleted : entry.descriptionAdShow;
        return flag ? entry.descriptionCounter : entry.description;
    }
    return {};
}
