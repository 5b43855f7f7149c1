/*
 * Closing goes through GameController by type; the popup never hides itself here.
 */
#include "ui/popups/modal_popup.h"

#include "core/game_controller.h"

void ModalPopup::Bind(Binder& bind) {
    BIND_ACTIONS(OnAndroidBack, OnOpenComplete);
}

void ModalPopup::Close(bool anim) {
    GameController::CloseSecondZonePopup(m_popupType, anim);
}
