#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

// Where the player stands in one group of the chain.
struct QuestGroupState {
    int index = 0;
    // The completed passes.
    int loop = 0;
    bool done = false;

    bool operator==(const QuestGroupState&) const = default;
};

using QuestGroupStates = OrderedMap<std::string, QuestGroupState>;
using QuestCounters = OrderedMap<int, int>;

// The chain's saved texts, which put commas where other maps have colons. Reading throws MalformedText. The quest
// model's texts live here, apart from it, so that its saved values can name them as their codec.
struct QuestCodec {
    // "g1,0,3,1;g2,4,1,0"; of two entries for one group the later counts.
    static std::string Tuple3VariableInDictionaryToString(const QuestGroupStates& groups);
    static QuestGroupStates StringToTuple3VariableInDictionary(std::string_view text);

    // "0,120;1,35"; of two entries for one key the earlier counts.
    static std::string DictionaryToString(const QuestCounters& counters);
    static QuestCounters StringToDictionary(std::string_view text);

    static std::string ToString(const QuestGroupStates& groups) { return Tuple3VariableInDictionaryToString(groups); }
    static std::string ToString(const QuestCounters& counters) { return DictionaryToString(counters); }
    template <class T>
    static T FromString(std::string_view text) {
        if constexpr (std::is_same_v<T, QuestCounters>) {
            return StringToDictionary(text);
        } else {
            return StringToTuple3VariableInDictionary(text);
        }
    }
};
