/*
 * Orders fuse records by their items' rarity; neither item may be null.
 */
#include "core/item_results.h"

#include "equipment/equippable_item.h"

bool FuseItemData::operator<(const FuseItemData& other) const {
    return item->rarity < other.item->rarity;
}
