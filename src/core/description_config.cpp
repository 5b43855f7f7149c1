/*
 * Fills description records from named data fields and finds one by scanning the list in order;
 * the returned pointer goes into the vector itself, so it dangles once `descriptions` reallocates.
 */
#include "core/description_config.h"

#include <algorithm>

#include "engine/assets/data_node.h"

void DescriptionData::Read(const DataNode& in) {
    in.Field("localeNameKey", localeNameKey);
    in.Field("type", type);
    in.Field("localeDescriptionKey", localeDescriptionKey);
    in.Field("icon", icon);
}

const DescriptionData* DescriptionConfig::GetDescriptionData(DescriptionType type) const {
    const auto found = std::ranges::find(descriptions, type, &DescriptionData::type);
    return found == descriptions.end() ? nullptr : &*found;
}

void DescriptionConfig::Read(const DataNode& in) {
    in.Field("descriptions", descriptions);
}
