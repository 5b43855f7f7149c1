/*
 * Turns the current camera's position into the visible part of the world and the offset for
 * drawing, to which a shake adds a wobble that fades by the clock, with no update per frame.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/drawable.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(Camera);
REGISTER_TAG("camera", Camera);

namespace {

Ref<Camera> current;

}  // namespace

void Camera::OnEnable() {
    current = this;
}

void Camera::OnDisable() {
    // An older camera going leaves a newer one in place.
    if (current == this) current = nullptr;
}

Camera* Camera::main() {
    return current;
}

Rect Camera::view() {
    return Rect::Around(current ? current->node().position() : Vec2(0), {SCREEN_WIDTH, SCREEN_HEIGHT});
}

bool Camera::Sees(const Drawable& drawable) {
    return Sees(drawable.worldBounds());
}

void Camera::Shake(float strength, float seconds) {
    // 10 units over 2 seconds have faded to 5 after one: a shake of 4 is then ignored, one of 6
    // takes over. ShakeStrength divides by the length, so zero is refused.
    if (!current || seconds <= 0 || strength < current->ShakeStrength()) return;
    current->m_shakeStrength = strength;
    current->m_shakeSeconds = seconds;
    current->m_shakeEnd = Time::now() + seconds;
}

Affine Camera::WorldToCanvas() {
    const Vec2 wobble(std::sin(Time::now() * 97), std::cos(Time::now() * 71));
    return Affine::From(wobble * (current ? current->ShakeStrength() : 0) - view().center());
}

float Camera::ShakeStrength() const {
    return m_shakeStrength * static_cast<float>(std::max(0.0, m_shakeEnd - Time::now())) / m_shakeSeconds;
}
