/*
 * Lets a pointer click through only while the button is interactable and enabled; Click itself
 * checks neither.
 */
#include "engine/ui/button.h"

REGISTER_COMPONENT(Button);

void Button::Bind(Binder& bind) {
    Control::Bind(bind);
    BIND(m_onClick);
    BIND_ACTIONS(Click);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable() && activeAndEnabled()) Click();
}

void Button::Click() {
    m_onClick.Invoke();
    clickEvent.Raise();
}
