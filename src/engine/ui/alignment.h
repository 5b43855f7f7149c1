#pragma once

#include <string_view>

#include "engine/base/geometry.h"
#include "engine/base/named_enum.h"

class Node;

// Where content sits in a box that is larger than it: (0, 0) is bottom left.
struct Alignment {
    Vec2 point{0.5f, 0.5f};
};

// "center", "left", "top", "bottom-right" and so on.
bool ParseText(std::string_view text, Alignment& value);

struct Padding {
    Vec2 lower{0, 0};
    Vec2 upper{0, 0};

    Vec2 total() const { return lower + upper; }
    Rect Inside(const Rect& rect) const { return {rect.min + lower, rect.max - upper}; }
};

// "all", "x y" or "left top right bottom".
bool ParseText(std::string_view text, Padding& value);

// The axes along which a widget takes the size of its content. Auto: those for which the layout gave it none.
NAMED_ENUM(Fit, Auto, None, Width, Height, Both);

bool IsStretched(const Node& node, int axis);
Fit Resolved(Fit fit, const Node& node);
bool Fits(Fit fit, int axis);
void ApplyFit(Fit fit, Node& node, Vec2 contentSize);
