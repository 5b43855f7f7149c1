#pragma once

#include <set>
#include <vector>

#include "core/save/save_service.h"
#include "platform/preferences.h"

// The in-memory store and its mirror in the device's preferences. A write only marks the store: the keys that
// changed are written together at the end of that frame, so a purchase's cost and goods are never saved apart.
class ACloudSaveService : public ICloudSaveService {
public:
    struct CloudSaveData {
        std::string key;
        std::string value;
    };

    ACloudSaveService(Preferences& device, std::vector<CloudSaveData> defaults);

    // Reads the mirror and starts Initialize. Once, before anything else.
    void Load();

    bool isReady() const override { return ready; }
    const std::string& playerId() const override { return cloudId; }
    bool isUpToDate() const override { return localTimeSave == cloudTimeSave; }
    bool isGoogleLinked() const override { return googleLinked; }
    bool isFacebookLinked() const override { return facebookLinked; }
    bool isAppleLinked() const override { return appleLinked; }
    bool isRestartRequired() const override { return restartRequired; }
    DateTime lastRunMoment() const override { return m_lastRunMoment; }
    void Flush() override;
    void SaveAtEndOfFrame() override;

    // The device's own record of the latest moment that a stamp took (`Clock::Latest`), written with every save, so
    // that a game killed with the clock set back starts again from there, as one that quit starts from its last play.
    // Named beside the save's own time, which changes with every save too, so that both share a page of the store.
    static constexpr std::string_view KEY_LATEST_MOMENT = "cloud-save-time-latest";

protected:
    static constexpr std::string_view KEY_LOCAL_TIME_SAVE = "cloud-save-time-local";

    // After the interface's links and `SyncData`, not before them: the interface holds their slots, and comes first.
    virtual void Initialize() = 0;
    virtual std::string_view className() const = 0;

    const std::string* FindText(std::string_view key) override;
    void SetText(std::string_view key, std::string text) override;
    bool HasDefault(std::string_view key) const override { return cacheDefault.contains(key); }
    void SetDefaultText(std::string_view key, std::string text) override;
    void AddDefaultText(std::string_view key, std::string text) override;
    void ReportBadText(std::string_view text, std::string_view type) const override;

    // False for a key that would corrupt the key list or overwrite the mirror's own entries.
    static bool IsUsableKey(std::string_view key);
    void SetDataValue(std::string_view key, std::string value);
    void ClearData();
    void SaveToCache();

    // Wraps a callback so that it does nothing once this service is gone: an answer that comes after the game started
    // anew would otherwise write into a service that no longer exists.
    template <typename Function>
    auto WhileAlive(Function function) {
        return [alive = std::weak_ptr(m_lifetime), function = std::move(function)](auto&&... args) {
            if (!alive.expired()) function(std::forward<decltype(args)>(args)...);
        };
    }

    // The shipped defaults, in the order that they are listed.
    std::vector<CloudSaveData> m_defaultData;
    // Both map a key straight to its text, with no `CloudSaveData` per entry: the map holds the key already.
    TextMap cacheData;
    TextMap cacheDefault;
    // File times; a lastTimeSync of 0 means that this device never finished a sync.
    int64_t localTimeSave = 0;
    int64_t cloudTimeSave = 0;
    int64_t lastTimeSync = 0;
    bool googleLinked = false;
    bool facebookLinked = false;
    bool appleLinked = false;
    bool ready = false;
    std::string cloudId;
    bool restartRequired = false;

private:
    void SaveLocalData();
    void WriteMirror();
    std::string KeyList() const;

    Preferences& m_device;
    std::set<std::string, std::less<>> m_changedKeys;
    bool m_keyListChanged = false;
    bool m_flushWanted = false;
    bool m_hasUnstampedChanges = false;
    DateTime m_lastRunMoment;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>();
};
