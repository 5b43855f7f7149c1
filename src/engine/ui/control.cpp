/*
 * Follows the pointer over a control and shows its pressed look. Down sets m_held, up and
 * disabling clear it, and entering reads it; each of them goes through ShowPressed, which acts
 * only when the look changes.
 */
#include "engine/ui/control.h"

#include "engine/ui/image.h"

namespace {

constexpr float SINK = 10;
constexpr float SHRINK = 0.95f;

}  // namespace

void Control::Bind(Binder& bind) {
    PointerEvents::Bind(bind);
    BIND(m_interactable, m_disabledSprite, m_press, m_reach);
}

void Control::OnDisable() {
    m_held = false;
    ShowPressed(false);
}

void Control::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) ShowPressed(false);
    RefreshLook();
}

Image* Control::image() const {
    return node().Get<Image>();
}

// Shrinking must not pull the edge away from under the finger.
bool Control::Contains(Vec2 local) const {
    const Rect rect = node().rect();
    // A rect 60 wide with a reach of 10 comes to 80 and is raised to 96.
    const Vec2 size = glm::max(rect.size() + 2.f * m_reach, Vec2{SMALLEST_TARGET});
    return Rect::Around(rect.center(), m_looksPressed ? size / SHRINK + 1.f : size).Contains(local);
}

void Control::OnPointerDown(const PointerEvent& event) {
    m_held = activeAndEnabled();
    ShowPressed(m_held);
    PointerEvents::OnPointerDown(event);
}

void Control::OnPointerUp(const PointerEvent& event) {
    m_held = false;
    ShowPressed(false);
    PointerEvents::OnPointerUp(event);
}

void Control::OnPointerEnter(const PointerEvent& event) {
    // A finger that slid off and returns still held shows the press again; one pressed elsewhere
    // does not.
    ShowPressed(m_held);
    PointerEvents::OnPointerEnter(event);
}

void Control::OnPointerExit(const PointerEvent& event) {
    ShowPressed(false);
    PointerEvents::OnPointerExit(event);
}

void Control::RefreshLook() {
    if (Image* face = image()) face->SetOverride(looksDisabled() ? m_disabledSprite : StateSprite());
}

void Control::ShowPressed(bool pressed) {
    pressed = pressed && m_interactable && m_press != PressLook::None;
    if (std::exchange(m_looksPressed, pressed) == pressed) return;

    const bool sinks = image() && image()->SetPressed(pressed);
    const float scale = pressed && !sinks ? SHRINK : 1;
    // Offsets the shrink so the centre stays put: at scale 1, a centre 100 from the pivot would
    // move to 95, so it is nudged by 5.
    node().SetNudge(node().rect().center() * node().scale() * (1 - scale), scale);
    for (const auto& child : node().children()) child->SetNudge({0, sinks ? -SINK : 0});
}
