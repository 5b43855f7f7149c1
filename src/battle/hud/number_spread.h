#pragma once

#include <optional>
#include <span>

#include "engine/base/geometry.h"

// The share of a number's box that must stay clear of the others: outlines and the edges of a burst may touch.
constexpr float NUMBER_SOLID = 0.9f;

// Where a new damage number goes so that it covers none of those still shown: the wanted place, or failing that the
// first free one of a ring of six around it; none when all seven are taken.
std::optional<Vec2> SpreadNumber(Vec2 wanted, Vec2 size, std::span<const Rect> shown);

// The wanted place of a number moved off the buttons drawn over it, each time by the shortest step left, right or down
// that keeps it on the field; a button it cannot leave that way is left to the spread.
Vec2 NumberOffButtons(Vec2 wanted, Vec2 size, std::span<const Rect> buttons, const Rect& field);

// The same, clear of the hero's figure as well, which a number must not reach as it rises by `rise` either, while
// the ring has a place off it; failing that, where the spread alone puts it.
std::optional<Vec2> SpreadNumberOffHero(Vec2 wanted, Vec2 size, std::span<const Rect> shown, const Rect& hero,
                                        float rise);
