/*
 * Registers the pointer components and hands each press, release, enter and exit that
 * PointerEvents receives first to the actions bound for it and then to the listeners of the
 * matching event.
 */
#include "engine/ui/pointer_target.h"

REGISTER_COMPONENT(Blocker);
REGISTER_COMPONENT(PointerEvents);
REGISTER_TAG("blocker", Blocker);

void PointerEvents::Bind(Binder& bind) {
    BIND(m_onDown, m_onUp, m_onEnter, m_onExit);
}

void PointerEvents::OnPointerDown(const PointerEvent& event) {
    m_onDown.Invoke(event);
    downEvent.Raise(event);
}

void PointerEvents::OnPointerUp(const PointerEvent& event) {
    m_onUp.Invoke(event);
    upEvent.Raise(event);
}

void PointerEvents::OnPointerEnter(const PointerEvent& event) {
    m_onEnter.Invoke(event);
    enterEvent.Raise(event);
}

void PointerEvents::OnPointerExit(const PointerEvent& event) {
    m_onExit.Invoke(event);
    exitEvent.Raise(event);
}
