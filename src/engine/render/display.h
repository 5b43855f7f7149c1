#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"

struct SDL_Window;
struct SDL_Texture;

// Where frames go: a window that letterboxes the canvas, or a picture of the canvas's own size that needs no screen.
// Bars beside or above the canvas show the scene going on, blurred and dimmed.
class Display {
public:
    using Painter = std::function<void(DrawList&)>;

    // Where a window stood, as a line of text that a later run can read back.
    struct Place {
        glm::ivec2 corner{0, 0};
        glm::ivec2 size{0, 0};
        bool maximised = false;
        bool fullScreen = false;

        bool operator==(const Place&) const = default;
        std::string ToText() const;
        static std::optional<Place> FromText(std::string_view text);
    };

    // Opens a window that fits the screen. Throws, naming the cause, when there is none or it cannot draw.
    explicit Display(const char* title);
    // The one display for pictures, made on first use.
    static Display& Offscreen();

    void Present(const Painter& paint);
    Pixels Capture(const Painter& paint);
    void SavePng(const std::filesystem::path& file, const Painter& paint);

    void SetIcon(const Pixels& icon);
    bool minimised() const;

    // Puts the window back where it stood, as far as the screens of today allow.
    void Restore(const Place& place);
    Place place() const;
    void ToggleFullScreen();
    // Brings a window made smaller than its smallest readable size back to that size.
    void KeepReadable();
    // Pictures then show a window of this size, bars and all, in place of the bare canvas; none is the canvas.
    void SetPictureSize(std::optional<glm::ivec2> size);
    int drawCalls() const { return m_list.drawCalls(); }

    // From window coordinates, as mouse events give them.
    Vec2 ToCanvas(Vec2 point) const;

private:
    struct Video {
        explicit Video(bool offscreen);
        ~Video();
    };

    using TexturePtr = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

    Display(const char* title, bool offscreen);
    void Draw(const Painter& paint);
    void DrawBars(const Rect& area, glm::ivec2 output);
    TexturePtr& Target(TexturePtr& texture, glm::ivec2 size);
    void NoteWindowedPlace();

    Video m_video;
    // Where presenting a frame does not wait for its painting by itself.
    void (*m_awaitPainting)() = nullptr;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> m_renderer;
    Atlas m_atlas;
    DrawList m_list;

    // Only made once bars are to be drawn: the canvas, ever smaller copies of it for the blur, and the picture.
    TexturePtr m_scene{nullptr, nullptr};
    std::array<TexturePtr, 5> m_blur{
        {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}}};
    TexturePtr m_picture{nullptr, nullptr};
    std::optional<glm::ivec2> m_pictureSize;
    Place m_windowed;
};
