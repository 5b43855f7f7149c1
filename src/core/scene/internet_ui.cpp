#include "core/scene/internet_ui.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(InternetUI);

namespace {

constexpr double CHECK_INTERVAL = 5;

}  // namespace

void InternetUI::Bind(Binder& bind) {
    BIND(m_panel);
}

void InternetUI::OnCreate() {
    m_tempBattleSpeed = MainModel::battleSpeed;
}

void InternetUI::OnStart() {
    StartRoutine(CheckInternet());
}

// A cutscene or a pause that ends behind the panel sets a speed of its own; that one waits for the network too,
// or the battle would run on offline and the reconnect would put back the speed found when it went offline.
void InternetUI::OnLateUpdate() {
    if (m_pauseByInternet && MainModel::battleSpeed != GameConstant::PAUSE_BATTLE_SPEED) Pause();
}

Routine InternetUI::CheckInternet() {
    while (true) {
        const bool reachable = Platform::Get().device->isNetworkReachable();
        if (reachable && m_pauseByInternet) Resume();
        if (!reachable && !m_pauseByInternet) Pause();
        co_await RealSeconds(CHECK_INTERVAL);
    }
}

void InternetUI::Pause() {
    m_tempBattleSpeed = MainModel::battleSpeed;
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
    m_panel->Show();
    m_pauseByInternet = true;
}

void InternetUI::Resume() {
    if (!SystemVariable::analyticsReady) SystemController::InitAnalytics();
    GameController::UpdateBattleSpeed(m_tempBattleSpeed);
    m_panel->Hide();
    m_pauseByInternet = false;
}
