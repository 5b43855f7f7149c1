/*
 * Funnels pointer drags, range changes and code calls into SetValue, which snaps and clamps the
 * value, redraws through ShowValue and reports only a real change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

REGISTER_COMPONENT(Slider);

void Slider::Bind(Binder& bind) {
    Control::Bind(bind);
    BIND(m_value, m_min, m_max, m_step, m_fill, m_onChange);
    BIND_OPTIONAL(m_knob);
}

void Slider::SetValue(float value) {
    // Steps count from m_min, and the clamp follows because rounding can overshoot: from 0 to 10
    // by 4, 10 rounds to 12 and is held to 10.
    if (m_step > 0) value = m_min + std::round((value - m_min) / m_step) * m_step;
    value = value > m_min ? std::min(value, m_max) : m_min;
    const bool changed = std::exchange(m_value, value) != value;
    ShowValue();
    if (!changed) return;
    m_onChange.Invoke(value);
    changedEvent.Raise(value);
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    SetValue(m_value);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect track = node().rect();
    if (interactable() && !track.empty()) SetFill((event.local.x - track.min.x) / track.width());
}

void Slider::ShowValue() {
    if (Image* bar = m_fill ? m_fill->Get<Image>() : nullptr) bar->SetFill(fill());
    if (m_knob) m_knob->SetAnchors({fill(), 0.5f}, {fill(), 0.5f});
}
