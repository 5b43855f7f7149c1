#pragma once

#include <functional>
#include <string_view>
#include <vector>

class BenchGame;

// Opens every screen of the late game once, by taps, and ends on the main screen. Tells each screen's name and the
// processor milliseconds of its opening: one ordinary frame, and all that the half second from the press took beyond
// ordinary frames.
void TourScreens(BenchGame& game, const std::function<void(std::string_view screen, double milliseconds)>& opened);

// The names that TourScreens tells, in its order.
std::vector<std::string_view> TourScreenNames();
