#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"

class Node;
class PointerTarget;
struct RawInput;

// One finger, the wheel and the keys, turned into calls on the widgets that they meet.
class Input {
public:
    static inline Event<> backEvent;

    static void Handle(const RawInput& input);

    // Gives the back key to this handler alone, until it is called with none.
    static void CaptureBack(std::function<void()> handler);

    // True throughout the one frame that follows the happening.
    static bool backPressed();
    static bool pointerWentDown();
    static bool pointerWentUp();

    static bool pointerDown();
    static Vec2 pointerPosition();

    // The node that a press at this point of the canvas would go to, or null.
    static Node* HitTest(Vec2 point);
    // Lays the scene out and counts the changes that may have moved what a hit test finds: while the count stands,
    // every hit test on the canvas gives what it gave, and one in the world too while the camera stays.
    static uint64_t hitChanges();
    // Every node that catches the pointer there, the topmost first.
    static std::vector<Node*> HitTestAll(Vec2 point);

    // Typed text goes to the target with the focus, until Enter or a press elsewhere.
    static PointerTarget* focus();
    static void SetFocus(PointerTarget* target);
};
