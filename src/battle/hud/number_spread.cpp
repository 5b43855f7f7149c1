#include "battle/hud/number_spread.h"

#include <algorithm>
#include <vector>

namespace {

// In sizes of the new number: above first, where the numbers rise, then beside, then below. The ring is no taller
// than two numbers, so that a busy foe does not send its numbers up into the gauges.
constexpr Vec2 PLACES[] = {{0, 0},    {-0.55f, 0.95f},  {0.55f, 0.95f}, {-1.1f, 0},
                           {1.1f, 0}, {-0.55f, -0.95f}, {0.55f, -0.95f}};

Rect Solid(const Rect& rect) {
    return Rect::Around(rect.center(), rect.size() * NUMBER_SOLID);
}

}  // namespace

std::optional<Vec2> SpreadNumber(Vec2 wanted, Vec2 size, std::span<const Rect> shown) {
    for (const Vec2 place : PLACES) {
        const Vec2 centre = wanted + place * size;
        const Rect rect = Solid(Rect::Around(centre, size));
        const auto overlaps = [&](const Rect& other) { return !rect.Intersection(Solid(other)).empty(); };
        // The first place clear of every number shown: one that overlapped would hide the number beneath it.
        if (std::ranges::none_of(shown, overlaps)) return centre;
    }
    return std::nullopt;
}

Vec2 NumberOffButtons(Vec2 wanted, Vec2 size, std::span<const Rect> buttons, const Rect& field) {
    const Vec2 half = size * (NUMBER_SOLID * 0.5f);
    // Twice over, for a step off one button that lands on its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Rect& button : buttons) {
            // A button the number does not touch leaves it be: a step aside would move it off its foe for nothing.
            if (Rect::Around(wanted, half * 2.0f).Intersection(button).empty()) continue;
            constexpr float GAP = 1;
            const Vec2 steps[] = {{button.min.x - half.x - GAP - wanted.x, 0},
                                  {button.max.x + half.x + GAP - wanted.x, 0},
                                  {0, button.min.y - half.y - GAP - wanted.y}};
            std::optional<Vec2> best;
            for (const Vec2 step : steps) {
                const Rect moved = Rect::Around(wanted + step, half * 2.0f);
                const bool onField = moved.min.x >= field.min.x && moved.max.x <= field.max.x &&
                                     moved.min.y >= field.min.y && moved.max.y <= field.max.y;
                if (onField && (!best || glm::length(step) < glm::length(*best))) best = step;
            }
            if (best) wanted += *best;
        }
    }
    return wanted;
}

std::optional<Vec2> SpreadNumberOffHero(Vec2 wanted, Vec2 size, std::span<const Rect> shown, const Rect& hero,
                                        float rise) {
    std::vector<Rect> others(shown.begin(), shown.end());
    // Reached from as far below as the number rises, as a button is; the figure's box has room around it, so its
    // edges may be touched as a health bar's are.
    others.push_back({hero.min - Vec2{0, rise}, hero.max});
    // With no free place off the figure the number may land on the hero rather than be left unshown.
    if (const std::optional<Vec2> free = SpreadNumber(wanted, size, others)) return free;
    return SpreadNumber(wanted, size, shown);
}
