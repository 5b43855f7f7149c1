#pragma once

#include <functional>

#include "engine/scene/component.h"

class Button;

// Repeats a button's action while it is held: once at the press, then every cooldownTime.
class HoldButton : public Component {
public:
    void Bind(Binder& bind) override { BIND(cooldownTime); }
    void OnCreate() override;
    void OnUpdate() override;

    void RegisterEvent(std::function<void()> action) { m_callBack = std::move(action); }

    float cooldownTime = 0.2f;

private:
    bool Usable() const;

    float m_cooldownTimer = 0;
    bool m_isButtonHeld = false;
    bool m_isCooldown = false;
    bool m_playing = false;
    std::function<void()> m_callBack;
    Ref<Button> m_button;
};
