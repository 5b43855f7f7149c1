#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class BenchGame;

// Opens every screen of the late game once, by taps, and ends on the main screen. Tells each screen's name and the
// processor milliseconds of its opening: one ordinary frame, and all that the half second from the press took beyond
// ordinary frames.
void TourScreens(BenchGame& game, const std::function<void(std::string_view screen, double milliseconds)>& opened);

// The names that TourScreens tells, in its order.
std::vector<std::string_view> TourScreenNames();

// The screens that the tour on one running late game cannot show: each comes once, on a game made for it (the late
// game given what the screen needs, a new player's first start, a damaged save), in the given locale. Tells the game,
// the screen's name and the processor milliseconds of its opening, timed as TourScreens times them; none for a
// screen that comes by itself rather than by a press or a raise.
void TourRareScreens(
    std::string_view locale,
    const std::function<void(BenchGame& game, std::string_view screen, std::optional<double> milliseconds)>& opened);

// The names that TourRareScreens tells, in its order.
std::vector<std::string_view> RareScreenNames();
