#include "ui/widgets/panel_tooltip.h"

#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/animation/clip_player.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(PanelTooltip);

namespace {

// Five frames, as five waits for the end of a frame would be: the next tip is first drawn five frames on either way.
constexpr int FRAMES_BETWEEN_TIPS = 5;

}  // namespace

void PanelTooltip::Bind(Binder& bind) {
    BIND(m_animationTips);
    BIND_ACTIONS(CloseOnclick, OnAndroidBack);
}

void PanelTooltip::OnEnable() {
    UIStackManager::AddPopup(this);
    StartRoutine(IPlayAnimation(m_animationTips));
}

void PanelTooltip::OnDisable() {
    StopAllRoutines();
    UIStackManager::RemovePopup(this);
}

void PanelTooltip::CloseOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Hide();
}

Routine PanelTooltip::IPlayAnimation(std::vector<Ref<ClipPlayer>> tips) {
    for (const Ref<ClipPlayer>& tip : tips) tip->Hide();
    for (const Ref<ClipPlayer>& tip : tips) {
        tip->Play();
        tip->Show();
        co_await Frames(FRAMES_BETWEEN_TIPS);
    }
}
