#include "engine/app/window.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/desktop.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texel_math.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"

namespace {

using Duration = std::chrono::duration<double>;

// A wall clock that moves further than this between two frames means that the machine slept or was set anew.
constexpr double ABSENCE_SECONDS = 5;
// Waking costs more than a frame that is not drawn, so a minimised game wakes less often for the same frames.
constexpr int FRAMES_AT_ONCE_MINIMISED = 6;

// While text is asked for, a touch screen shows its keyboard and an input method takes the keys.
void AskForText(bool wanted) {
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace

Window::Window(const char* title, std::string_view iconSprite, std::filesystem::path placeFile)
    : m_display(title), m_placeFile(std::move(placeFile)) {
    Application::CatchStopSignals();
    if (const Sprite* icon = Sprites::Find(iconSprite)) {
        Pixels pixels = icon->texture.Load();
        // The system takes straight alpha.
        if (icon->texture.HasLevels()) std::ranges::transform(pixels.argb, pixels.argb.begin(), TexelMath::Straight);
        m_display.SetIcon(pixels);
    }
    if (m_placeFile.empty()) return;
    std::ostringstream text;
    text << std::ifstream(m_placeFile).rdbuf();
    if (const auto place = Display::Place::FromText(text.str())) {
        m_display.Restore(*place);
        m_keptPlace = place;
    }
}

void Window::Run() {
    m_lastFrame = m_nextFrame = Ticker::now();
    m_lastWallTime = std::chrono::system_clock::now();

    while (!Application::stopSignalled() && !Application::quitRequested()) {
        const int frames = m_display.minimised() ? FRAMES_AT_ONCE_MINIMISED : 1;
        const double seconds = WaitForFrames(frames);
        for (SDL_Event event; SDL_PollEvent(&event);) m_events.Handle(event);
        Desktop::Poll();
        if (Application::paused()) continue;

        for (int frame = 0; frame < frames && !Application::quitRequested(); ++frame) Scene::Step(seconds / frames);
        AskForText(Input::focus() != nullptr);
        if (!m_display.minimised()) m_display.Present(Renderer::DrawScene);
        KeepPlace(false);
    }
    KeepPlace(true);
}

// A place that cannot be written is only forgotten.
void Window::KeepPlace(bool now) {
    constexpr std::chrono::milliseconds STILL_FOR{500};
    if (m_placeFile.empty()) return;
    const Display::Place place = m_display.place();
    if (place == m_keptPlace) return;
    const Ticker::time_point time = Ticker::now();
    if (place != m_movingPlace) {
        m_movingPlace = place;
        m_placeSettles = time + STILL_FOR;
    }
    if (!now && time < m_placeSettles) return;

    m_keptPlace = place;
    std::error_code ignored;
    std::filesystem::create_directories(m_placeFile.parent_path(), ignored);
    if (!(std::ofstream(m_placeFile) << place.ToText() << '\n')) {
        Log::Warning("Window - Its place could not be kept in {}", m_placeFile.string());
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
    // The clock itself, put back to the start of the absence: no stamp is taken here.
    if (followsSystem) Clock::Fix(Clock::Now().AddSeconds(-seconds));
    Application::SetPaused(true);

    Clock::Advance(seconds);
    if (followsSystem) Clock::FollowSystem();
    Application::SetPaused(false);
}
