#include "engine/app/window_events.h"

#include <SDL.h>

#include <utility>

#include "engine/app/application.h"
#include "engine/render/display.h"
#include "engine/ui/input.h"

using Kind = RawInput::Kind;

// SDL reports the first finger on a touch screen as the mouse too, so touches need no case of their own.
void WindowEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: Application::Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: Application::SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Application::SetPaused(false); break;
        case SDL_MOUSEMOTION: MoveFinger(Kind::Move, event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            MoveFinger(event.button.state == SDL_PRESSED ? Kind::Press : Kind::Release, event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL:
            Input::Handle({Kind::Wheel, m_pointer, {event.wheel.preciseX, event.wheel.preciseY}});
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key.keysym.sym, event.key.repeat != 0, (event.key.keysym.mod & KMOD_ALT) != 0);
            break;
        case SDL_TEXTINPUT: Input::Handle({.kind = Kind::Text, .text = event.text.text}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(m_pressed, false)) {
                Input::Handle({Kind::Cancel, m_pointer});
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_display.KeepReadable();
            break;
    }
}

// F11 and Alt+Enter belong to the window, as on most desktops, and never reach the game.
void WindowEvents::HandleKey(int key, bool repeated, bool alt) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_BACKSPACE) Input::Handle({Kind::Backspace});
    if (repeated) return;
    if (key == SDLK_F11 || (enter && alt)) return m_display.ToggleFullScreen();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Input::Handle({Kind::Back});
    if (enter) Input::Handle({Kind::Enter});
}

// A finger does not hover, and the bars beside the canvas cannot be pressed.
void WindowEvents::MoveFinger(Kind kind, int x, int y) {
    m_pointer = m_display.ToCanvas(Vec2(x, y));
    if (kind == Kind::Press) m_pressed = Rect::Around({0, 0}, {SCREEN_WIDTH, SCREEN_HEIGHT}).Contains(m_pointer);
    if (!m_pressed) return;
    m_pressed = kind != Kind::Release;
    Input::Handle({kind, m_pointer});
}
