#pragma once

#include <string_view>

#include "engine/scene/component.h"

// The finger, as one widget sees it.
struct PointerEvent {
    Vec2 position{0, 0};  // On the canvas.
    Vec2 local{0, 0};     // In the widget's own space.
    Vec2 delta{0, 0};     // On the canvas, since the last event of a drag; for the wheel, in notches.
};

// Catches the pointer within its node's rectangle. Nothing else does: images and labels let it through.
class PointerTarget : public Component {
public:
    static constexpr uint32_t ROLE = 1 << 8;

    PointerTarget() { AddRole(ROLE | ROLE_SHAPES_HITS); }

    virtual bool Contains(Vec2 local) const { return node().rect().Contains(local); }
    // Whether a tap here can do anything.
    virtual bool tappable() const { return false; }

    // These go to the topmost target alone. A click is a release over the pressed target with no drag between.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

    // These go to the targets on its ancestors too, and only while the finger is down.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

    // These are offered outwards from the pressed target until one takes them.
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual bool OnWheel(const PointerEvent&) { return false; }

    // For the target that has the focus.
    virtual void OnText(std::string_view) {}
    virtual void OnBackspace() {}
    virtual void OnFocusLost() {}
};

// Keeps the pointer from whatever lies behind.
class Blocker : public PointerTarget {};

// Reports the pointer to layout actions (on-down, on-up, on-enter, on-exit) and then to listeners.
class PointerEvents : public PointerTarget {
public:
    Event<PointerEvent> downEvent;
    Event<PointerEvent> upEvent;
    Event<PointerEvent> enterEvent;
    Event<PointerEvent> exitEvent;

    void Bind(Binder& bind) override;
    bool tappable() const override { return true; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    Actions m_onDown;
    Actions m_onUp;
    Actions m_onEnter;
    Actions m_onExit;
};
