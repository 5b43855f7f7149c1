#pragma once

#include <functional>
#include <string>

#include "core/saved.h"
#include "core/types.h"

// What adding an entry does where the item has one already: keep it as it was booked, or take the new value.
enum class Existing { Keep, Renew };

// Adds an item's entry to a saved effect table, or takes the entry out.
template <class Table, class Codec>
void BookEntry(Saved<Table, Codec>& table, const std::string& id, bool present, typename Table::mapped_type entry,
               Existing existing = Existing::Keep) {
    table.Edit([&](Table& entries) {
        if (present && existing == Existing::Renew) {
            entries[id] = std::move(entry);
        } else if (present) {
            entries.emplace(id, std::move(entry));
        } else {
            entries.erase(id);
        }
    });
}

// Empties one stat source, lets `book` fill it again, and then saves it and recomputes every total.
void RebuildStatSource(StatsSource source, const std::function<void()>& book);
