#include "battle/hud/number_spread.h"

#include <algorithm>

namespace {

// Outlines and the edges of a burst may touch; the figures may not.
constexpr float SOLID = 0.9f;

// In sizes of the new number: above first, where the numbers rise, then beside, then below. The ring is no taller
// than two numbers, so that a busy foe does not send its numbers up into the gauges.
constexpr Vec2 PLACES[] = {{0, 0},    {-0.55f, 0.95f},  {0.55f, 0.95f}, {-1.1f, 0},
                           {1.1f, 0}, {-0.55f, -0.95f}, {0.55f, -0.95f}};

Rect Solid(const Rect& rect) {
    return Rect::Around(rect.center(), rect.size() * SOLID);
}

}  // namespace

std::optional<Vec2> SpreadNumber(Vec2 wanted, Vec2 size, std::span<const Rect> shown) {
    for (const Vec2 place : PLACES) {
        const Vec2 centre = wanted + place * size;
        const Rect rect = Solid(Rect::Around(centre, size));
        const auto overlaps = [&](const Rect& other) { return !rect.Intersection(Solid(other)).empty(); };
        if (std::ranges::none_of(shown, overlaps)) return centre;
    }
    return std::nullopt;
}
