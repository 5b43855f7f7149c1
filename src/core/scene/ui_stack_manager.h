#pragma once

#include "core/scene/ui_stack.h"
#include "engine/scene/node.h"

// The open popups, topmost last, so that the back key reaches the right one.
class UIStackManager {
public:
    // A popup that is already on the stack moves to the top: it is the one shown last, and one shown again while it
    // is open takes no second place that could fill the stack.
    static void AddPopup(NodeArg popup);
    // Removes that popup's entry wherever it lies, and nobody else's. Popping the top instead would, when a panel
    // closes under another or hides twice, leave the back key with panels that are no longer shown.
    static void RemovePopup(NodeArg popup);
    // The back key: raises the hub's event, then sends "OnAndroidBack" to the topmost popup.
    static void PeekPopup();

    static inline UIStack<Ref<Node>> stackPopup;
};
