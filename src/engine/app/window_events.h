#pragma once

#include "engine/app/raw_input.h"

class Display;
union SDL_Event;

// Turns what the system reports of a window into the game's one finger, its keys, and pause and quit.
class WindowEvents {
public:
    explicit WindowEvents(Display& display) : m_display(display) {}

    void Handle(const SDL_Event& event);

private:
    void HandleKey(int key, bool repeated, bool alt);
    void MoveFinger(RawInput::Kind kind, int x, int y);

    Display& m_display;
    bool m_pressed = false;
    Vec2 m_pointer{0, 0};
};
