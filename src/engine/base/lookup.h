#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The first row whose field equals the value, or null.
template <typename Row, typename Field, typename Value>
const Row* FindBy(const std::vector<Row>& rows, Field field, const Value& value) {
    for (const Row& row : rows) {
        if (std::invoke(field, row) == value) return &row;
    }
    return nullptr;
}

template <typename Row, typename Test>
const Row* FindIf(const std::vector<Row>& rows, Test test) {
    const auto found = std::ranges::find_if(rows, test);
    return found == rows.end() ? nullptr : &*found;
}

template <typename Row, typename Value>
bool Contains(const std::vector<Row>& rows, const Value& value) {
    return std::find(rows.begin(), rows.end(), value) != rows.end();
}

template <typename Row>
bool SharesAny(const std::vector<Row>& some, const std::vector<Row>& others) {
    return std::ranges::find_first_of(some, others) != some.end();
}

// Null outside the list.
template <typename Row>
const Row* FindAt(const std::vector<Row>& rows, int index) {
    return index >= 0 && index < std::ssize(rows) ? &rows[index] : nullptr;
}

// The nearest row to the index. The list must not be empty.
template <typename Row>
const Row& ClampedAt(const std::vector<Row>& rows, int index) {
    return rows[std::clamp(index, 0, static_cast<int>(rows.size()) - 1)];
}

template <typename Row, typename Field>
bool AllDistinct(const std::vector<Row>& rows, Field field) {
    return std::ranges::all_of(rows,
                               [&](const Row& row) { return FindBy(rows, field, std::invoke(field, row)) == &row; });
}

// For counters that come from a save, which may hold anything: a count near the largest int would otherwise wrap round
// to a large negative one (a level or a copy count far below zero) at its next step.
inline int SaturatingAdd(int64_t value, int64_t amount) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(value + amount, Limits::min(), Limits::max()));
}
