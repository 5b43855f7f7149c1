/*
 * Holds the resolved copy of the collections and the saved level of each type, and raises an event
 * when a level goes up; Init must run before config is read.
 */
#include "relics/collections/collection_model.h"

#include "engine/base/restart.h"

namespace {

CollectionConfig resolved;

const OnRestart reset{[] {
    CollectionModel::config = nullptr;
    resolved = {};
}};

}  // namespace

void CollectionModel::Init(const CollectionConfig& collectionConfig) {
    // Copied because Resolve writes the member lists and the argument is const.
    resolved = collectionConfig;
    resolved.Resolve();
    config = &resolved;
    InitEmptyData();
}

void CollectionModel::InitEmptyData() {
    claimedCollections.Edit([](auto& levels) {
        for (const EnumEntry& entry : EntriesOf<CollectionType>()) {
            const auto type = static_cast<CollectionType>(entry.value);
            // A level already saved is kept.
            if (!levels.contains(type)) levels[type] = 0;
        }
    });
}

int CollectionModel::GetCollectionLevel(const Collection& collection) {
    return claimedCollections().Get(collection.collectionType);
}

void CollectionModel::EnhanceCollection(CollectionType collectionType) {
    claimedCollections.Edit([&](auto& levels) { ++levels[collectionType]; });
}

void CollectionController::EnhanceCollection(CollectionType collectionType) {
    CollectionModel::EnhanceCollection(collectionType);
    // Raised after the level is stored, since listeners read the new level.
    enhanceCollectionEvent.Raise(collectionType);
}
