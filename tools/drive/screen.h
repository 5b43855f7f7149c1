#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

// An active node as the player meets it.
struct Widget {
    Ref<Node> node;
    std::string text;  // Of its label, without tags.
    Rect rect;         // The part that is not clipped away, on the canvas.
    bool visible = false;
    // Where a finger gets at it; none when it is hidden or covered.
    std::optional<Vec2> point;
    // The node that a press at that point goes to.
    Ref<Node> receiver;

    bool tappable() const;
};

// Reads the scene the way a player reads the screen.
class Screen {
public:
    // Visible labels and pointer targets, back to front.
    static std::vector<Widget> Widgets();

    // What a target names, the most usable first. A target is a text in quotes (all of a label, or failing that
    // part of one) or the end of a path. A path may skip steps, and `cell[2]` is the third sibling of that name.
    static std::vector<Widget> Find(std::string_view target);

    static std::string PathOf(const Node& node);

    // Where a finger leaves what is on top when that takes no back key, only its own control: a grant overlay, the
    // received magic items, an ended season's reward, the awakening, the trait tab's panels, the mastery reset
    // question, the language panels and the debug panel of the settings, the observatory.
    static std::optional<Vec2> NoBackKeyClose();
};
