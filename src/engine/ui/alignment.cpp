/*
 * Reads alignment and padding from text and sizes a node to its content. Auto has to go through
 * Resolved before ApplyFit, because Fits matches it to no axis.
 */
#include "engine/ui/alignment.h"

#include <array>

#include "engine/base/strings.h"
#include "engine/scene/node.h"

bool ParseText(std::string_view text, Alignment& value) {
    // Starts from the middle, so an axis not named stays at 0.5; a failed parse leaves what was
    // read so far.
    value = {};
    for (std::string_view word : SplitWords(text, "- ")) {
        if (word == "left" || word == "right") {
            value.point.x = word == "right" ? 1 : 0;
        } else if (word == "bottom" || word == "top") {
            value.point.y = word == "top" ? 1 : 0;
        } else if (word != "center") {
            return false;
        }
    }
    return true;
}

bool ParseText(std::string_view text, Padding& value) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() != 1 && words.size() != 2 && words.size() != 4) return false;

    const std::array sides{&value.lower.x, &value.upper.y, &value.upper.x, &value.lower.y};
    for (size_t i = 0; i < sides.size(); ++i) {
        // Two words repeat by turns: "8 4" gives left 8, top 4, right 8, bottom 4.
        if (!ParseText(words[i % words.size()], *sides[i])) return false;
    }
    return true;
}

bool IsStretched(const Node& node, int axis) {
    return node.anchorMin()[axis] != node.anchorMax()[axis];
}

Fit Resolved(Fit fit, const Node& node) {
    if (fit != Fit::Auto) return fit;
    const auto unsized = [&](int axis) { return !IsStretched(node, axis) && node.sizeDelta()[axis] == 0; };
    if (unsized(0)) return unsized(1) ? Fit::Both : Fit::Width;
    return unsized(1) ? Fit::Height : Fit::None;
}

bool Fits(Fit fit, int axis) {
    return fit == Fit::Both || fit == (axis == 0 ? Fit::Width : Fit::Height);
}

// Goes through sizeDelta so that an axis left alone is not disturbed by rounding.
void ApplyFit(Fit fit, Node& node, Vec2 contentSize) {
    Vec2 sizeDelta = node.sizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Fits(fit, axis)) continue;
        sizeDelta[axis] = contentSize[axis];
        // A stretched axis counts sizeDelta from the span of its anchors: content of 200 over a
        // span of 300 needs -100.
        if (IsStretched(node, axis)) sizeDelta[axis] -= node.size()[axis] - node.sizeDelta()[axis];
    }
    node.SetSizeDelta(sizeDelta);
}
