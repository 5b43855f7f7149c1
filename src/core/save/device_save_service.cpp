#include "core/save/device_save_service.h"

#include <algorithm>
#include <ranges>

#include "core/main_model.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace {

constexpr std::string_view PREFIX = "cloud-save-";
constexpr std::string_view M_KEY_LIST = "cloud-save-key-list";
constexpr std::string_view KEY_LAST_TIME_SYNC = "cloud-save-last-time-sync";
constexpr std::string_view M_KEY_LINKED_GOOGLE = "cloud-save-linked-google";
constexpr std::string_view M_KEY_LINKED_FACEBOOK = "cloud-save-linked-facebook";
constexpr std::string_view M_KEY_LINKED_APPLE = "cloud-save-linked-apple";

std::string MirrorKey(std::string_view key) {
    return std::string(PREFIX).append(key);
}

int64_t ReadTime(const Preferences& device, std::string_view key) {
    std::string text = device.GetString(key);
    std::erase(text, ',');
    return ParseValueText<int64_t>(text).value_or(0);
}

// A save time that is no file time of a day a date can hold was damaged.
bool IsSaveTime(int64_t time) {
    return time > 0 && time <= DateTime(9999, 12, 31, 23, 59, 59).fileTime();
}

}  // namespace

ACloudSaveService::ACloudSaveService(Preferences& device, std::vector<CloudSaveData> defaults)
    : m_defaultData(std::move(defaults)), m_device(device) {}

void ACloudSaveService::Load() {
    // The clock learns the last run's latest moment before anything here writes: a write with the clock set back
    // would put the set-back moment in its place, and a kill after it would start the next run from there.
    m_lastRunMoment = DateTime::FromTicks(ReadTime(m_device, KEY_LATEST_MOMENT));
    Clock::Reached(m_lastRunMoment);

    localTimeSave = ReadTime(m_device, KEY_LOCAL_TIME_SAVE);
    lastTimeSync = ReadTime(m_device, KEY_LAST_TIME_SYNC);
    // An unknown save time would let any copy in the cloud win, even an empty one. What is here is at least as new
    // as the last sync it took part in.
    if (!IsSaveTime(localTimeSave)) localTimeSave = lastTimeSync;
    googleLinked = m_device.GetInt(M_KEY_LINKED_GOOGLE) == 1;
    facebookLinked = m_device.GetInt(M_KEY_LINKED_FACEBOOK) == 1;
    appleLinked = m_device.GetInt(M_KEY_LINKED_APPLE) == 1;

    cacheData.clear();
    cacheDefault.clear();
    for (const auto& [key, value] : m_defaultData) {
        if (!cacheDefault.emplace(key, value).second) Log::Warning("CloudSaveService - Duplicate key {}", key);
    }
    const std::string keyList = m_device.GetString(M_KEY_LIST);
    for (const auto piece : std::views::split(keyList, ',')) {
        const std::string key(piece.begin(), piece.end());
        // A damaged list may name the mirror's own entries, whose times and flags the next flush would overwrite
        // with a value.
        if (!IsUsableKey(key)) continue;
        const auto fallback = cacheDefault.find(key);
        const bool held = m_device.HasKey(MirrorKey(key));
        const auto [entry, added] = cacheData.emplace(
            key, m_device.GetString(MirrorKey(key), fallback == cacheDefault.end() ? "" : fallback->second));
        // A listed key that the device holds no value for takes its default, which goes out with the next commit.
        // It is set on the device here rather than marked as changed: it is no play, and must not stamp the save as
        // newer than one in the cloud.
        if (added && !held) m_device.SetString(MirrorKey(key), entry->second);
    }
    // A damaged list must not cost the values that it no longer names.
    for (const auto& [name, text] : m_device.values()) {
        // Only the store's own mirror values: another preference cut down as one would come in under a mangled key, and
        // empty text is a value a pull blanked, which would bring back a key the pull left out.
        if (!name.starts_with(PREFIX) || text.empty()) continue;
        const std::string_view key = std::string_view(name).substr(PREFIX.size());
        // The mirror's own times, flags and key list are no values: taken in as keys, they would join the saved key
        // list and go up to the cloud with the save, and a pull's clearing would blank them on the device.
        if (IsUsableKey(key)) cacheData.emplace(key, text);
    }
    // The flushes write the key list only when a key joins: a key left out of a damaged list would stay out, and once
    // its value is empty text the next load would give it its default instead.
    if (const std::string loaded = KeyList(); loaded != keyList) m_device.SetString(M_KEY_LIST, loaded);

    m_device.beforeCommit = WhileAlive([this] { WriteMirror(); });
    Initialize();
}

const std::string* ACloudSaveService::FindText(std::string_view key) {
    if (const auto found = cacheData.find(key); found != cacheData.end()) return &found->second;

    // A value written straight into the preferences moves into the store. The device holds every value as text,
    // which moves as it stands and the read then converts to its kind: read first as the asked kind, a value of
    // another kind would come in as 0 and that 0 be saved in its place for good. After a pull the move would write this
    // run's stale value over the pulled one; and a key with a comma would split in two in the saved key list, while one
    // named as the mirror's own entries would have its value written over their times and flags at the flush.
    if (!restartRequired && m_device.HasKey(key) && IsUsableKey(key)) {
        SetDataValue(key, m_device.GetString(key));
        SaveToCache();
        return &cacheData.find(key)->second;
    }
    const auto fallback = cacheDefault.find(key);
    return fallback == cacheDefault.end() ? nullptr : &fallback->second;
}

