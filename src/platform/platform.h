#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/answer_queue.h"
#include "platform/bundle_versions.h"
#include "platform/preferences.h"
#include "platform/purchase_service.h"

class AccountService;
class AnalyticsService;
class AttributionService;
class CloudStore;
class ConsentService;
class Device;
class NotificationScheduler;
class PurchaseService;
class PushService;
class RemoteValues;
class RewardedVideoService;
class ServiceJournal;
class SocialEventsService;
class StoreService;
class WebClient;

struct PlatformOptions {
    // When empty, the save lives in memory.
    std::filesystem::path saveDir;
    // Beside the save when empty.
    std::filesystem::path cloudDir;
    // A JSON file laid over the shipped remote values; may be empty.
    std::filesystem::path remoteFile;
};

// Everything outside the game, one small interface per service. A test may swap any member for its own.
class Platform {
public:
    // The installed platform; an in-memory one until another is installed. It outlives an in-process restart.
    static Platform& Get();
    static void Install(std::unique_ptr<Platform> platform);

    // Writes no file.
    static std::unique_ptr<Platform> InMemory();
    // Throws std::runtime_error, worded for the player, when the save folder is unusable or in use.
    static std::unique_ptr<Platform> Open(const PlatformOptions& options);
    static std::filesystem::path DefaultSaveDir();

    Platform();
    ~Platform();

    // Delivers the services' answers, given the real and the game time that the frame took.
    void BeginFrame(double elapsed, double gameElapsed);
    // Writes the frame's saved changes in one transaction.
    void EndFrame();
    // Lets the calls under way finish (the sync at quit), then writes everything.
    void Shutdown();
    // Writes everything and refreshes the copy of the save, as every ten minutes of play do.
    void KeepCopyOfSave();

    enum class SaveRecovery { None, FromCopy, StartedAfresh };
    // What had to be done about a save file that could not be read.
    SaveRecovery saveRecovery = SaveRecovery::None;

    // Remote values served in place of the shipped ones.
    TextMap remoteOverrides;
    // Plays the stand-in video and tells whether it was watched to its end. Without one, videos pay at once.
    std::function<void(bool pauseGame, std::function<void(bool watched)> onClosed)> videoScreen;
    // Asks the player to take or leave a pack of the stand-in store. Without one, every pack is taken.
    std::function<void(const PurchaseRequest& request, std::function<void(bool bought)> onAnswer)> purchaseScreen;

    AnswerQueue answers;
    BundleVersions bundleVersions;
    std::unique_ptr<ServiceJournal> journal;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Device> device;
    std::unique_ptr<AccountService> account;
    std::unique_ptr<CloudStore> cloud;
    std::unique_ptr<RemoteValues> remote;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<SocialEventsService> social;
    std::unique_ptr<RewardedVideoService> ads;
    std::unique_ptr<PushService> push;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<StoreService> store;
    std::unique_ptr<PurchaseService> purchases;
    std::unique_ptr<NotificationScheduler> notifications;
    std::unique_ptr<WebClient> web;

private:
    double m_playSinceCopy = 0;
    bool m_copyDue = false;
};
