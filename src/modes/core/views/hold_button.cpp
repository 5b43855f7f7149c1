/*
 * Turns a held button into repeated calls: the button's events only set flags, and OnUpdate makes
 * the call and times the cooldown. RegisterEvent must come before the first press, since calling
 * an empty std::function throws.
 */
#include "modes/core/views/hold_button.h"

#include "engine/time/time.h"
#include "engine/ui/widgets.h"

REGISTER_COMPONENT(HoldButton);

void HoldButton::OnCreate() {
    m_button = node().Get<Button>();
    m_playing = m_button != nullptr;
    // On an object with no button there is nothing to hold, and listening to a missing button would crash.
    if (!m_playing) return;
    Listen(m_button->downEvent, [this] {
        if (m_isCooldown || !m_button->interactable()) return;
        m_isButtonHeld = true;
        m_cooldownTimer = 0;
    });
    // A release leaves the cooldown running but restarts its count: let go 0.15 into a 0.2
    // cooldown, and the full 0.2 is waited again.
    Listen(m_button->upEvent, [this] {
        m_isButtonHeld = false;
        m_cooldownTimer = 0;
    });
}

bool HoldButton::Usable() const {
    return m_playing && m_button->interactable();
}

void HoldButton::OnUpdate() {
    if (!Usable()) return;
    if (m_isCooldown) {
        m_cooldownTimer += Time::delta();
        if (m_cooldownTimer >= cooldownTime) {
            m_isCooldown = false;
            m_cooldownTimer = 0;
        }
    }
    if (m_isButtonHeld && !m_isCooldown) {
        m_callBack();
        m_isCooldown = true;
    }
}
