#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

// The boot loader. Behind the loading screen it reads every configuration, restores the player state from the
// cloud, hands the configurations to their features and readies the game scene.
class GameAssetManager : public Component {
public:
    // The first one that woke.
    static inline Ref<GameAssetManager> api;
    // The game scene is loaded and waits for ActiveScene.
    static inline Event<> completeEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override;

    void ActiveScene() { m_activeScene = true; }

private:
    Routine Boot();
    void OnSyncData(bool success);

    std::vector<LayoutName> m_preloadAssets;
    LayoutName m_gameScene;
    bool m_syncDataComplete = false;
    bool m_activeScene = false;
};
