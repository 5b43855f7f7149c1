#pragma once

#include "core/saved.h"
#include "engine/base/event.h"
#include "relics/collections/collection_config.h"

// The level of every collection.
class CollectionModel {
public:
    static inline const CollectionConfig* config = nullptr;
    static inline Saved<OrderedMap<CollectionType, int>> claimedCollections{"collection-claimed"};
    // 1 once the hand on the HUD button has been dismissed.
    static inline Saved<int> unlockHandShowed{"collection-hand"};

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
