#include "equipment/views/panel_host.h"

#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr float OPEN_REACH = 100;
constexpr float OPEN_SECONDS = 0.5f;

}  // namespace

void PanelHost::Bind(Binder& bind) {
    Popup::Bind(bind);
    BIND(m_otherPanelContainer);
    BIND_ACTIONS(ActivateOtherPanel, CloseAllOtherPanel);
}

void PanelHost::Open() {
    m_panel->Show();
    SlideIn();
}

void PanelHost::SlideIn() {
    // An open on top of an open starts the slide over; the first tween would fight it.
    m_showTweener.Kill();
    // The body reaches 100 beyond its anchors at the bottom and the top and draws itself in, both together, with the
    // window and whatever is shown over it; its sides stay where they are.
    const auto reach = [this](float value) {
        m_panel->SetOffsets({m_panel->offsetMin().x, -value}, {m_panel->offsetMax().x, value});
    };
    reach(OPEN_REACH);
    m_showTweener = Tween::Value<float>(this, OPEN_REACH, 0, OPEN_SECONDS, reach).Ease(Ease::OutBack);
}

void PanelHost::Close() {
    m_showTweener.Kill();
    // A panel left open would come back over the next opening and cover the tab or the place that it asks for.
    CloseAllOtherPanel();
    m_panel->Hide();
}

void PanelHost::ActivateOtherPanel(bool toActive) {
    for (const auto& panel : m_otherPanelContainer->children()) panel->Hide();
    m_otherPanelContainer->SetActive(toActive);
}

void OverlaidPanel::Bind(Binder& bind) {
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void OverlaidPanel::OnEnable() {
    UIStackManager::AddPopup(this);
}

void OverlaidPanel::OnDisable() {
    UIStackManager::RemovePopup(this);
}

void OverlaidPanel::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    ClosePanel();
}
