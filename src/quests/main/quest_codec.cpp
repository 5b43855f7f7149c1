#include "quests/main/quest_codec.h"

#include <fmt/format.h>

#include "core/prefs_codec.h"

namespace {

int ReadInt(std::string_view text) {
    return static_cast<int>(prefs_codec::ReadInteger(text, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string QuestCodec::Tuple3VariableInDictionaryToString(const QuestGroupStates& groups) {
    std::string text;
    for (const auto& [id, state] : groups) {
        text += fmt::format("{}{},{},{},{:d}", text.empty() ? "" : ";", id, state.index, state.loop, state.done);
    }
    return text;
}

QuestGroupStates QuestCodec::StringToTuple3VariableInDictionary(std::string_view text) {
    QuestGroupStates groups;
    for (std::string_view entry : prefs_codec::Split(text, ';')) {
        // A stray ";" leaves an empty piece, which would otherwise fail to read and set the whole saved text aside,
        // every group's place with it.
        if (entry.empty()) continue;
        const auto fields = prefs_codec::Split(entry, ',', 4);
        groups[std::string(fields[0])] = {ReadInt(fields[1]), ReadInt(fields[2]), fields[3] == "1"};
    }
    return groups;
}

std::string QuestCodec::DictionaryToString(const QuestCounters& counters) {
    std::string text;
    for (const auto& [key, count] : counters) text += fmt::format("{}{},{}", text.empty() ? "" : ";", key, count);
    return text;
}

QuestCounters QuestCodec::StringToDictionary(std::string_view text) {
    QuestCounters counters;
    for (std::string_view entry : prefs_codec::Split(text, ';')) {
        // A stray ";" leaves an empty piece, which would otherwise fail to read and set every count aside with it.
        if (entry.empty()) continue;
        const auto fields = prefs_codec::Split(entry, ',', 2);
        counters.try_emplace(ReadInt(fields[0]), ReadInt(fields[1]));
    }
    return counters;
}
