#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"

struct SDL_Window;

// Where frames go: a window that letterboxes the canvas, or a picture of the canvas's own size that needs no screen.
class Display {
public:
    using Painter = std::function<void(DrawList&)>;

    // Opens a window that fits the screen. Throws, naming the cause, when there is none or it cannot draw.
    explicit Display(const char* title);
    // The one display for pictures, made on first use.
    static Display& Offscreen();

    void Present(const Painter& paint);
    Pixels Capture(const Painter& paint);
    void SavePng(const std::filesystem::path& file, const Painter& paint);

    void SetIcon(const Pixels& icon);
    bool minimised() const;
    int drawCalls() const { return m_list.drawCalls(); }

    // From window coordinates, as mouse events give them.
    Vec2 ToCanvas(Vec2 point) const;

private:
    struct Video {
        explicit Video(bool offscreen);
        ~Video();
    };

    Display(const char* title, bool offscreen);
    void Draw(const Painter& paint);

    Video m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> m_renderer;
    Atlas m_atlas;
    DrawList m_list;
};
