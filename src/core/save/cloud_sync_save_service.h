#pragma once

#include <fmt/format.h>

#include "core/save/device_save_service.h"
#include "engine/base/event.h"
#include "platform/cloud.h"

class Platform;

// The persistence service that the game runs: the device's store plus sign-in, and a sync that either pushes the
// whole store to the cloud or replaces it with the cloud's, by their save times.
class CloudSyncSaveService : public ACloudSaveService {
public:
    // A sync that the player did not ask for replaced the store under the running game.
    static inline Event<> restartRequiredEvent;

    CloudSyncSaveService(Platform& platform, std::vector<CloudSaveData> defaults);

    void LinkToGoogle(Callback onComplete) override;
    void LinkToFacebook(Callback onComplete) override;
    void LinkToApple(Callback onComplete) override;
    void SyncData(Callback onComplete = {}) override;

protected:
    void Initialize() override;
    std::string_view className() const override { return "CloudSyncSaveService"; }

private:
    // Not a step of the sync itself: a link's pull leaves the restart to the settings, which offer their own quit panel
    // once the link completes, so only a routine pull raises the restart notice over them.
    enum class SyncCause { Routine, Link };

    bool isLinked() const { return googleLinked || facebookLinked || appleLinked; }

    void InitializeAsync();
    void SignInLinkedAccount(Callback done);
    void SignInGoogleAsync(Callback done);
    void SignInToCloud(Callback done);
    void RefuseLink(bool alreadyLinked, fmt::format_string<std::string_view> alreadyLinkedLine, Callback onComplete);

    void SyncDataAsync(SyncCause cause, Callback done);
    bool ReadCloudMarks(const TextMap& items);
    static bool IsBelievable(int64_t saveTime);
    void Push(Callback done);
    void Pull(const TextMap& items, SyncCause cause);

    Platform& m_platform;
    bool m_ready = false;
    bool m_isItializing = false;
    // The boot's sync has reported, so features hold state that they read from the store.
    bool m_inUse = false;
};
