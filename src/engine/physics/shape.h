#pragma once

#include "engine/base/geometry.h"

// A box, which may be turned, or a circle, in world units. Shapes that only touch do overlap.
struct Shape {
    Vec2 center{0, 0};
    Vec2 halfSize{0, 0};
    Vec2 axis{1, 0};   // the box's own x direction
    float radius = 0;  // only for a shape without size

    static Shape Point(Vec2 point) { return {point}; }
    static Shape Circle(Vec2 center, float radius) { return {center, {0, 0}, {1, 0}, radius}; }
    static Shape Box(Vec2 center, Vec2 size, float degrees = 0);

    bool Overlaps(const Shape& other) const;
    Rect bounds() const;
};
