#pragma once

#include "engine/base/geometry.h"

#include <string>

// What the player did, freed of the device: mouse and touch are one finger on the canvas.
struct RawInput {
    enum class Kind { Press, Move, Release, Cancel, Wheel, Back, Text, Backspace, Enter };

    Kind kind = Kind::Move;
    Vec2 position{0, 0};
    Vec2 wheel{0, 0};  // in notches; y is positive away from the player
    std::string text{};
};
