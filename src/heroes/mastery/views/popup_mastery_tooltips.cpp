#include "core/game_constant.h"
#include "engine/animation/clip_player.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/widgets/panel_tooltip.h"

// Explains the mastery trees, one tip after another.
class PopupMasteryTooltips : public ModalPopup {
public:
    PopupMasteryTooltips() : ModalPopup(SecondZonePopupType::MasteryTooltips) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_animationMasteryTips);
        BIND_ACTIONS(CloseOnclick);
    }

    // The tooltip panel's routine, which shows its tips the same way: hidden, then one by one, five frames apart.
    void OnCreate() override { StartRoutine(PanelTooltip::IPlayAnimation(m_animationMasteryTips)); }

private:
    void OnAndroidBack() override { CloseOnclick(); }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    std::vector<Ref<ClipPlayer>> m_animationMasteryTips;
};

REGISTER_COMPONENT(PopupMasteryTooltips);
