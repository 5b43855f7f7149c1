#pragma once

#include "engine/render/drawable.h"

// The logical screen, with (0, 0) in its middle.
inline constexpr Vec2 CanvasSize{SCREEN_WIDTH, SCREEN_HEIGHT};

// The root of a screen-space tree: it covers the screen, ignores the camera and draws over the world, in rising
// order. Everything outside a canvas is world.
class Canvas : public Component {
public:
    Canvas() { AddRole(RenderRole::CANVAS | ROLE_ORDERS_HITS); }
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void SetTakesInput(bool takes);

    int order = 0;
    bool takesInput = true;  // changed with SetTakesInput, which the hit tests hear of
};

// Takes a subtree out of the tree order and, unless it keeps it, out of its ancestors' clipping: it draws at `order`
// among the canvases or, in the world, among the world's nodes, whose order is otherwise 0.
class SortOrder : public Component {
public:
    explicit SortOrder(int initialOrder = 0) : order(initialOrder) {
        AddRole(RenderRole::SORT_ORDER | ROLE_ORDERS_HITS);
    }
    void Bind(Binder& bind) override;
    void SetOrder(int newOrder);

    int order;               // changed with SetOrder, which the hit tests hear of
    bool byHeight = false;   // within its order, what stands lower draws in front
    bool keepsClip = false;  // still cut off where a scroll or another clip above it ends
};

// Fades a whole subtree, and can make it deaf to the pointer.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddRole(RenderRole::GROUP | ROLE_ORDERS_HITS); }
    void Bind(Binder& bind) override;

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    void SetBlocksRaycasts(bool blocks);

    bool interactable = true;
    bool blocksRaycasts = true;  // changed with SetBlocksRaycasts, which the hit tests hear of

private:
    float m_alpha = 1;
};

// Cuts a subtree off at the node's rectangle.
class Clip : public Component {
public:
    Clip() { AddRole(RenderRole::CLIP | ROLE_ORDERS_HITS); }
};
