#pragma once

#include <span>
#include <vector>

#include "engine/render/painted.h"

// A band along some points, with the sprite stretched along it or in flat colour.
class Ribbon : public Painted {
public:
    void Bind(Binder& bind) override;

    float thickness = 20;

protected:
    struct Joint {
        Vec2 position;
        float along;  // 0 to 1 through the sprite
        float strength;
    };

    // A joint's strength scales its thickness and its alpha.
    void DrawBand(DrawList& list, std::span<const Joint> joints) const;

    // Scratch space for Draw.
    std::vector<Joint> m_joints;

private:
    const Sprite* m_sprite = nullptr;
};

// A beam or rope through points of the node's own space.
class LineRenderer : public Ribbon {
public:
    void Bind(Binder& bind) override;
    void Draw(DrawList& list) override;

    // Adds points when there are too few.
    void SetPoint(size_t index, Vec2 point);

    std::vector<Vec2> points;
};

// The fading streak that a moving node leaves in the world. Disabling it clears it.
class TrailRenderer : public Ribbon {
public:
    void Bind(Binder& bind) override;
    void OnLateUpdate() override;
    void OnDisable() override { Clear(); }
    void Draw(DrawList& list) override;

    void Clear() { m_marks.clear(); }
    bool empty() const { return m_marks.empty(); }

    bool emitting = true;
    float seconds = 0.25f;

private:
    struct Mark {
        Vec2 position;
        double time;
    };

    std::vector<Mark> m_marks;  // oldest first
};
