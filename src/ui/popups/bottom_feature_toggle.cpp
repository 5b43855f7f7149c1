#include "ui/popups/bottom_feature_toggle.h"

#include "engine/ui/widgets.h"

REGISTER_COMPONENT(BottomFeatureToggle);

void BottomFeatureToggle::Bind(Binder& bind) {
    BIND(m_lock, m_button, m_holdImage, m_lockMask, m_toggle, m_icon, m_label, m_lockedColor);
    BIND_ACTIONS(OnPointerEnter, OnPointerExit);
}

Toggle& BottomFeatureToggle::toggle() const {
    return *m_toggle;
}

void BottomFeatureToggle::ActivateLock(bool toActive) {
    m_lock->SetActive(toActive);
    m_button->SetEnabled(toActive);

    // Grey and tinted as the art direction has every locked thing; the padlock is the lock marker itself.
    const Color tint = toActive ? m_lockedColor : Color{};
    m_icon->SetGrey(toActive);
    m_icon->SetColor(tint);
    m_label->SetColor(tint);
}

void BottomFeatureToggle::OnPointerEnter(const PointerEvent& /*eventData*/) {
    if (!m_toggle->isOn()) (locked() ? m_lockMask : m_holdImage)->Show();
}

void BottomFeatureToggle::DeactiveLockMask() {
    m_holdImage->Hide();
    m_lockMask->Hide();
}
