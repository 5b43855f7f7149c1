#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/save/value_text.h"
#include "engine/base/ordered_map.h"

struct MalformedText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns saved collections into one line of delimited text and back. The type picks the form:
//
//   vector<L>                                 4,9,12
//   vector<tuple<A, B, C>>                    1:2:3;4:5:6
//   tuple<A, B...>                            s:2:0.5
//   OrderedMap<K, V>                          3:10;7:2
//   OrderedMap<K, vector<V>>                  1:4,9;2:7
//   OrderedMap<K, OrderedMap<K2, V>>          a:0#5,3#2;b:1#1
//   OrderedMap<K, vector<tuple<A, B...>>>     p:3#1#0,4#0#0
//   OrderedMap<K, tuple<A, B...>>             t:s,2,1.5,30
//   OrderedMap<K, tuple<vector<L>, B...>>     r:a,b#x#0.5
//
// A pair, or a record with `auto Members() { return std::tie(a, b); }`, stands wherever a tuple does. Flags are 1 and
// 0, enums their number. Nothing is escaped, so stored text never contains ; : , or #. A writer is always handed a
// collection, so there is no missing one to write: an empty one writes empty text.
// No writer and reader per form (`ListToString`, `StringToList`, `DictionaryToString`, `StringToDictionary`,
// `Tuple3Variable` and the rest): the type picks the form, so this one pair serves them all.
class PlayerPrefsHelper {
public:
    template <class T>
    static std::string ToString(const T& value);
    // Empty text reads as an empty collection. Throws MalformedText; never returns a part.
    template <class T>
    static T FromString(std::string_view text);

    // Lists kept in the device's preferences, outside the save and its cloud copy.
    static void SetList(const std::string& key, const std::vector<int>& list);
    static std::vector<int> GetList(const std::string& key, const std::string& defaultText);

private:
    // The one builder kept by the codec; SetList clears it at the start of each call.
    static std::string s_builder;
};

