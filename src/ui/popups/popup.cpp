/*
 * Filters the hub's broadcast open and close events by myType.
 */
#include "ui/popups/popup.h"

#include "core/game_controller.h"

void Popup::Bind(Binder& bind) {
    BIND(myType, m_panel);
    // Stays null where the layout names none, so test it before use.
    BIND_OPTIONAL(m_blockInput);
}

void Popup::OnCreate() {
    Listen(GameController::openPopopEvent, &Popup::OnOpenPopup);
    Listen(GameController::closePopupEvent, &Popup::OnClosePopup);
}

void Popup::OnOpenPopup(PopupType type) {
    if (type == myType) Open();
}

void Popup::OnClosePopup(PopupType type) {
    if (type == myType) Close();
}
