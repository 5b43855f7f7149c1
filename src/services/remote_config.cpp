#include "services/remote_config.h"

#include "engine/assets/data_check.h"
#include "engine/assets/data_files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/local/local_remote_values.h"
#include "platform/platform.h"
#include "services/remote_keys.h"
#include "services/system_controller.h"

namespace {

void ResetValues() {
    RemoteConfig::FirstTimeFetched = false;
    for (const auto& key : RemoteKey::All()) key->ResetToBuiltIn();
}

void CheckShippedValues() {
    TextMap shipped = LocalRemoteValues::ReadShipped();
    for (const auto& key : RemoteKey::All()) {
        const auto value = shipped.extract(key->name);
        if (!value) {
            DataCheck::Report(fmt::format("remote.json: {} is missing, so a cached value would stay", key->name));
        } else if (key->Parse(value.mapped()) == RemoteKey::Outcome::Malformed) {
            DataCheck::Report(fmt::format("remote.json: {} does not parse: {:.60}", key->name, value.mapped()));
        }
    }
    for (const auto& [name, text] : shipped) DataCheck::Report(fmt::format("remote.json: {} is not a known key", name));
    ResetValues();
}

const OnRestart reset{ResetValues};
const DataCheck::Step check{CheckShippedValues};

}  // namespace

void RemoteConfig::Wake() {
    LoadLocalData();
    SystemController::initAnalyticsEvent.Subscribe(OnInit);
}

void RemoteConfig::LoadLocalData() {
    // Each text becomes its list or record as it is read, with no later pass over the texts (`InitEmptyData`): a parse
    // reads its own key's text alone and nothing runs in between, so one pass leaves the values that two would.
    const Preferences& cache = *Platform::Get().preferences;
    for (const auto& key : RemoteKey::All()) {
        if (key->cached && cache.HasKey(key->name)) key->ParseCached(cache.GetString(key->name));
        if (!key->asset || !key->text().empty()) continue;
        // A shipped table that does not read is a broken build: its stages would be fought with no coin rate or
        // enemy strength at all, so the start stops here instead.
        if (key->Parse(DataFiles::Read(key->asset)) == RemoteKey::Outcome::Malformed) {
            throw DataError(fmt::format("{}: is not a table for {}", key->asset, key->name));
        }
    }
}

void RemoteConfig::OnInit() {
    // The platform serves one application, so there is no instance to take once it is available.
    Platform::Get().remote->CheckDependencies([](bool available) {
        SystemVariable::analyticsReady = available;
        if (!available) return;
        SetDefault();
        FetchDataAsync();
    });
}

void RemoteConfig::SetDefault() {
    // Every key has its default here, SHOW_BATTLE_PASS and DURATION_HOLD_ENHANCE_STATS too: without one, a server that
    // lacks the battle pass would hand back an empty text, which is cached, and the pass's dates would be lost from the
    // next start on; a lacking hold duration would read as no number and be warned of as broken at every fetch.
    TextMap defaults;
    for (const auto& key : RemoteKey::All()) defaults[key->name] = key->text();
    Platform::Get().remote->SetDefaults(std::move(defaults));
}

void RemoteConfig::FetchDataAsync() {
    Platform::Get().remote->Fetch(FetchComplete);
}

void RemoteConfig::FetchComplete() {
    Platform::Get().remote->Activate(ParseData);
}

void RemoteConfig::ParseData() {
    Platform& platform = Platform::Get();
    for (const auto& key : RemoteKey::All()) {
        const std::string value = platform.remote->GetValue(key->name);
        // A list's text is cached before its list replaces the old one; a blank text changes neither.
        if (key->list && key->cached && !Trim(value).empty()) platform.preferences->SetString(key->name, value);
        const RemoteKey::Outcome outcome = key->Parse(value);
        if (outcome == RemoteKey::Outcome::Malformed) {
            Log::Warning("RemoteConfig - The value of {} does not parse; the previous one stays", key->name);
        } else if (outcome == RemoteKey::Outcome::Taken && key->cached && !key->list) {
            // A table's text is cached once it has been read, not before: a malformed one cached first would leave the
            // next start without the table in force (or on the shipped one) until the fetch had answered.
            // The store keeps every value as its text, and a number or flag as the text that its own setter would
            // write, so caching the value's text stores each kind as its kind.
            platform.preferences->SetString(key->name, key->text());
        }
    }
    FirstTimeFetched = true;
    platform.preferences->Commit();
    SystemController::LoadConfigSuccess();
}
