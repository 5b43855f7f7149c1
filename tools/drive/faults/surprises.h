#pragma once

#include <string_view>

class RandomGenerator;

// Shows one of the panels that no button leads to, as a gift, a purchase or another device would at any moment.
// Tells which.
std::string_view SpringSurprise(RandomGenerator& random);
