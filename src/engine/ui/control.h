#pragma once

#include "engine/ui/pointer_target.h"

class Image;

// How a control gives under the finger. Auto: it sinks when its sprite has a "-pressed" twin and shrinks otherwise.
NAMED_ENUM(PressLook, Auto, None);

// What buttons, toggles and their like share: a finger-sized target, a pressed look and a disabled one.
class Control : public PointerEvents {
public:
    static constexpr float SMALLEST_TARGET = 96;

    void Bind(Binder& bind) override;
    void OnCreate() override { RefreshLook(); }
    void OnDisable() override;

    // One that is not interactable still blocks the pointer and still reports it, but does not act.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Whether it wears its disabled sprite; a control without one keeps its face while it does not act.
    bool looksDisabled() const { return !m_interactable && !m_disabledSprite.empty(); }

    // The image on the same node, or null.
    Image* image() const;

    bool Contains(Vec2 local) const override;
    bool tappable() const override { return m_interactable; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    // A sprite that the control's state calls for in place of the image's own.
    virtual std::string_view StateSprite() const { return {}; }
    void RefreshLook();

private:
    void ShowPressed(bool pressed);

    bool m_interactable = true;
    SpriteName m_disabledSprite;
    PressLook m_press = PressLook::Auto;
    Vec2 m_reach{0, 0};  // Added to the target on every side.

    bool m_held = false;
    bool m_looksPressed = false;
};
