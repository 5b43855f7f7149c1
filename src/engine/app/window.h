#pragma once

#include <chrono>

#include "engine/app/raw_input.h"
#include "engine/render/display.h"

union SDL_Event;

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
    void Handle(const SDL_Event& event);
    void HandleKey(int key, bool repeated);
    void MoveFinger(RawInput::Kind kind, int x, int y);

    Display m_display;
    Ticker::time_point m_lastFrame;
    Ticker::time_point m_nextFrame;
    std::chrono::system_clock::time_point m_lastWallTime;
    bool m_pressed = false;
    Vec2 m_pointer{0, 0};
};
