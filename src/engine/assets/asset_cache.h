#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"

// The records of one folder of JSON files, each read on first use and kept for ever. T has `Read` and `FOLDER`.
template <typename T>
class AssetCache {
public:
    // Throws DataError.
    static const T& Get(std::string_view name) {
        if (const auto found = Records().find(name); found != Records().end()) return found->second;
        return Records().emplace(name, Load(name)).first->second;
    }

    // Gives a record from text instead of a file, for tests.
    static void Define(std::string_view name, std::string_view json) {
        Records().emplace(name, DataNode::Parse(json, name).template As<T>());
    }

    static std::vector<std::string> Names() { return DataFiles::List(T::FOLDER, ".json"); }
    static bool Exists(const std::string& name) { return DataFiles::Exists(FileOf(name)); }
    static std::string FileOf(std::string_view name) { return fmt::format("{}/{}.json", T::FOLDER, name); }

    // The folder's step of the data check.
    static void CheckAll() {
        // A record that does not load would fail only when a screen first asks for it.
        for (const std::string& name : Names()) DataCheck::Try([&] { Load(name); });
    }

private:
    static std::map<std::string, T, std::less<>>& Records() {
        static std::map<std::string, T, std::less<>> records;
        return records;
    }

    static T Load(std::string_view name) { return DataNode::Load(FileOf(name)).template As<T>(); }
};

// A misspelt optional key would otherwise be ignored without a word, and what it meant to set be left at its default:
// the effect, clip or skeleton would then look otherwise than its file says.
inline void RequireKnownKeys(const DataNode& in, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : in.members()) {
        value.Require(std::find(known.begin(), known.end(), key) != known.end(),
                      "stands under a key that is not known");
    }
}
