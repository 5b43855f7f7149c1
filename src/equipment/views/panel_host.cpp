#include "equipment/views/panel_host.h"

#include "core/scene/ui_stack_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr float SLIDE_DISTANCE = 100;
constexpr float SLIDE_SECONDS = 0.5f;

}  // namespace

void PanelHost::Bind(Binder& bind) {
    Popup::Bind(bind);
    BIND(m_window, m_otherPanelContainer);
    BIND_ACTIONS(ActivateOtherPanel, CloseAllOtherPanel);
}

void PanelHost::Open() {
    m_panel->Show();
    m_showTweener.Kill();
    m_window->SetAnchoredPosition({0, -SLIDE_DISTANCE});
    m_showTweener = Tween::AnchorPosY(m_window, 0, SLIDE_SECONDS).Ease(Ease::OutBack);
}

void PanelHost::Close() {
    m_showTweener.Kill();
    // A panel left behind would come back with the popup.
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
    SoundManager::PlaySound("ui_close");
    ClosePanel();
}
