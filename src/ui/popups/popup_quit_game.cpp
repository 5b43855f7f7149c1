/*
 * Asks for confirmation in a modal popup: OK ends the application at once, while cancel and the
 * back key share one handler that only closes the popup.
 */
#include "core/game_constant.h"
#include "engine/app/application.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

// Asks before the back key ends the game.
class PopupQuitGame : public ModalPopup {
public:
    PopupQuitGame() : ModalPopup(SecondZonePopupType::QuitGame) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND_ACTIONS(CloseOnClick, OkOnClick);
    }

private:
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        Close();
    }

    void OkOnClick() { Application::Quit(); }

    // Back counts as a no, so pressing it again never quits.
    void OnAndroidBack() override { CloseOnClick(); }
};

REGISTER_COMPONENT(PopupQuitGame);
