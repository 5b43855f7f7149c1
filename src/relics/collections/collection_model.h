#pragma once

#include "core/saved.h"
#include "engine/base/event.h"
#include "relics/collections/collection_config.h"

struct CollectionConstant {
    static constexpr const char* KEY_COLLECTION_CLAIMED = "collection-claimed";
    static constexpr const char* KEY_COLLECTION_HAND = "collection-hand";
};

// The level of every collection.
class CollectionModel {
public:
    static inline const CollectionConfig* config = nullptr;
    // Keyed by the collection's CollectionType, whose number the save keeps, so that a level cannot be taken for a
    // collection without a word from the compiler; the enhancement event carries it the same way.
    static inline Saved<OrderedMap<CollectionType, int>> claimedCollections{CollectionConstant::KEY_COLLECTION_CLAIMED};
    // 1 once the hand on the HUD button has been dismissed.
    static inline Saved<int> unlockHandShowed{CollectionConstant::KEY_COLLECTION_HAND};

    static void Init(const CollectionConfig& collectionConfig);
    static void InitEmptyData();
    static int GetCollectionLevel(const Collection& collection);
    static void EnhanceCollection(CollectionType collectionType);
};

class CollectionController {
public:
    static inline Event<CollectionType> enhanceCollectionEvent;

    static void EnhanceCollection(CollectionType collectionType);
};
