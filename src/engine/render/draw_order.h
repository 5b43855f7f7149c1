#pragma once

#include "engine/base/geometry.h"

#include <optional>
#include <span>

class Node;

// One active node with all that it inherits from its ancestors.
struct DrawItem {
    Node* node = nullptr;
    Affine toCanvas;           // from the node's local space, through the camera in the world
    std::optional<Rect> clip;  // on the canvas
    float alpha = 1;
    bool onCanvas = false;
    bool takesInput = true;  // false under a deaf canvas or a group that lets the pointer through
    bool interactable = true;
};

// The scene flattened back to front: the renderer walks it forwards, the hit test backwards.
class DrawOrder {
public:
    // Every active node, as the scene is now. Valid until the next call or change of the scene.
    static std::span<const DrawItem> Collect();
    // As if `root` were all there is.
    static std::span<const DrawItem> Collect(Node& root);
};
