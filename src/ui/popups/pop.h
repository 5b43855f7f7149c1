#pragma once

#include "engine/tween/tween.h"

// The way a panel springs into view and shrinks away. `shown` is the node that is switched on and off, and `body`
// the one that is scaled: the same node, or the dialog inside a panel that also dims the screen.
class Pop {
public:
    static constexpr float SECONDS = 0.15f;

    // Whether the body still answers taps while it shrinks. It does, up to the moment it is gone; a panel whose
    // buttons must not run once it is on its way out ignores them, and says why where it closes.
    enum class Taps { Taken, Ignored };

    static Tween In(Node& shown, Node& body, float seconds = SECONDS, float fromScale = 0);
    static Tween Out(Node& shown, Node& body, float seconds = SECONDS, Taps taps = Taps::Taken);

    // For a panel whose first child is its body.
    static Tween In(Node& panel) { return In(panel, panel.child(0)); }
    static Tween Out(Node& panel, Taps taps = Taps::Taken) { return Out(panel, panel.child(0), SECONDS, taps); }

    // Lets the pointer through a whole subtree, or catches it again.
    static void SetTakesInput(Node& node, bool takesInput);
};
