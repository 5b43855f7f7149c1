#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/app/window_events.h"
#include "engine/render/display.h"

// Drives the game from a desktop window, sixty times a second.
class Window {
public:
    // Throws, naming the cause, when there is no display. The window stands where it stood when it last closed
    // with the same place file, if one is given.
    Window(const char* title, std::string_view iconSprite, std::filesystem::path placeFile = {});

    // Until the window is closed, the game asks to quit, or SIGINT or SIGTERM arrives.
    void Run();

private:
    using Ticker = std::chrono::steady_clock;

    double WaitForFrames(int frames);
    void SkipAbsence(double seconds);
    // Writes the window's place once it has stood still for a moment, or at once when `now`, so that even a killed
    // game opens where it was.
    void KeepPlace(bool now);

    Display m_display;
    std::filesystem::path m_placeFile;
    std::optional<Display::Place> m_keptPlace;
    Display::Place m_movingPlace;
    std::chrono::steady_clock::time_point m_placeSettles;
    WindowEvents m_events{m_display};
    Ticker::time_point m_lastFrame;
    Ticker::time_point m_nextFrame;
    std::chrono::system_clock::time_point m_lastWallTime;
};
