#pragma once

#include "engine/scene/component.h"

class DrawList;

// What the renderer looks for on a node. The roles from bit 8 up are free for others.
struct RenderRole {
    static constexpr uint32_t DRAWABLE = 1, CANVAS = 2, SORT_ORDER = 4, GROUP = 8, CLIP = 16;
};

// A component that shows something. Nodes draw in tree order, parents first.
class Drawable : public Component {
public:
    Drawable() { AddRole(RenderRole::DRAWABLE); }

    // The list is set up with the node's local space, its groups' alpha and its clipping.
    virtual void Draw(DrawList& list) = 0;

    virtual Rect localBounds() const { return node().rect(); }
    Rect worldBounds() const { return node().transform().Apply(localBounds()); }
};