void ACloudSaveService::SetText(std::string_view key, std::string text) {
    // After a pull this run still holds the old state, and its writes would put it back over the pulled save.
    if (restartRequired) return;
    // A key with a comma would split in two in the saved key list, and one named as the mirror's own entries would
    // be overwritten by their times and flags at the next flush.
    if (!cacheData.contains(key) && !IsUsableKey(key)) {
        return Log::Warning("CloudSaveService - Add key {} to cache failed", key);
    }
    SetDataValue(key, std::move(text));
    m_hasUnstampedChanges = true;
    if (MainModel::canSaveCoinAndStatsLevel) SaveLocalData();
}

void ACloudSaveService::SetDefaultText(std::string_view key, std::string text) {
    cacheDefault.insert_or_assign(std::string(key), std::move(text));
}

void ACloudSaveService::AddDefaultText(std::string_view key, std::string text) {
    if (const auto found = cacheDefault.find(key); found != cacheDefault.end()) {
        found->second = std::move(text);
        return;
    }
    cacheDefault.emplace(key, text);
    m_defaultData.push_back({std::string(key), std::move(text)});
}

void ACloudSaveService::ReportBadText(std::string_view text, std::string_view type) const {
    Log::Warning("{} - Can not convert from {} to {} - {}", className(), text, type, "The text has another form");
}

bool ACloudSaveService::IsUsableKey(std::string_view key) {
    constexpr std::string_view ownKeys[] = {M_KEY_LIST,          KEY_LOCAL_TIME_SAVE,   KEY_LAST_TIME_SYNC,
                                            M_KEY_LINKED_GOOGLE, M_KEY_LINKED_FACEBOOK, M_KEY_LINKED_APPLE,
                                            KEY_LATEST_MOMENT};
    return key.find(',') == std::string_view::npos &&
           std::ranges::none_of(ownKeys, [key](std::string_view own) { return own.substr(PREFIX.size()) == key; });
}

void ACloudSaveService::SetDataValue(std::string_view key, std::string value) {
    if (const auto found = cacheData.find(key); found != cacheData.end()) {
        found->second = std::move(value);
    } else {
        cacheData.emplace(key, std::move(value));
        m_keyListChanged = true;
    }
    m_changedKeys.emplace(key);
}

void ACloudSaveService::ClearData() {
    // Blanked on the device too: the next load takes every value the device holds, and would bring back the keys that
    // the pull left out.
    for (const auto& entry : cacheData) m_device.SetString(MirrorKey(entry.first), "");
    cacheData.clear();
    // A value that was read has become its key's default, and would stand in for the cleared one.
    cacheDefault.clear();
    for (const auto& [key, value] : m_defaultData) cacheDefault.emplace(key, value);
    m_changedKeys.clear();
    m_keyListChanged = true;
    m_hasUnstampedChanges = false;
}

void ACloudSaveService::SaveLocalData() {
    // The save's time never goes back, or a copy that the cloud got before the clock was set back, or from a device
    // whose clock is ahead, would win over what is played since. One further ahead than a date can be trusted was
    // damaged, and gives way.
    const int64_t now = Clock::Latest().fileTime();
    // Compared, not subtracted first: a pulled time as low as a number goes would overflow.
    localTimeSave =
        localTimeSave <= now || localTimeSave - now <= Clock::FURTHEST_AHEAD.ticks ? std::max(localTimeSave, now) : now;
    m_hasUnstampedChanges = false;
    SaveToCache();
}

void ACloudSaveService::SaveToCache() {
    m_flushWanted = true;
    m_device.Save();
}

void ACloudSaveService::Flush() {
    // Without a stamp, an older save in the cloud could win over these changes.
    if (m_hasUnstampedChanges) SaveLocalData();
    SaveToCache();
    m_device.Commit();
}

void ACloudSaveService::SaveAtEndOfFrame() {
    // A frame that wrote nothing stamps nothing: a fresh time on an unchanged save would let it win over a copy in
    // the cloud that holds more play.
    if (m_hasUnstampedChanges || !m_changedKeys.empty()) SaveLocalData();
}

std::string ACloudSaveService::KeyList() const {
    return fmt::format("{}", fmt::join(std::views::keys(cacheData), ","));
}

void ACloudSaveService::WriteMirror() {
    // Only a flush that was asked writes: another preference's commit would put the store's changes on the device
    // unstamped, and an older copy in the cloud could then win over them.
    if (!std::exchange(m_flushWanted, false)) return;

    m_device.SetInt(M_KEY_LINKED_GOOGLE, googleLinked);
    m_device.SetInt(M_KEY_LINKED_FACEBOOK, facebookLinked);
    m_device.SetInt(M_KEY_LINKED_APPLE, appleLinked);
    m_device.SetString(KEY_LOCAL_TIME_SAVE, ToValueText(localTimeSave));
    m_device.SetString(KEY_LAST_TIME_SYNC, ToValueText(lastTimeSync));
    m_device.SetString(KEY_LATEST_MOMENT, ToValueText(Clock::Latest().ticks()));
    // Only what differs from the device is written: it then holds what a rewrite of the whole store would leave,
    // at a cost that does not grow with the store.
    if (std::exchange(m_keyListChanged, false)) m_device.SetString(M_KEY_LIST, KeyList());
    for (const std::string& key : m_changedKeys) m_device.SetString(MirrorKey(key), cacheData.at(key));
    m_changedKeys.clear();
}