namespace prefs_codec {

using Pieces = std::vector<std::string_view>;

// Keeps empty pieces. Throws when there are fewer than `atLeast`.
Pieces Split(std::string_view text, char separator, size_t atLeast = 0);
int64_t ReadInteger(std::string_view text, int64_t min, int64_t max);
void ReadNumber(std::string_view text, float& value);
void ReadNumber(std::string_view text, double& value);

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;
template <class T>
concept Record = requires(T& record) { record.Members(); };
template <class T>
concept Tuple = Record<T> || requires { std::tuple_size<T>::value; };

template <class T>
inline constexpr bool isList = false;
template <class L>
inline constexpr bool isList<std::vector<L>> = true;

template <Tuple T>
auto MembersOf(T& value) {
    if constexpr (Record<T>) {
        return value.Members();
    } else {
        return std::apply([](auto&... member) { return std::tie(member...); }, value);
    }
}

template <Tuple T>
using MemberTuple = decltype(MembersOf(std::declval<T&>()));
template <Tuple T>
inline constexpr size_t memberCount = std::tuple_size_v<MemberTuple<T>>;

template <class T>
inline constexpr bool startsWithList = false;
template <Tuple T>
inline constexpr bool startsWithList<T> = isList<std::remove_reference_t<std::tuple_element_t<0, MemberTuple<T>>>>;

template <class T>
inline constexpr bool isWideRow = false;
template <Tuple T>
inline constexpr bool isWideRow<T> = memberCount<T> >= 4;

template <class T>
inline constexpr bool isListAndOneValue = false;
template <Tuple T>
inline constexpr bool isListAndOneValue<T> = startsWithList<T> && memberCount<T> == 2;

// What stands between the items of a collection, and between the members of one item.
struct Separators {
    char items;
    char members;
};
inline constexpr Separators OUTER{';', ':'};
inline constexpr Separators INNER{',', '#'};

// A tuple that is a dictionary's value is joined like a list, unless it holds a list itself.
template <class V>
inline constexpr Separators valueSeparators = Tuple<V> && !startsWithList<V> ? Separators{',', ','} : INNER;

template <class T>
inline constexpr bool isCollection = !Scalar<T> && !Tuple<T>;

template <class T>
inline constexpr bool isPlainList = false;
template <Scalar L>
inline constexpr bool isPlainList<std::vector<L>> = true;

// `outermost` is the whole text's collection: each of its items is followed by its separator, and the writer drops the
// last character of the text at the end. Inside an entry a list and a tuple are joined, and an inner dictionary's pairs
// are each followed by "," with the last "," dropped.
template <class T>
void Write(std::string& out, const T& value, Separators separators, bool outermost = false) {
    bool first = true;
    auto separate = [&](char separator) {
        if (!std::exchange(first, false)) out += separator;
    };

    if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else if constexpr (std::is_floating_point_v<T>) {
        out += ToValueText(value);
    } else if constexpr (Scalar<T>) {
        out += std::to_string(static_cast<int64_t>(value));
    } else if constexpr (Tuple<T>) {
        T copy = value;
        std::apply([&](auto&... member) { ((separate(separators.members), Write(out, member, INNER)), ...); },
                   MembersOf(copy));
    } else if constexpr (isList<T>) {
        using Item = typename T::value_type;
        const char separator = Scalar<Item> ? ',' : separators.items;
        for (const Item& item : value) {
            if (!outermost) separate(separator);
            Write(out, item, separators);
            if (outermost) out += separator;
        }
    } else {
        for (const auto& [key, entry] : value) {
            Write(out, key, separators);
            out += separators.members;
            Write(out, entry, valueSeparators<std::remove_cvref_t<decltype(entry)>>);
            out += separators.items;
        }
        if (!outermost && !value.empty()) out.pop_back();
    }
}

template <class T>
void Read(std::string_view text, T& value, Separators separators);

template <class K, class V>
void ReadDictionary(std::string_view text, OrderedMap<K, V>& dictionary, Separators separators) {
    for (std::string_view entry : Split(text, separators.items)) {
        if (isWideRow<V> && entry.empty()) continue;
        const Pieces pieces = Split(entry, separators.members, 2);
        K key{};
        V value{};
        Read(pieces[0], key, separators);
        Read(pieces[1], value, valueSeparators<V>);
        if (!dictionary.contains(key)) {
            dictionary[key] = std::move(value);
        } else if (isWideRow<V> || isListAndOneValue<V>) {
            throw MalformedText("repeated key '" + std::string(pieces[0]) + "'");
        }
    }
}

template <class T>
void Read(std::string_view text, T& value, Separators separators) {
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadNumber(text, value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        value = ReadInteger(text, INT64_MIN, INT64_MAX);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadInteger(text, INT32_MIN, INT32_MAX) == 1;
    } else if constexpr (Scalar<T>) {
        value = static_cast<T>(ReadInteger(text, INT32_MIN, INT32_MAX));
    } else if constexpr (Tuple<T>) {
        const Pieces pieces = Split(text, separators.members, memberCount<T>);
        size_t next = 0;
        std::apply([&](auto&... member) { (Read(pieces[next++], member, INNER), ...); }, MembersOf(value));
    } else if (!text.empty()) {
        if constexpr (isList<T>) {
            using Item = typename T::value_type;
            for (std::string_view piece : Split(text, Scalar<Item> ? ',' : separators.items)) {
                Item item{};
                Read(piece, item, separators);
                value.push_back(std::move(item));
            }
        } else {
            ReadDictionary(text, value, separators);
        }
    }
}

}  // namespace prefs_codec

template <class T>
std::string PlayerPrefsHelper::ToString(const T& value) {
    std::string text;
    prefs_codec::Write(text, value, prefs_codec::OUTER, true);
    if constexpr (prefs_codec::isCollection<T>) {
        if (!text.empty()) text.pop_back();
    }
    return text;
}

template <class T>
T PlayerPrefsHelper::FromString(std::string_view text) {
    T value{};
    if (text.empty()) return value;
    if constexpr (prefs_codec::isPlainList<T>) {
        // A plain list's pieces are converted in order up to its first empty piece, which ends the list.
        for (std::string_view piece : prefs_codec::Split(text, ',')) {
            if (piece.empty()) break;
            typename T::value_type item{};
            prefs_codec::Read(piece, item, prefs_codec::OUTER);
            value.push_back(std::move(item));
        }
    } else {
        prefs_codec::Read(text, value, prefs_codec::OUTER);
    }
    return value;
}

// A plain list that passes over its empty items and reads on, where other lists end at the first. The pack lists are
// read so: a list cut short there would be written back shorter at the next booking, and a once-only pack sell again.
struct SkipEmptyItems {
    template <class T>
    static std::string ToString(const T& value) {
        return PlayerPrefsHelper::ToString(value);
    }

    template <class T>
        requires prefs_codec::isList<T> && prefs_codec::Scalar<typename T::value_type>
    static T FromString(std::string_view text) {
        T value{};
        for (std::string_view piece : prefs_codec::Split(text, ',')) {
            if (piece.empty()) continue;
            typename T::value_type item{};
            prefs_codec::Read(piece, item, prefs_codec::OUTER);
            value.push_back(std::move(item));
        }
        return value;
    }
};
