#pragma once

#include <functional>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;

// The first screen. It starts the platform services, waits for the boot loader, then rolls the day over, loads the
// user data and lets the game scene in.
class LoadingScene : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    // Lays the remote tables of the eight main stats over the loaded ones.
    static void UpdateDataRemoteConfig();

private:
    void ShowSplash();
    void DoProgress(float target, float seconds, std::function<void()> onComplete = {});
    Routine Complete();
    void OnLoadResourceComplete() { m_resourceComplete = true; }

    Ref<Image> m_process;
    Ref<Node> m_ball;
    Ref<Image> m_imageBg;
    std::vector<SpriteName> m_spriteBG;
    SoundName m_music;

    Tween m_tweener;
    float m_startTime = 0;
    bool m_resourceComplete = false;
};
