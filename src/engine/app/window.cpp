#include "engine/app/window.h"

#include <SDL.h>

#include <csignal>
#include <thread>

#include "engine/app/application.h"
#include "engine/assets/sprite.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"

namespace {

using Kind = RawInput::Kind;
using Duration = std::chrono::duration<double>;

// A wall clock that moves further than this between two frames means that the machine slept or was set anew.
constexpr double ABSENCE_SECONDS = 5;
// Waking costs more than a frame that is not drawn, so a minimised game wakes less often for the same frames.
constexpr int FRAMES_AT_ONCE_MINIMISED = 6;

volatile std::sig_atomic_t stopSignalled = 0;

}  // namespace

Window::Window(const char* title, std::string_view iconSprite) : m_display(title) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { stopSignalled = 1; });
    if (const Sprite* icon = Sprites::Find(iconSprite)) m_display.SetIcon(icon->texture.Load());
    SDL_StartTextInput();
}

void Window::Run() {
    m_lastFrame = m_nextFrame = Ticker::now();
    m_lastWallTime = std::chrono::system_clock::now();

    while (!stopSignalled && !Application::quitRequested()) {
        const int frames = m_display.minimised() ? FRAMES_AT_ONCE_MINIMISED : 1;
        const double seconds = WaitForFrames(frames);
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
        if (Application::paused()) continue;

        for (int frame = 0; frame < frames && !Application::quitRequested(); ++frame) Scene::Step(seconds / frames);
        if (!m_display.minimised()) m_display.Present(Renderer::DrawScene);
    }
}

// Returns the seconds that the coming frames stand for.
double Window::WaitForFrames(int frames) {
    // A late frame is not made up for with hurried ones.
    m_nextFrame += std::chrono::duration_cast<Ticker::duration>(Duration(frames * Application::FRAME_SECONDS));
    m_nextFrame = std::max(m_nextFrame, Ticker::now());
    std::this_thread::sleep_until(m_nextFrame);

    const auto now = Ticker::now();
    const auto wallTime = std::chrono::system_clock::now();
    const double seconds = Duration(now - std::exchange(m_lastFrame, now)).count();
    const double wallSeconds = Duration(wallTime - std::exchange(m_lastWallTime, wallTime)).count();
    if (std::abs(wallSeconds) < ABSENCE_SECONDS) return seconds;

    if (Application::paused()) {
        Clock::Advance(wallSeconds);
    } else {
        SkipAbsence(wallSeconds);
    }
    return frames * Application::FRAME_SECONDS;
}

// The absence is noticed only afterwards, so the pause is told with the clock put back to when it began.
void Window::SkipAbsence(double seconds) {
    const bool followsSystem = !Clock::fixed();
    if (followsSystem) Clock::Fix(Clock::Now().AddSeconds(-seconds));
    Application::SetPaused(true);

    Clock::Advance(seconds);
    if (followsSystem) Clock::FollowSystem();
    Application::SetPaused(false);
}

// SDL reports the first finger on a touch screen as the mouse too, so touches need no case of their own.
void Window::Handle(const SDL_Event& event) {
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
        case SDL_KEYDOWN: HandleKey(event.key.keysym.sym, event.key.repeat != 0); break;
        case SDL_TEXTINPUT: Input::Handle({.kind = Kind::Text, .text = event.text.text}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(m_pressed, false)) {
                Input::Handle({Kind::Cancel, m_pointer});
            }
            break;
    }
}

void Window::HandleKey(int key, bool repeated) {
    if (key == SDLK_BACKSPACE) Input::Handle({Kind::Backspace});
    if (repeated) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Input::Handle({Kind::Back});
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Input::Handle({Kind::Enter});
}

// A finger does not hover, and the bars beside the canvas cannot be pressed.
void Window::MoveFinger(Kind kind, int x, int y) {
    m_pointer = m_display.ToCanvas(Vec2(x, y));
    if (kind == Kind::Press) m_pressed = Rect::Around({0, 0}, {SCREEN_WIDTH, SCREEN_HEIGHT}).Contains(m_pointer);
    if (!m_pressed) return;
    m_pressed = kind != Kind::Release;
    Input::Handle({kind, m_pointer});
}
