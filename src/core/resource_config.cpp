/*
 * Fills the list of resource records from a data node and finds a record by its type with a linear
 * scan. The icon and sprite text getters both go through GetResource and handle its null.
 */
#include "core/resource_config.h"

#include <algorithm>

#include "engine/assets/data_node.h"

void ResourceData::Read(const DataNode& in) {
    in.Field("resourceType", resourceType);
    in.Field("nameKey", nameKey);
    in.Field("spriteAssetText", spriteAssetText);
    in.Field("icon", icon);
}

const ResourceData* ResourceConfig::GetResource(ResourceType resourceId) const {
    const auto found = std::ranges::find(resources, resourceId, &ResourceData::resourceType);
    // Points into the vector itself, so a caller must not keep it across a change to resources.
    return found == resources.end() ? nullptr : &*found;
}

SpriteName ResourceConfig::GetIconResource(ResourceType resourceId) const {
    const ResourceData* resource = GetResource(resourceId);
    return resource ? resource->icon : SpriteName{};
}

std::string ResourceConfig::GetSpriteAssetText(ResourceType resourceId) const {
    const ResourceData* resource = GetResource(resourceId);
    // Returned as a copy, which stays valid when the list changes.
    return resource ? resource->spriteAssetText : "";
}

void ResourceConfig::Read(const DataNode& in) {
    in.Field("resources", resources);
}
