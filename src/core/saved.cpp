#include "core/saved.h"

#include "core/config_loader.h"
#include "core/save/save_service.h"
#include "engine/base/log.h"
#include "engine/base/restart.h"

namespace {

// A run started again in this process would otherwise go on with the last run's collections, not the ones its own
// load reads, and write them back over those at their next change.
const OnRestart reset{SavedStore::DropCaches};

// Properties declare themselves before main, in no fixed order.
std::vector<std::string>& DeclaredKeys() {
    static std::vector<std::string> keys;
    return keys;
}

}  // namespace

const std::vector<std::string>& SavedStore::keys() {
    return DeclaredKeys();
}

std::string SavedStore::Declare(std::string key) {
    if (!Contains(DeclaredKeys(), key)) DeclaredKeys().push_back(key);
    return key;
}

template <class T>
T SavedStore::Read(const std::string& key) {
    return ConfigLoader::instance().cloudSave().GetValue<T>(key);
}

template <class T>
void SavedStore::Write(const std::string& key, const T& value) {
    ConfigLoader::instance().cloudSave().SetValue(key, value);
}

void SavedStore::SetAside(const std::string& key, const std::string& text, const std::string& reason) {
    // An earlier accident's text keeps its place.
    std::string refuge = key + "-unreadable";
    for (int number = 2;; ++number) {
        const auto kept = Read<std::string>(refuge);
        // A free place, or this text's own from an earlier load: each load of the same damaged text would otherwise set
        // it aside once more under a new number.
        if (kept.empty() || kept == text) break;
        refuge = fmt::format("{}-unreadable-{}", key, number);
    }
    Log::Error("Saved - Can not read {}; its text is kept as {} - {}", key, refuge, reason);
    Write(refuge, text);
}

template int SavedStore::Read(const std::string&);
template int64_t SavedStore::Read(const std::string&);
template float SavedStore::Read(const std::string&);
template double SavedStore::Read(const std::string&);
template std::string SavedStore::Read(const std::string&);

template void SavedStore::Write(const std::string&, const int&);
template void SavedStore::Write(const std::string&, const int64_t&);
template void SavedStore::Write(const std::string&, const float&);
template void SavedStore::Write(const std::string&, const double&);
template void SavedStore::Write(const std::string&, const std::string&);
