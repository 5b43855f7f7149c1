/*
 * Wraps a vector of key and value pairs in the interface of a map. Look-ups go through IndexOf,
 * which gives the size for an absent key, so that find returns end(), Find returns null and at
 * throws. Insertion and erasure can move the entries, so an iterator, pointer or reference taken
 * before them must not be used afterwards.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

// A small map that keeps its entries in the order of insertion, on which saved text and several rules depend.
// Look-up is linear, and inserting moves the entries.
template <typename Key, typename Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) : m_entries(entries) {}

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    iterator find(const Key& key) { return begin() + IndexOf(key); }
    const_iterator find(const Key& key) const { return begin() + IndexOf(key); }
    bool contains(const Key& key) const { return find(key) != end(); }

    // Null when the key is absent.
    Value* Find(const Key& key) {
        auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }
    const Value* Find(const Key& key) const {
        auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }
    // Returns a copy, so the result stays valid when the map changes later.
    Value Get(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    // For an absent key the index equals the size, which the vector's own at answers with
    // std::out_of_range.
    Value& at(const Key& key) { return m_entries.at(IndexOf(key)).second; }
    const Value& at(const Key& key) const { return m_entries.at(IndexOf(key)).second; }
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    // A key already present keeps its value and the arguments go unused. With no arguments the new
    // value is value-initialised, so operator[] on an absent key of an int map adds 0.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if (auto entry = find(key); entry != end()) return {entry, false};
        m_entries.emplace_back(key, Value(std::forward<Args>(args)...));
        return {end() - 1, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) { return try_emplace(key, std::move(value)); }

    bool erase(const Key& key) {
        auto entry = find(key);
        if (entry == end()) return false;
        // Later entries shift down by one, so the rest keep their order.
        m_entries.erase(entry);
        return true;
    }
    template <typename Predicate>
    size_t EraseIf(Predicate predicate) {
        return std::erase_if(m_entries, predicate);
    }

    // Order counts: a map filled with a then b differs from one filled with b then a.
    bool operator==(const OrderedMap&) const = default;

private:
    // Needs only == on the keys, neither a hash nor an ordering.
    ptrdiff_t IndexOf(const Key& key) const {
        ptrdiff_t index = 0;
        while (index < std::ssize(m_entries) && !(m_entries[index].first == key)) ++index;
        return index;
    }

    std::vector<value_type> m_entries;
};
