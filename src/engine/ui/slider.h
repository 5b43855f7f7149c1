#pragma once

#include "engine/ui/control.h"

// A value between two ends, shown by the image "fill" and the optional node "knob". One that is not interactable
// is a progress bar, and lets the pointer through.
class Slider : public Control {
public:
    Event<float> changedEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override { ShowValue(); }

    float value() const { return m_value; }
    void SetValue(float value);
    void SetRange(float min, float max);

    // From 0 to 1, as Tween::Fill wants it.
    float fill() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0; }
    void SetFill(float fill) { SetValue(m_min + (m_max - m_min) * fill); }

    bool Contains(Vec2 local) const override { return interactable() && Control::Contains(local); }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    bool OnBeginDrag(const PointerEvent&) override { return true; }
    void OnDrag(const PointerEvent& event) override;

private:
    void ShowValue();

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    float m_step = 0;
    Ref<Node> m_fill;
    Ref<Node> m_knob;
    Actions m_onChange;
};
