#pragma once

#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"

class DataNode;

// No `nameDisplay` or `description`: the record's name and note for whoever edits the list, which no screen shows.
struct DescriptionData {
    TextKey localeNameKey;
    DescriptionType type = DescriptionType::None;
    TextKey localeDescriptionKey;
    SpriteName icon;

    void Read(const DataNode& in);
};

// What the reward tooltip shows for each kind of reward.
class DescriptionConfig {
public:
    std::vector<DescriptionData> descriptions;

    // The first record of the type, or none.
    const DescriptionData* GetDescriptionData(DescriptionType type) const;

    void Read(const DataNode& in);
};
