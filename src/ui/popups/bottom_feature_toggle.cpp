#include "ui/popups/bottom_feature_toggle.h"

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"

REGISTER_COMPONENT(BottomFeatureToggle);

namespace {

constexpr float UNLOCK_SECONDS = 1.4f;

}  // namespace

void BottomFeatureToggle::Bind(Binder& bind) {
    BIND(m_lock, m_button, m_holdImage, m_lockMask, m_toggle, m_icon, m_ownIcon, m_label, m_lockedColor);
    BIND(m_unlockEffect);
    BIND_ACTIONS(OnPointerEnter, OnPointerExit);
}

Toggle& BottomFeatureToggle::toggle() const {
    return *m_toggle;
}

void BottomFeatureToggle::ActivateLock(bool toActive) {
    if (locked() && !toActive && node().activeInScene()) PlayUnlock();
    m_lock->SetActive(toActive);
    m_button->SetEnabled(toActive);

    const Color tint = toActive ? m_lockedColor : Color{};
    m_icon->SetGrey(toActive);
    m_icon->SetColor(tint);
    m_label->SetColor(tint);
}

void BottomFeatureToggle::UpdateIcon(const SpriteName& iconX) {
    m_icon->SetSprite(m_toggle->isOn() ? iconX : m_ownIcon);
    m_icon->SetNativeSize();
}

void BottomFeatureToggle::OnPointerEnter() {
    if (!m_toggle->isOn()) (locked() ? m_lockMask : m_holdImage)->Show();
}

void BottomFeatureToggle::DeactiveLockMask() {
    m_holdImage->Hide();
    m_lockMask->Hide();
}

void BottomFeatureToggle::PlayUnlock() {
    m_unlockEffect->Show();
    After(UNLOCK_SECONDS, [this] { m_unlockEffect->Hide(); });
}
