#pragma once

#include "engine/scene/component.h"

// A chain of points, in its node's space, that can be stood on from above and passed from below. It is one-way by
// itself: no separate effector is paired with it.
class OneWayEdge : public Component {
public:
    explicit OneWayEdge(std::vector<Vec2> chain = {}) : points(std::move(chain)) {}
    void Bind(Binder& bind) override { BIND(points); }

    std::vector<Vec2> points;
};

// Lays a one-way edge along the top of its node's picture.
class PlatformOneWayCollider : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_offset); }
    void OnStart() override;

private:
    Vec2 m_offset{0, 0};
};

// Lays one-way edges along the nearly level upper runs of its node's SpriteShape. The edges lie on the spline's own
// points, so it carries no offset (`m_offset`) as the platform's collider does: one would never be read.
class ShapeOneWayCollider : public Component {
public:
    void OnStart() override;

    // Each path lists the indices of its points.
    static std::vector<std::vector<size_t>> GetPaths(const std::vector<Vec2>& points);
    // Signed, in degrees.
    static float MirrorAngle(Vec2 from, Vec2 to);
};
