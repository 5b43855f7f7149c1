#include "relics/collections/collection_model.h"

#include "core/game_controller.h"
#include "engine/base/restart.h"

namespace {

CollectionConfig resolved;

const OnRestart reset{[] {
    CollectionModel::config = nullptr;
    resolved = {};
}};

}  // namespace

void CollectionModel::Init(const CollectionConfig& collectionConfig) {
    resolved = collectionConfig;
    resolved.Resolve();
    config = &resolved;
    InitEmptyData();
}

void CollectionModel::InitEmptyData() {
    claimedCollections.Edit([](auto& levels) {
        for (const EnumEntry& entry : EntriesOf<CollectionType>()) {
            const auto type = static_cast<CollectionType>(entry.value);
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

// The level and its bonus are booked together, so that no screen has to be there for the bonus to count.
void CollectionController::EnhanceCollection(CollectionType collectionType) {
    CollectionModel::EnhanceCollection(collectionType);
    if (const Collection* collection = CollectionModel::config->GetCollection(collectionType)) {
        if (collection->isBonusMainStats) {
            GameController::UpdateBonusMainStats(collection->impactStats, collection->valuePerLevel);
        } else {
            GameController::UpdateBonusStats(StatsSource::Collection, collection->impactStats,
                                             collection->valuePerLevel);
        }
    }
    enhanceCollectionEvent.Raise(collectionType);
}
