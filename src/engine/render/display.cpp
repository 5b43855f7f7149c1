#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <sstream>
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
// The smallest canvas whose small print stays readable: 28 units come out at 10 pixels.
constexpr float SMALLEST_SCALE = 0.375f;
// Of a restored window this much must lie on some screen, or it goes back to the middle of the first.
constexpr int SEEN_AT_LEAST = 120;
constexpr SDL_Color NAVY{0x0d, 0x0a, 0x1c, 0xff};
// The bars show the scene at this brightness, out of 255.
constexpr Uint8 BAR_LIGHT = 96;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Each caller stops here where going on would draw through a window, renderer or picture that is not there, or would
// hand back a capture or a file as made that never was.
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

// Never larger than the screen itself, where that is smaller still.
glm::ivec2 SmallestWindow(const SDL_Rect& screen) {
    const glm::ivec2 readable = glm::round(CANVAS * SMALLEST_SCALE);
    return glm::max(glm::min(readable, glm::ivec2(Letterbox(screen.w, screen.h).size())), glm::ivec2(1));
}

SDL_Window* OpenWindow(const char* title, bool offscreen) {
    glm::ivec2 size = CANVAS, smallest = glm::round(CANVAS * SMALLEST_SCALE);
    if (SDL_Rect screen; !offscreen && SDL_GetDisplayUsableBounds(0, &screen) == 0) {
        smallest = SmallestWindow(screen);
        size = glm::max(glm::ivec2(glm::min(CANVAS, Letterbox(screen.w, screen.h).size() * SHARE_OF_SCREEN)), smallest);
    }
    const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          flags | SDL_WINDOW_OPENGL);
    if (!window) Fail("cannot open an OpenGL window");
    if (!offscreen) SDL_SetWindowMinimumSize(window, smallest.x, smallest.y);
    return window;
}

// The screen that holds enough of the rectangle to be seen, if any does.
std::optional<SDL_Rect> ScreenShowing(const SDL_Rect& rect) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect screen, common;
        if (SDL_GetDisplayUsableBounds(i, &screen) != 0 || !SDL_IntersectRect(&rect, &screen, &common)) continue;
        if (common.w >= SEEN_AT_LEAST && common.h >= SEEN_AT_LEAST) return screen;
    }
    return std::nullopt;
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
      m_list(m_atlas) {
    // A window's buffers are swapped when presented, which waits for the frame to be painted. The offscreen surface
    // has nothing to swap, and the software driver keeps every presented frame's work in memory until someone waits
    // for it: some 1.4 MB a frame, for as long as the display lives.
    if (offscreen) m_awaitPainting = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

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
    if (m_awaitPainting) m_awaitPainting();
    NoteWindowedPlace();
}

