#include "equipment/views/sub_panel.h"

#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(SubPanel);

namespace {

constexpr float OPEN_SECONDS = 0.3f;
// The toy fuse screens and the fuse results shrink shut in 0.3 s.
constexpr float STACKED_CLOSE_SECONDS = 0.3f;

}  // namespace

void SubPanel::Open() {
    // A window still shrinking is shut first: the stop of its tweens at its next opening would otherwise drop what
    // its closing was to do once shut, and a confirmed equip or dismantle would never happen.
    m_closing.Complete();
    // Each panel springs its window by steps of its own once shown.
    node().Show();
}

void SubPanel::SpringFromOpenScale(float openScale) {
    Tween::Kill(*m_window);
    m_window->SetScale(openScale);
    Tween::Scale(*m_window, 1, OPEN_SECONDS).Ease(Ease::OutBack);
}

void SubPanel::Close(float seconds, std::function<void()> then) {
    // A panel hidden already, or shrinking, needs no second closing: it would run what follows the first one twice.
    if (!isOpen()) return;
    // Most of these panels stop the window's tweens as they close; for the warnings it stops only an opening still
    // running, which would otherwise fight the shrink.
    Tween::Kill(*m_window);
    // The panel hides itself before what follows.
    m_closing = Tween::Scale(*m_window, 0, seconds).Ease(Ease::InBack).OnComplete(this, [this, then = std::move(then)] {
        Hide();
        if (then) then();
    });
}

void StackedSubPanel::Bind(Binder& bind) {
    SubPanel::Bind(bind);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void StackedSubPanel::OnEnable() {
    UIStackManager::AddPopup(this);
}

void StackedSubPanel::OnDisable() {
    SubPanel::OnDisable();
    UIStackManager::RemovePopup(this);
}

void StackedSubPanel::CloseOnClick() {
    // A tap on a panel hidden already, or shrinking, is ignored: a second closing would sound the close once more.
    if (!isOpen()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Close(STACKED_CLOSE_SECONDS);
}
