#include "core/boot/game_asset_manager.h"

#include "core/boot/game_configs.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/save/save_service.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(GameAssetManager);

void GameAssetManager::Bind(Binder& bind) {
    BIND(m_preloadAssets, m_gameScene);
}

void GameAssetManager::OnCreate() {
    if (!api) api = this;
    node().KeepAcrossScenes();
    StartRoutine(Boot());
    Listen(GameController::cloudSaveProcessEvent, &GameAssetManager::OnSyncData);
}

// After a failed sync the boot goes on with what the device holds.
void GameAssetManager::OnSyncData(bool /*success*/) {
    m_syncDataComplete = true;
    StopListening(GameController::cloudSaveProcessEvent);
}

Routine GameAssetManager::Boot() {
    // Tables and layouts are read from their files, with no loading service to start: they count as ready once the
    // splash is on the screen, before the slow work begins.
    co_await Frames(2);
    SystemVariable::assetReady = true;
    for (const LayoutName& layout : m_preloadAssets) {
        // Read at once; the frame after each stands for the wait on a load, so that the splash keeps moving.
        Layouts::Prototype(layout);
        co_await NextFrame();
    }

    // A table that cannot be read throws here and ends the run by its name, before anything has touched the save,
    // rather than leave its feature to fail later without it. Every table is read within this frame, so nothing waits
    // on a count of finished loads (`m_configLoaded`, `m_allConfigLoaded`).
    const GameConfigs configs = GameConfigs::Load();
    configs.StoreShared();

    ICloudSaveService& save = ConfigLoader::instance().cloudSave();
    while (!save.isReady()) co_await EndOfFrame();
    save.SyncData(GameController::cloudSaveProcessEvent.Snapshot());
    while (!m_syncDataComplete) co_await EndOfFrame();

    configs.HandOver();
    // Read whole within this frame: there is no background load to wait on, nor a priority to give it.
    Scene::Prepare(m_gameScene);
    completeEvent.Raise();

    while (!m_activeScene) co_await NextFrame();
    co_await NextFrame();
    Scene::Load(m_gameScene);
}
