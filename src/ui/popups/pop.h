#pragma once

#include "engine/tween/tween.h"

// The way a panel springs into view and shrinks away. `shown` is the node that is switched on and off, and `body`
// the one that is scaled: the same node, or the dialog inside a panel that also dims the screen.
class Pop {
public:
    static constexpr float SECONDS = 0.15f;

    static Tween In(Node& shown, Node& body, float seconds = SECONDS, float fromScale = 0);
    // The body takes no input while it shrinks.
    static Tween Out(Node& shown, Node& body, float seconds = SECONDS);

    // For a panel whose first child is its body.
    static Tween In(Node& panel) { return In(panel, panel.child(0)); }
    static Tween Out(Node& panel) { return Out(panel, panel.child(0)); }

    // Lets the pointer through a whole subtree, or catches it again.
    static void SetTakesInput(Node& node, bool takesInput);
};
