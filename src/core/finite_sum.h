#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// A sum fit for saving: it stops at the largest double, and adding not-a-number changes nothing.
inline double FiniteSum(double held, double added) {
    constexpr double LARGEST = std::numeric_limits<double>::max();
    return std::isnan(added) ? held : std::clamp(held + added, -LARGEST, LARGEST);
}
