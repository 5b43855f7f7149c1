#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "relics/magic_items/magic_item_data.h"

// The orders in which the magic item screens list items.
namespace MIOrder {

// Equipped first, then the higher rarity step.
inline bool MagicItemDataComparer(const MagicItemRef& a, const MagicItemRef& b) {
    if (a->equipped != b->equipped) return a->equipped;
    return a->magicItemRarity > b->magicItemRarity;
}

// Sorts and keeps equals in the order they had.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](size_t a, size_t b) {
        if (less(items[a], items[b])) return true;
        if (less(items[b], items[a])) return false;
        return a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t index : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

}  // namespace MIOrder
