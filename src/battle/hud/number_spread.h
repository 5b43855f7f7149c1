#pragma once

#include <optional>
#include <span>

#include "engine/base/geometry.h"

// Where a new damage number goes so that it covers none of those still shown: the wanted place, or failing that the
// first free one of a ring of six around it; none when all seven are taken.
std::optional<Vec2> SpreadNumber(Vec2 wanted, Vec2 size, std::span<const Rect> shown);
