#pragma once

#include <chrono>

#include "engine/app/window_events.h"
#include "engine/render/display.h"

// Drives the game from a desktop window, sixty times a second.
class Window {
public:
    // Throws, naming the cause, when there is no display.
    Window(const char* title, std::string_view iconSprite);

    // Until the window is closed, the game asks to quit, or SIGINT or SIGTERM arrives.
    void Run();

private:
    using Ticker = std::chrono::steady_clock;

    double WaitForFrames(int frames);
    void SkipAbsence(double seconds);

    Display m_display;
    WindowEvents m_events{m_display};
    Ticker::time_point m_lastFrame;
    Ticker::time_point m_nextFrame;
    std::chrono::system_clock::time_point m_lastWallTime;
};
