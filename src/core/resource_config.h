#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"

class DataNode;

// No `resourceName` or `description`: a record's name and note for whoever edits the list, which no screen shows.
struct ResourceData {
    ResourceType resourceType = ResourceType::Coin;
    // The resource's name, for the store's question when the player pays for a pack: a pack holds only kinds and
    // amounts, and without a name its resource lines would ask the player to pay for a bare "100 ×".
    TextKey nameKey;
    // The tag that puts the icon inside a sentence.
    std::string spriteAssetText;
    SpriteName icon;

    void Read(const DataNode& in);
};

// Gives every resource its face. Each look-up answers with the first record of the type.
class ResourceConfig {
public:
    std::vector<ResourceData> resources;

    const ResourceData* GetResource(ResourceType resourceId) const;
    // These two are empty for a resource without a record.
    SpriteName GetIconResource(ResourceType resourceId) const;
    std::string GetSpriteAssetText(ResourceType resourceId) const;

    void Read(const DataNode& in);
};
