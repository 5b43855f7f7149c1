/*
 * Drives the shared services from two sides: frame hooks advance audio, tracking and the platform
 * in the input and end phases, while the component wakes services once and passes on pause and
 * suspend signals.
 */
#include "services/platform_services.h"

#include "core/config_loader.h"
#include "core/save/save_service.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "platform/platform.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(PlatformServices);

namespace {

// Built at namespace scope, so neither hook needs a PlatformServices object to exist.
const FrameHook beginFrame{FramePhase::Input, [] {
                               Audio::Update(Time::realDelta());
                               SoundManager::Update(Time::delta());
                               Platform::Get().BeginFrame(Time::realDelta(), Time::delta());
                           }};

const FrameHook endFrame{FramePhase::End, [] {
                             TrackingManager::SendNext();
                             Platform::Get().EndFrame();
                         }};

}  // namespace

void PlatformServices::OnCreate() {
    node().KeepAcrossScenes();
    // Puts cached remote values in force before the services below wake; a shipped table that does
    // not parse throws here, so nothing after it runs.
    RemoteConfig::Wake();
    AdsManager::Wake();
    SoundManager::Wake();
    Listen(Application::pauseEvent, &PlatformServices::OnApplicationPause);
    // Also on the loading screen: a save damaged while the game is away can cost no more than the copy made here.
    Listen(Application::suspendEvent, [] {
        // Flushed first, so the copy is made after whatever this writes.
        ConfigLoader::instance().cloudSave().Flush();
        Platform::Get().KeepCopyOfSave();
    });
}

void PlatformServices::OnApplicationPause(bool paused) {
    AdsManager::OnApplicationPause(paused);
}
