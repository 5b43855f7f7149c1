#pragma once

#include "engine/scene/component.h"

// Holds the battle behind a panel for as long as the device is offline.
class InternetUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Routine CheckInternet();
    void Pause();
    void Resume();

    Ref<Node> m_panel;
    float m_tempBattleSpeed = 1;
    bool m_pauseByInternet = false;
};
