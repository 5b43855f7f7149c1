#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <stdexcept>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define CHECKS_FOR_LEAKS
#endif
#endif

namespace {

constexpr Vec2 CANVAS{SCREEN_WIDTH, SCREEN_HEIGHT};
// Leaves room for the title bar and the desktop's panels.
constexpr float SHARE_OF_SCREEN = 0.9f;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// The largest area of the canvas's shape in the middle of a window, on whole pixels.
Rect Letterbox(int width, int height) {
    const Vec2 window(width, height);
    const Vec2 size = glm::max(glm::round(CANVAS * std::min(window.x / CANVAS.x, window.y / CANVAS.y)), Vec2(1));
    const Vec2 corner = glm::floor((window - size) / 2.0f);
    return {corner, corner + size};
}

SDL_Window* OpenWindow(const char* title, bool offscreen) {
    glm::ivec2 size = CANVAS;
    if (SDL_Rect screen; !offscreen && SDL_GetDisplayUsableBounds(0, &screen) == 0) {
        size = glm::min(CANVAS, Letterbox(screen.w, screen.h).size() * SHARE_OF_SCREEN);
    }
    const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          flags | SDL_WINDOW_OPENGL);
    if (!window) Fail("cannot open an OpenGL window");
    SDL_SetWindowMinimumSize(window, 180, 320);
    return window;
}

// The software renderer is never taken: it leaves gaps between triangles and lacks the blend mode.
SDL_Renderer* OpenRenderer(SDL_Window* window, bool offscreen) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    for (const std::string_view wanted : {offscreen ? "opengles2" : "opengl", offscreen ? "opengl" : "opengles2"}) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || info.name != wanted) continue;
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, 0)) return renderer;
        }
    }
    Fail("cannot draw with OpenGL");
}

Surface SurfaceOver(Pixels& pixels, Uint32 format) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(pixels.argb.data(), pixels.width, pixels.height, 32, pixels.width * 4,
                                               format),
            SDL_FreeSurface};
}

}  // namespace

Display::Video::Video(bool offscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (offscreen) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("LP_NUM_THREADS", "2", 0);
    } else if (!SDL_getenv("XDG_RUNTIME_DIR")) {
        // Wayland cannot work without that folder, and trying it would only print a misleading complaint.
        SDL_setenv("SDL_VIDEODRIVER", "x11", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display");

    // Finding no screen, SDL falls back on a driver whose windows nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display: neither an X11 nor a Wayland desktop was found");
    }
}

Display::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Display::Display(const char* title) : Display(title, false) {}

Display::Display(const char* title, bool offscreen)
    : m_video(offscreen),
      m_window(OpenWindow(title, offscreen), SDL_DestroyWindow),
      m_renderer(OpenRenderer(m_window.get(), offscreen), SDL_DestroyRenderer),
      m_atlas(m_renderer.get()),
      m_list(m_atlas) {}

Display& Display::Offscreen() {
#ifdef CHECKS_FOR_LEAKS
    // Looking for a device loads and unloads drivers, which leave a few blocks behind.
    const __lsan::ScopedDisabler notOurLeaks;
#endif
    // Never destroyed: the graphics driver has run its own exit handlers before a static would be.
    static Display* const display = new Display("", true);
    return *display;
}

void Display::Present(const Painter& paint) {
    Draw(paint);
    SDL_RenderPresent(m_renderer.get());
}

Pixels Display::Capture(const Painter& paint) {
    Draw(paint);
    SDL_Rect area;
    SDL_RenderGetViewport(m_renderer.get(), &area);
    Pixels pixels{area.w, area.h, std::vector<uint32_t>(static_cast<size_t>(area.w * area.h))};
    if (SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.argb.data(), area.w * 4) !=
        0) {
        Fail("cannot read the picture");
    }
    return pixels;
}

void Display::SavePng(const std::filesystem::path& file, const Painter& paint) {
    Pixels pixels = Capture(paint);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(SurfaceOver(pixels, SDL_PIXELFORMAT_RGB888).get(), file.c_str()) != 0) {
        Fail("cannot write " + file.string());
    }
}

void Display::SetIcon(const Pixels& icon) {
    Pixels copy = icon;
    SDL_SetWindowIcon(m_window.get(), SurfaceOver(copy, SDL_PIXELFORMAT_ARGB8888).get());
}

bool Display::minimised() const {
    return (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

Vec2 Display::ToCanvas(Vec2 point) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window.get(), &width, &height);
    const Rect area = Letterbox(width, height);
    return (point - area.center()) / area.size() * Vec2(CANVAS.x, -CANVAS.y);
}

void Display::Draw(const Painter& paint) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    const Rect area = Letterbox(width, height);
    const glm::ivec2 corner = area.min, size = area.size();
    const SDL_Rect viewport{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetViewport(m_renderer.get(), &viewport);
    SDL_SetRenderDrawColor(m_renderer.get(), 0x0d, 0x0a, 0x1c, 0xff);
    SDL_RenderClear(m_renderer.get());

    m_list.Begin(area.size());
    paint(m_list);
    m_list.End();
}
