#pragma once

#include <string>

#include "engine/base/geometry.h"

class Node;
class ScrollView;
class Skeleton;

// Small favours for figures and scroll views that many screens ask.
class GameExtension {
public:
    // A figure in the interface and one in the scene are dressed alike, and what they wear needs no name of its own:
    // the next draw builds the figure afresh from its setup pose with these skins, under its running animations.
    static void SetSkin(Skeleton& figure, const std::string& skinName);
    static void SetMixSkin(Skeleton& figure, const std::string& skinName, const std::string& weapon);

    // The normalised position that centres a point, measured from the content's bottom left, or an item.
    static Vec2 CalculateFocusedScrollPosition(const ScrollView& scrollView, Vec2 point);
    static Vec2 CalculateFocusedScrollPosition(const ScrollView& scrollView, const Node& item);
};

class RectTransformExtension {
public:
    static Rect GetWorldRect(const Node& node);
    // Edges may touch.
    static bool FullyContains(const Node& outer, const Node& inner);
};
