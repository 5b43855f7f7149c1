#pragma once

#include <filesystem>

// Drives the game without a window: fixed steps of 1/60 s as fast as they go, drawing only for a picture.
class Headless {
public:
    static void Step();
    // Stops early when the game asks to quit.
    static void Run(double seconds);
    // Pause, a jump of the fixed clock, resume.
    static void Away(double seconds);

    // Writes the scene as a PNG of 1080 x 1920 and returns the number of draw calls it took.
    static int Screenshot(const std::filesystem::path& file);
};
