/*
 * Dresses figures, finds scroll positions and compares world rectangles, keeping no state. The
 * overload for an item turns its centre into a content point and leaves the rest to the overload
 * for a point. The position is returned, not applied.
 */
#include "core/scene/game_extension.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"
#include "engine/ui/scroll_view.h"

// A figure wears the named skins themselves: the skin made up of them has no name of its own to give, and the next
// frame poses it afresh from the current animation.
void GameExtension::SetSkin(Skeleton& figure, const std::string& skinName) {
    figure.SetSkins({skinName});
}

void GameExtension::SetMixSkin(Skeleton& figure, const std::string& skinName, const std::string& weapon) {
    figure.SetSkins({skinName, weapon});
}

Vec2 GameExtension::CalculateFocusedScrollPosition(const ScrollView& scrollView, Vec2 point) {
    const Node& content = scrollView.content();
    const Vec2 viewport = scrollView.viewport().size();
    // Content 1000 wide at scale 1 in a viewport of 400 travels 600: point 500 wants 300, which
    // gives 0.5.
    const Vec2 travel = content.size() * content.scale() - viewport;
    const Vec2 wanted = point * content.scale() - viewport * 0.5f;

    Vec2 position = scrollView.normalizedPosition();
    // An axis that is off, or whose content fits, keeps its position, which also avoids dividing
    // by zero. Point 100 above wants -100 and is held at 0.
    if (scrollView.horizontal() && travel.x > 0) position.x = std::clamp(wanted.x / travel.x, 0.0f, 1.0f);
    if (scrollView.vertical() && travel.y > 0) position.y = std::clamp(wanted.y / travel.y, 0.0f, 1.0f);
    return position;
}

Vec2 GameExtension::CalculateFocusedScrollPosition(const ScrollView& scrollView, const Node& item) {
    const Node& content = scrollView.content();
    const Vec2 center = content.transform().Inverse().Apply(item.worldRect().center());
    // The inverse transform measures from the pivot: with width 1000 and pivot 0.5, a centre at
    // -200 becomes 300.
    return CalculateFocusedScrollPosition(scrollView, center + content.size() * content.pivot());
}

Rect RectTransformExtension::GetWorldRect(const Node& node) {
    return node.worldRect();
}

bool RectTransformExtension::FullyContains(const Node& outer, const Node& inner) {
    const Rect around = GetWorldRect(outer);
    const Rect within = GetWorldRect(inner);
    return around.Contains(within.min) && around.Contains(within.max);
}
