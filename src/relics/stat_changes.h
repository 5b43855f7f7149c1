#pragma once

#include <utility>
#include <vector>

#include "core/types.h"

// Signed percentages on their way into one stat source, booked in order.
using StatChanges = std::vector<std::pair<PlayerStats, double>>;
