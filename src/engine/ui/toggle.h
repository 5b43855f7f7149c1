#pragma once

#include <vector>

#include "engine/ui/control.h"

class Toggle;

// Keeps at most one of its toggles on: its node's children, and deeper ones that name it as their group.
class ToggleGroup : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_allowOff); }

    std::vector<Toggle*> toggles() const;
    // Among `toggles()`, or -1.
    int selected() const;
    bool allowOff() const { return m_allowOff; }

private:
    bool m_allowOff = false;  // Whether a tap may switch off the one that is on.
};

// An on/off control. It shows its descendant "when-on" or "when-off", and the node that `shows` names while on.
// A real change, by a tap or by code, runs the on-change actions and then the listeners before the call returns.
class Toggle : public Control {
public:
    Event<bool> changedEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override { ShowState(); }
    void OnPointerClick(const PointerEvent& event) override;

    bool isOn() const { return m_on; }
    void SetOn(bool on) { Set(on, true); }
    void SetOnSilently(bool on) { Set(on, false); }
    void Select() { SetOn(true); }

    ToggleGroup* group() const;

private:
    std::string_view StateSprite() const override;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_on = false;
    SpriteName m_onSprite;
    Ref<Node> m_whenOn;
    Ref<Node> m_whenOff;
    Ref<Node> m_shows;
    Ref<ToggleGroup> m_group;
    Actions m_onChange;
    Actions m_onSelect;  // Only on being switched on.
};
