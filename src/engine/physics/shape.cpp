/*
 * Tests boxes and circles for overlap and finds their upright bounds. A circle or point is
 * measured by its distance in the other shape's own axes, and two boxes by their shadows on the
 * directions of both. The projections count on `axis` having length 1.
 */
#include "engine/physics/shape.h"

#include <cmath>

namespace {

Vec2 Across(Vec2 axis) {
    return {-axis.y, axis.x};
}

// Half the length of a box's shadow on a line.
float Reach(const Shape& box, Vec2 line) {
    return box.halfSize.x * std::abs(glm::dot(box.axis, line)) +
           box.halfSize.y * std::abs(glm::dot(Across(box.axis), line));
}

bool ReachesCircle(const Shape& shape, const Shape& circle) {
    const Vec2 apart = circle.center - shape.center;
    const Vec2 local{glm::dot(apart, shape.axis), glm::dot(apart, Across(shape.axis))};
    // With half size (2, 1) and local (5, 5), (3, 4) remains outside the box, a distance of 5.
    return glm::length(glm::max(glm::abs(local) - shape.halfSize, Vec2(0))) <= shape.radius + circle.radius;
}

}  // namespace

Shape Shape::Box(Vec2 center, Vec2 size, float degrees) {
    return {center, glm::abs(size) / 2.0f, Rotated({1, 0}, degrees)};
}

bool Shape::Overlaps(const Shape& other) const {
    if (other.halfSize == Vec2(0)) return ReachesCircle(*this, other);
    if (halfSize == Vec2(0)) return ReachesCircle(other, *this);

    // One line on which the shadows lie apart proves a gap.
    for (const Vec2 line : {axis, Across(axis), other.axis, Across(other.axis)}) {
        if (std::abs(glm::dot(other.center - center, line)) > Reach(*this, line) + Reach(other, line)) return false;
    }
    return true;
}

Rect Shape::bounds() const {
    const Vec2 reach = Vec2(Reach(*this, {1, 0}), Reach(*this, {0, 1})) + radius;
    return {center - reach, center + reach};
}
