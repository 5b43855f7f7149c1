#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"

class EquippableItem;

NAMED_ENUM(CollectionType, Collection0 = 0, Collection1, Collection2, Collection3, Collection4, Collection5,
           Collection6, Collection7, Collection8, Collection9, Collection10, Collection11, Collection12, Collection13,
           Collection14, Collection15, Collection16, Collection17, Collection18, Collection19, Collection20,
           Collection21, Collection22, Collection23, Collection24, Collection25);

// The three tabs of the collection screen, by the kind of a collection's first item.
enum class CollectionKind { None, Gear, Skill, Companion };

// A set of items that, owned at the set's level or above, raises a stat once more at each enhancement.
struct Collection {
    CollectionType collectionType{};
    std::string collectionName;
    TextKey localeKey;           // Has {level}.
    TextKey localStatsValueKey;  // Has {value} and {next-level-value}.
    std::vector<std::string> equippableItemIds;
    // The members, once the item catalogues are known (Resolve).
    std::vector<const EquippableItem*> equippableItems;
    PlayerStats impactStats{};
    float valuePerLevel = 0;
    bool isBonusMainStats = false;
    int maxLevel = 100;

    CollectionKind Kind() const;
    // Every member owned, and at least at the collection's level.
    bool CanEnhnace() const;
    // The bonus shown for a level; it stops growing below maxLevel, and a maxLevel below 1 shows none at all.
    float GetValue(int level) const;
    void Read(const DataNode& in);
};

struct CollectionConfig {
    std::vector<Collection> collections;  // In display order.

    std::vector<const Collection*> GetGearCollections() const { return OfKind(CollectionKind::Gear); }
    std::vector<const Collection*> GetSkillCollections() const { return OfKind(CollectionKind::Skill); }
    std::vector<const Collection*> GetCompanionCollections() const { return OfKind(CollectionKind::Companion); }
    bool HasGearCollectionEnhnaceable() const { return HasEnhanceable(CollectionKind::Gear); }
    bool HasSkillCollectionEnhnaceable() const { return HasEnhanceable(CollectionKind::Skill); }
    bool HasCompanionCollectionEnhnaceable() const { return HasEnhanceable(CollectionKind::Companion); }
    bool HasCollectionEnhanceable() const;
    // The first collection of the type that has members.
    const Collection* GetCollection(CollectionType type) const;

    std::vector<const Collection*> OfKind(CollectionKind kind) const;
    bool HasEnhanceable(CollectionKind kind) const;
    // Finds the members in the item catalogues; an id that none has is left out.
    void Resolve();
    void Read(const DataNode& in);
};
