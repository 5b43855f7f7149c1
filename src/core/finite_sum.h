#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// A sum fit for saving: it stops at the largest double, and adding not-a-number changes nothing. An infinite total
// could never be spent or compared down, and a not-a-number one would be saved as 0, wiping the balance.
inline double FiniteSum(double held, double added) {
    constexpr double LARGEST = std::numeric_limits<double>::max();
    return std::isnan(added) ? held : std::clamp(held + added, -LARGEST, LARGEST);
}
