#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

class EquippableItem;

// Look-ups and checks that all item catalogues share. A list's order is also its fuse chain.
namespace Catalogue {

template <class Item>
using View = std::vector<const Item*>;

template <class Base, class Item>
void Append(View<Base>& view, const std::vector<Item>& items) {
    for (const Item& item : items) view.push_back(&item);
}

template <class Item, class... More>
View<Item> All(const std::vector<Item>& first, const More&... more) {
    View<Item> view;
    Append(view, first);
    (Append(view, more), ...);
    return view;
}

template <class Item>
View<EquippableItem> AsItems(const View<Item>& items) {
    return {items.begin(), items.end()};
}

template <class Item>
View<Item> OfRarity(View<Item> items, ItemRarity rarity) {
    std::erase_if(items, [&](const Item* item) { return item->rarity != rarity; });
    return items;
}

template <class Item, class... More>
const Item* Find(const std::string& itemID, const std::vector<Item>& first, const More&... more) {
    if (const Item* item = FindBy(first, &Item::itemID, itemID)) return item;
    if constexpr (sizeof...(more) > 0) return Find(itemID, more...);
    return nullptr;
}

template <class Item>
const Item* After(const View<Item>& items, const Item* item) {
    const auto found = std::ranges::find(items, item);
    return found == items.end() || found + 1 == items.end() ? nullptr : found[1];
}

// Reads rows that are either written in place or named as a generated table.
template <class Row>
void ReadRows(const DataNode& in, const char* field, std::vector<Row>& rows) {
    const DataNode source = in[field];
    // Rows written in place are read as they stand: taken for a table's name, they would be refused as not text and
    // stop the start.
    if (!source.isText()) return source.To(rows);

    // These tables are most of what a start has to parse, and tests and tools start many times in one process.
    static std::map<std::filesystem::path, std::vector<Row>> parsed;
    const std::string file = "tables/" + source.As<std::string>() + ".json";
    std::vector<Row>& table = parsed[DataFiles::PathOf(file)];
    if (table.empty()) {
        const DataNode list = DataNode::Load(file);
        table = list.As<std::vector<Row>>();
        // A table with no rows would leave every item that names it with no level to read, and crash its panels.
        list.Require(!table.empty(), "needs at least 1 row");
    }
    rows = table;
}

// Reads an item's level rows and checks the merge costs that the enhance rules rely on.
template <class Row>
void ReadLevels(const DataNode& in, const char* field, std::vector<Row>& rows) {
    ReadRows(in, field, rows);
    // Every level reads its row: an item without one would read past an empty table and crash; how many more rows
    // there are is the table's own choice.
    in.Require(!rows.empty(), "needs at least 1 row");
    // A fresh item holds one copy at level 0, which that level may cost or not: a dearer first row would show a
    // freshly collected item as owing copies, and one below nothing would count copies it does not hold.
    in.Require(rows[0].mergeCost == 0 || rows[0].mergeCost == 1, "the first level must cost no more than one copy");
    // A later level that cost nothing would keep its item's Enhance lit for good: the merge stops once the copies
    // are spent, short of that level, so every tap would show a result and gain nothing.
    in.Require(std::all_of(rows.begin() + 1, rows.end(), [](const Row& row) { return row.mergeCost >= 1; }),
               "every later level must cost at least 1 copy");
}

// The save keeps levels and copies by id, so two items of one id would share them.
template <class Item>
void RequireUniqueIDs(const DataNode& in, const View<Item>& items) {
    std::set<std::string> seen;
    for (const Item* item : items) {
        in.Require(seen.insert(item->itemID).second, "the id \"" + item->itemID + "\" is used twice");
    }
}

// Reads an optional list that holds the items of one rarity. The look-ups by rarity filter on each item's own
// rarity, so an item filed under another rarity would drop out of its list's summons.
template <class Item>
void ReadRarityList(const DataNode& in, const char* field, ItemRarity rarity, std::vector<Item>& items) {
    in.Optional(field, items);
    for (const Item& item : items) {
        in.Require(item.rarity == rarity, "\"" + item.itemID + "\" does not belong in the list " + field);
    }
}

// A catalogue kept as one list per rarity, in catalogue order from common to exotic.
template <class Item>
struct ByRarity {
    void Read(const DataNode& in) {
        ReadRarityList(in, "common", ItemRarity::Common, common);
        ReadRarityList(in, "uncommon", ItemRarity::Uncommon, uncommon);
        ReadRarityList(in, "rare", ItemRarity::Rare, rare);
        ReadRarityList(in, "epic", ItemRarity::Epic, epic);
        ReadRarityList(in, "legendary", ItemRarity::Legendary, legendary);
        ReadRarityList(in, "mythic", ItemRarity::Mythic, mythic);
        ReadRarityList(in, "exotic", ItemRarity::Exotic, exotic);
        RequireUniqueIDs(in, AllItems());
    }

    View<Item> AllItems() const { return All(common, uncommon, rare, epic, legendary, mythic, exotic); }
    const Item* FindItem(const std::string& itemID) const {
        return Find(itemID, common, uncommon, rare, epic, legendary, mythic, exotic);
    }

    std::vector<Item> common, uncommon, rare, epic, legendary, mythic, exotic;
};

}  // namespace Catalogue