Pixels Display::Capture(const Painter& paint) {
    Draw(paint);
    SDL_Rect area;
    SDL_RenderGetViewport(m_renderer.get(), &area);
    Pixels pixels{area.w, area.h, Texels(static_cast<size_t>(area.w * area.h))};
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

std::string Display::Place::ToText() const {
    return fmt::format("{} {} {} {} {} {}", corner.x, corner.y, size.x, size.y, int(maximised), int(fullScreen));
}

std::optional<Display::Place> Display::Place::FromText(std::string_view text) {
    std::istringstream in{std::string(text)};
    Place place;
    int maximised = 0, fullScreen = 0;
    if (!(in >> place.corner.x >> place.corner.y >> place.size.x >> place.size.y >> maximised >> fullScreen)) {
        return std::nullopt;
    }
    if (place.size.x <= 0 || place.size.y <= 0) return std::nullopt;
    place.maximised = maximised != 0;
    place.fullScreen = fullScreen != 0;
    return place;
}

void Display::Restore(const Place& place) {
    SDL_Window* window = m_window.get();
    const SDL_Rect rect{place.corner.x, place.corner.y, place.size.x, place.size.y};
    if (const std::optional<SDL_Rect> screen = ScreenShowing(rect)) {
        const glm::ivec2 smallest = SmallestWindow(*screen);
        const glm::ivec2 size = glm::clamp(place.size, smallest, glm::max(smallest, glm::ivec2(screen->w, screen->h)));
        SDL_SetWindowMinimumSize(window, smallest.x, smallest.y);
        SDL_SetWindowSize(window, size.x, size.y);
        SDL_SetWindowPosition(window, place.corner.x, place.corner.y);
    }
    if (place.maximised) SDL_MaximizeWindow(window);
    if (place.fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    NoteWindowedPlace();
}

Display::Place Display::place() const {
    const Uint32 flags = SDL_GetWindowFlags(m_window.get());
    Place place = m_windowed;
    place.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    place.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return place;
}

void Display::ToggleFullScreen() {
    NoteWindowedPlace();
    const bool full = (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Not every window manager holds a window to its smallest size, so the game does it as well.
void Display::KeepReadable() {
    SDL_Window* window = m_window.get();
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) return;
    glm::ivec2 size{0, 0}, smallest{0, 0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    SDL_GetWindowMinimumSize(window, &smallest.x, &smallest.y);
    if (glm::any(glm::lessThan(size, smallest)))
        SDL_SetWindowSize(window, std::max(size.x, smallest.x), std::max(size.y, smallest.y));
}

void Display::SetPictureSize(std::optional<glm::ivec2> size) {
    m_pictureSize = size ? std::optional(glm::max(*size, glm::ivec2(1))) : std::nullopt;
    m_picture.reset();
}

// A maximised or full-screen window covers its own place, which is kept for the next run.
void Display::NoteWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(m_window.get());
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) return;
    glm::ivec2 corner{0, 0}, size{0, 0};
    SDL_GetWindowPosition(m_window.get(), &corner.x, &corner.y);
    SDL_GetWindowSize(m_window.get(), &size.x, &size.y);
    // Just out of full screen, the window still reports the screen's size until the desktop has shrunk it.
    SDL_Rect screen;
    const int shown = SDL_GetWindowDisplayIndex(m_window.get());
    if (shown >= 0 && SDL_GetDisplayBounds(shown, &screen) == 0 && size == glm::ivec2(screen.w, screen.h)) return;
    m_windowed.corner = corner;
    m_windowed.size = size;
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

// With bars to show, the canvas is drawn into a picture of its own first, which the bars are made of.
void Display::Draw(const Painter& paint) {
    SDL_Renderer* renderer = m_renderer.get();
    glm::ivec2 output{0, 0};
    SDL_GetRendererOutputSize(renderer, &output.x, &output.y);
    if (m_pictureSize) output = *m_pictureSize;
    const Rect area = Letterbox(output.x, output.y);
    const glm::ivec2 corner = area.min, size = area.size();
    const bool bars = size != output;

    SDL_Texture* frame = m_pictureSize ? Target(m_picture, output).get() : nullptr;
    SDL_SetRenderTarget(renderer, bars ? Target(m_scene, size).get() : frame);
    const SDL_Rect viewport{bars ? 0 : corner.x, bars ? 0 : corner.y, size.x, size.y};
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_SetRenderDrawColor(renderer, NAVY.r, NAVY.g, NAVY.b, NAVY.a);
    SDL_RenderClear(renderer);

    m_list.Begin(area.size());
    paint(m_list);
    m_list.End();
    if (!bars) return;

    SDL_SetRenderTarget(renderer, frame);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderClear(renderer);
    DrawBars(area, output);
    const SDL_Rect place{corner.x, corner.y, size.x, size.y};
    SDL_SetTextureColorMod(m_scene.get(), 255, 255, 255);
    SDL_RenderCopy(renderer, m_scene.get(), nullptr, &place);
}

// Each bar is the nearer half of the scene, mirrored at the canvas's edge so that it runs on without a seam, made
// smaller and smaller for the blur and stretched over the bar.
void Display::DrawBars(const Rect& area, glm::ivec2 output) {
    SDL_Renderer* renderer = m_renderer.get();
    SDL_Texture* source = m_scene.get();
    glm::ivec2 size = area.size();
    for (TexturePtr& step : m_blur) {
        size = glm::max(size / 2, glm::ivec2(1));
        SDL_Texture* smaller = Target(step, size).get();
        SDL_SetRenderTarget(renderer, smaller);
        SDL_RenderCopy(renderer, source, nullptr, nullptr);
        source = smaller;
    }
    SDL_SetRenderTarget(renderer, m_pictureSize ? m_picture.get() : nullptr);
    SDL_SetTextureColorMod(source, BAR_LIGHT, BAR_LIGHT, BAR_LIGHT);

    const glm::ivec2 corner = area.min, far = area.max;
    const bool beside = area.width() < output.x;
    const glm::ivec2 half =
        beside ? glm::ivec2(std::max(size.x / 2, 1), size.y) : glm::ivec2(size.x, std::max(size.y / 2, 1));
    const SDL_RendererFlip flip = beside ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL;
    const SDL_Rect nearHalf{0, 0, half.x, half.y};
    const SDL_Rect farHalf{size.x - half.x, size.y - half.y, half.x, half.y};
    const SDL_Rect before = beside ? SDL_Rect{0, 0, corner.x, output.y} : SDL_Rect{0, 0, output.x, corner.y};
    const SDL_Rect after =
        beside ? SDL_Rect{far.x, 0, output.x - far.x, output.y} : SDL_Rect{0, far.y, output.x, output.y - far.y};
    SDL_RenderCopyEx(renderer, source, &nearHalf, &before, 0, nullptr, flip);
    SDL_RenderCopyEx(renderer, source, &farHalf, &after, 0, nullptr, flip);
}

Display::TexturePtr& Display::Target(TexturePtr& texture, glm::ivec2 size) {
    glm::ivec2 now{0, 0};
    if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &now.x, &now.y);
    if (texture && now == size) return texture;
    texture = TexturePtr(
        SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
        SDL_DestroyTexture);
    if (!texture) Fail("cannot make a picture to draw into");
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    return texture;
}
