/*
 * Builds the set of services that the game talks to, keeps the installed one for the whole process
 * and drives it frame by frame. InMemory makes a complete set, and Open replaces the parts that
 * are to live in files. BeginFrame delivers answers and polls downloads, then EndFrame delivers
 * the late answers and writes the save, so that changes made by either are in that write.
 */
#include "platform/platform.h"

#include <cstdlib>

#include "engine/base/restart.h"
#include "platform/device.h"
#include "platform/local/curl_web_client.h"
#include "platform/local/journaled_services.h"
#include "platform/local/local_cloud.h"
#include "platform/local/local_remote_values.h"
#include "platform/local/local_store.h"
#include "platform/local/local_video.h"
#include "platform/local/save_file.h"
#include "platform/measurement.h"
#include "platform/messaging.h"
#include "platform/service_journal.h"
#include "platform/store_service.h"
#include "platform/web_client.h"

namespace {

// A sign-in and a sync take seven answers between them.
constexpr int MAX_ROUNDS_AT_SHUTDOWN = 16;
// A save damaged in a long run costs at most this much play.
constexpr double PLAY_BETWEEN_COPIES = 600;

std::unique_ptr<Platform> installed;

// Answers that were under way belong to the run that has ended.
const OnRestart reset{[] {
    if (!installed) return;
    installed->answers.Clear();
    installed->videoScreen = nullptr;
    installed->purchaseScreen = nullptr;
    // Downloads sent by the ended run are left to the old client, which is no longer polled.
    installed->web = MakeCurlWebClient();
}};

}  // namespace

// Defined here because the header only declares the service types, and unique_ptr needs them
// complete to delete them.
Platform::Platform() = default;
Platform::~Platform() = default;

Platform& Platform::Get() {
    if (!installed) installed = InMemory();
    return *installed;
}

// Destroys the platform installed before, so references that Get returned earlier must not be used
// afterwards.
void Platform::Install(std::unique_ptr<Platform> platform) {
    installed = std::move(platform);
}

std::unique_ptr<Platform> Platform::InMemory() {
    auto platform = std::make_unique<Platform>();
    platform->journal = std::make_unique<ServiceJournal>();
    platform->preferences = std::make_unique<Preferences>();
    // The services take a reference to the platform, which stays valid because moving the
    // unique_ptr does not move the object.
    platform->account = std::make_unique<LocalAccount>(*platform);
    platform->cloud = std::make_unique<LocalCloudStore>(*platform, "");
    platform->remote = std::make_unique<LocalRemoteValues>(*platform);
    platform->ads = std::make_unique<LocalVideo>(*platform);
    platform->purchases = std::make_unique<LocalStore>(*platform);
    platform->web = MakeCurlWebClient();
    AddJournaledServices(*platform);
    return platform;
}

std::unique_ptr<Platform> Platform::Open(const PlatformOptions& options) {
    std::unique_ptr<Platform> platform = InMemory();
    if (!options.remoteFile.empty()) platform->remoteOverrides = LocalRemoteValues::ReadOverlay(options.remoteFile);

    std::filesystem::path cloudDir = options.cloudDir;
    if (!options.saveDir.empty()) {
        auto saveFile = std::make_unique<SaveFile>(options.saveDir);
        // Read before the next line gives the save file away.
        platform->saveRecovery = saveFile->recovery();
        platform->preferences = std::make_unique<Preferences>(std::move(saveFile));
        platform->journal = std::make_unique<ServiceJournal>(options.saveDir / "services.log");
        platform->purchases = std::make_unique<LocalStore>(*platform, options.saveDir / LocalStore::FILE_NAME);
        if (cloudDir.empty()) cloudDir = options.saveDir / "cloud";
    }
    // A cloud folder given without a save folder still counts: the save is then in memory and the
    // cloud on disk.
    if (!cloudDir.empty()) platform->cloud = std::make_unique<LocalCloudStore>(*platform, cloudDir / "players");
    return platform;
}

std::filesystem::path Platform::DefaultSaveDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over. With /data the result is /data/marrowfen.
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "marrowfen";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/marrowfen";
}

void Platform::BeginFrame(double elapsed, double gameElapsed) {
    answers.Deliver(elapsed, gameElapsed);
    web->Poll();
    m_playSinceCopy += elapsed;
    // Stays set until a copy is made: 599.99 seconds plus a frame of 0.02 gives 600.01, and
    // EndFrame then copies.
    m_copyDue = m_copyDue || m_playSinceCopy >= PLAY_BETWEEN_COPIES;
}

void Platform::EndFrame() {
    answers.DeliverAtFrameEnd();
    // Keeping a copy commits the save before it copies it, which stands in for this frame's own commit.
    if (m_copyDue) return KeepCopyOfSave();
    preferences->EndFrame();
}

void Platform::KeepCopyOfSave() {
    m_playSinceCopy = 0;
    m_copyDue = false;
    preferences->KeepCopy();
}

void Platform::Shutdown() {
    // An answer may start another call, so delivery repeats, but a chain without end cannot hold
    // up the quit.
    for (int round = 0; round < MAX_ROUNDS_AT_SHUTDOWN && answers.hasDueAnswers(); ++round) {
        answers.Deliver(0, 0);
        answers.DeliverAtFrameEnd();
    }
    answers.Clear();
    // Comes last, so that what the answers changed is written too.
    KeepCopyOfSave();
}
