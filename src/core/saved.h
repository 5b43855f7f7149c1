#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/prefs_codec.h"
#include "engine/base/lookup.h"

// The door from saved properties to the persistence service, so that model headers need not include it.
class SavedStore {
public:
    // T is int, int64_t, float, double or std::string.
    template <class T>
    static T Read(const std::string& key);
    template <class T>
    static void Write(const std::string& key, const T& value);

    // The key of every saved property that there is.
    static const std::vector<std::string>& keys();
    static std::string Declare(std::string key);

    // Logs text that could not be decoded and keeps it under "<key>-unreadable", where no later write destroys it.
    static void SetAside(const std::string& key, const std::string& text, const std::string& reason);

    // Makes every cached collection read the store again. Whoever replaces the store's contents calls this.
    static void DropCaches() { ++m_generation; }
    static uint64_t generation() { return m_generation; }

private:
    static inline uint64_t m_generation = 1;
};

// One saved collection: decoded on first read, then cached, and written back whole at every change.
// Another text form (XML, say) is a Codec with `static std::string ToString(const T&)` and
// `template <class> static T FromString(std::string_view)`, which throws on text that it cannot read.
template <class T, class Codec = PlayerPrefsHelper>
class Saved {
public:
    explicit Saved(std::string key) : m_key(SavedStore::Declare(std::move(key))) {}

    const T& operator()() const { return Cached(); }

    // Cached first, then written: a stale cache reads the store before the write, so that stored text the codec
    // cannot read is set aside under "<key>-unreadable" rather than lost under the new value.
    void Set(T value) {
        Cached() = std::move(value);
        Save();
    }

    // Changes the collection in place and writes it back; returns what `change` returns.
    template <class Change>
    auto Edit(Change&& change) {
        if constexpr (std::is_void_v<std::invoke_result_t<Change, T&>>) {
            change(Cached());
            Save();
        } else {
            auto result = change(Cached());
            Save();
            return result;
        }
    }

    // For changes that stay in memory until a later Save.
    T& InMemory() { return Cached(); }
    void Save() { SavedStore::Write<std::string>(m_key, Codec::ToString(Cached())); }

    const std::string& key() const { return m_key; }

private:
    T& Cached() const {
        if (m_generation != SavedStore::generation()) Load();
        return m_value;
    }

    void Load() const {
        const auto text = SavedStore::Read<std::string>(m_key);
        m_generation = SavedStore::generation();
        m_value = T{};
        if (text.empty()) return;
        try {
            m_value = Codec::template FromString<T>(text);
        } catch (const std::exception& error) {
            // Thrown on, a damaged text would end the game at its first reader: the collection reads as empty, and
            // its text is kept aside before the next write replaces it.
            SavedStore::SetAside(m_key, text, error.what());
        }
    }

    std::string m_key;
    mutable T m_value{};
    mutable uint64_t m_generation = 0;
};

// One saved number, flag, enum or text. It keeps no copy: every read asks the store. Flags are stored as 1 and 0, the
// integers that the saves hold, and held as bools where only set or unset counts: a stored 1 reads as set.
template <prefs_codec::Scalar T>
class Saved<T, PlayerPrefsHelper> {
public:
    explicit Saved(std::string key) : m_key(SavedStore::Declare(std::move(key))) {}

    T operator()() const {
        if constexpr (std::is_same_v<T, bool>) {
            return SavedStore::Read<int>(m_key) == 1;
        } else {
            return static_cast<T>(SavedStore::Read<Stored>(m_key));
        }
    }

    void Set(const T& value) { SavedStore::Write<Stored>(m_key, static_cast<Stored>(value)); }
    void Add(const T& amount) {
        if constexpr (std::is_same_v<T, int>) {
            // Held at the largest int: a saved count at that bound would wrap round to a negative one.
            Set(SaturatingAdd((*this)(), amount));
        } else {
            Set((*this)() + amount);
        }
    }

    const std::string& key() const { return m_key; }

private:
    using Stored = std::conditional_t<std::is_enum_v<T> || std::is_same_v<T, bool>, int, T>;

    std::string m_key;
};
