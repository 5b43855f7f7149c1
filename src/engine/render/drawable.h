#pragma once

#include "engine/scene/component.h"

class DrawList;

// A component that shows something. Nodes draw in tree order, parents first.
class Drawable : public Component {
public:
    // The list is set up with the node's local space, its groups' alpha and its clipping.
    virtual void Draw(DrawList& list) = 0;
};
