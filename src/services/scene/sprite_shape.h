#pragma once

#include "engine/scene/component.h"

// The spline that outlines a piece of ground, in its node's space.
class SpriteShape : public Component {
public:
    struct Point {
        Vec2 position{0, 0};
        Vec2 leftTangent{0, 0};
        Vec2 rightTangent{0, 0};

        void Bind(Binder& bind) { BIND(position, leftTangent, rightTangent); }
    };

    void Bind(Binder& bind) override { BIND(points, openEnded); }

    std::vector<Point> points;
    bool openEnded = false;
};

// Rebuilds its node's spline as a circle, clockwise from the right. An open-ended one has a piece cut out.
class ShapeCircle : public Component {
public:
    void Bind(Binder& bind) override;

    void UpdateCirCle();

private:
    Ref<SpriteShape> m_shape;
    float m_radius = 5;
    int m_piceCut = 1;
};
