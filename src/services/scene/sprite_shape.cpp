#include "services/scene/sprite_shape.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(SpriteShape);
REGISTER_COMPONENT(ShapeCircle);

namespace {

constexpr float TANGENT_SCALE = 0.71f;

}  // namespace

void ShapeCircle::Bind(Binder& bind) {
    BIND(m_shape, m_radius, m_piceCut);
    BIND_ACTIONS(UpdateCirCle);
}

void ShapeCircle::UpdateCirCle() {
    // A point every (2 / radius) x 60 degrees: three for each unit of radius.
    const int count = static_cast<int>(360 / ((2 / m_radius) * 60));
    m_shape->points.clear();
    // A cut below one would ask for more points than the circle has, and lay the extra ones over its first points
    // again, folding the outline back on itself; it keeps them all.
    const int kept = m_shape->openEnded ? std::min(count - m_piceCut + 1, count) : count;
    for (int k = 0; k < kept; ++k) {
        const float degrees = -static_cast<float>(k) * 360 / static_cast<float>(count);
        const float angle = glm::radians(degrees);
        const Vec2 outwards{std::cos(angle), std::sin(angle)};
        // A point keeps no tangent mode: its two tangents mirror each other, which is the continuous mode. On a
        // circle the tangent through a point's two neighbours is the circle's own direction there, clockwise, so it is
        // taken straight from the point's angle and the neighbours are not read.
        const Vec2 onwards = Vec2{outwards.y, -outwards.x} * TANGENT_SCALE;
        m_shape->points.push_back({outwards * m_radius, -onwards, onwards});
    }
}
