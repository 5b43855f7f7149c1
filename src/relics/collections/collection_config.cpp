/*
 * Reads the collections from data, ties each listed item id to its catalogue object, and answers
 * which collections are of a kind and which can be enhanced. Read fills in only the ids; Resolve
 * turns them into member pointers and needs the catalogues loaded. Until then every set is
 * memberless, so Kind gives None, CanEnhnace gives false and GetCollection finds nothing. The
 * collection pointers handed out point into the collections vector, so changing that vector can
 * leave them dangling.
 */
#include "relics/collections/collection_config.h"

#include <algorithm>

#include "companions/companion.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/main_model.h"
#include "engine/base/log.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill.h"
#include "equipment/items/skill_config.h"
#include "relics/collections/collection_model.h"

namespace {

// Searches gear, then skills, then companions, so an id found in two catalogues gives the earlier
// one; null when none has it.
const EquippableItem* FindMember(const std::string& itemID) {
    const ConfigLoader& configs = ConfigLoader::instance();
    const auto find = [&](const auto& items) -> const EquippableItem* {
        const auto found = std::ranges::find(items, itemID, [](const auto* item) { return item->itemID; });
        return found == items.end() ? nullptr : *found;
    };
    const EquippableItem* item = find(configs.gearConfig->GetAllGears());
    if (!item) item = find(configs.skillConfig->GetAllSkills());
    if (!item) item = find(CompanionModel::config->GetAllCompanions());
    return item;
}

}  // namespace

// Judged by the first resolved member alone, so a mixed set counts wholly as that member's kind.
CollectionKind Collection::Kind() const {
    if (equippableItems.empty()) return CollectionKind::None;
    const EquippableItem* first = equippableItems.front();
    if (dynamic_cast<const Gear*>(first)) return CollectionKind::Gear;
    if (dynamic_cast<const Skill*>(first)) return CollectionKind::Skill;
    if (dynamic_cast<const Companion*>(first)) return CollectionKind::Companion;
    return CollectionKind::None;
}

bool Collection::CanEnhnace() const {
    // all_of is true for an empty list, so without this a set with no members would count as ready
    // to enhance.
    if (equippableItems.empty()) return false;
    const int level = CollectionModel::GetCollectionLevel(*this);
    return std::ranges::all_of(equippableItems, [&](const EquippableItem* item) {
        return MainModel::IsEquippableItemCollected(item->itemID) &&
               MainModel::GetEquippableItemLevel(item->itemID) >= level;
    });
}

// With valuePerLevel 2 and maxLevel 100, level 5 gives 10, while level 99 and level 150 both give
// 198.
float Collection::GetValue(int level) const {
    // The top held at 0: a maxLevel below 1 would set it below the bottom and show a negative bonus.
    return valuePerLevel * static_cast<float>(std::clamp(level, 0, std::max(maxLevel - 1, 0)));
}

void Collection::Read(const DataNode& in) {
    in.Field("collectionType", collectionType);
    in.Optional("collectionName", collectionName);
    in.Field("localeKey", localeKey);
    in.Field("localStatsValueKey", localStatsValueKey);
    in.Field("equippableItems", equippableItemIds);
    in.Field("impactStats", impactStats);
    in.Field("valuePerLevel", valuePerLevel);
    in.Optional("isBonusMainStats", isBonusMainStats);
    in.Optional("maxLevel", maxLevel);
}

bool CollectionConfig::HasCollectionEnhanceable() const {
    return std::ranges::any_of(collections, &Collection::CanEnhnace);
}

// Passes over a memberless entry, so a later one of the same type can be found; null when there is
// none.
const Collection* CollectionConfig::GetCollection(CollectionType collectionType) const {
    const auto found = std::ranges::find_if(collections, [&](const Collection& collection) {
        return collection.collectionType == collectionType && !collection.equippableItems.empty();
    });
    return found == collections.end() ? nullptr : &*found;
}

std::vector<const Collection*> CollectionConfig::OfKind(CollectionKind kind) const {
    std::vector<const Collection*> list;
    for (const Collection& collection : collections) {
        if (collection.Kind() == kind) list.push_back(&collection);
    }
    return list;
}

bool CollectionConfig::HasEnhanceable(CollectionKind kind) const {
    return std::ranges::any_of(collections, [&](const Collection& collection) {
        return collection.Kind() == kind && collection.CanEnhnace();
    });
}

void CollectionConfig::Resolve() {
    for (Collection& collection : collections) {
        // Cleared first, so that a second call does not list the members twice.
        collection.equippableItems.clear();
        for (const std::string& id : collection.equippableItemIds) {
            // A member no catalogue has is left out: the rows, the cells and the enhance check would read it from
            // nothing.
            if (const EquippableItem* item = FindMember(id)) {
                collection.equippableItems.push_back(item);
            } else {
                // The set then asks only for the rest: of three ids with one unknown, two items
                // decide whether it can be enhanced.
                Log::Warning("CollectionConfig - {} names {}, which no catalogue has", collection.collectionName, id);
            }
        }
    }
}

void CollectionConfig::Read(const DataNode& in) {
    in.Field("collections", collections);
}
