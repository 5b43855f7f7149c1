#pragma once

#include "engine/base/geometry.h"

#include <optional>
#include <span>
#include <vector>

class Atlas;
class Texture;
struct SDL_Texture;
struct Sprite;

// How a picture is coloured.
struct Paint {
    Color color{1, 1, 1, 1};
    bool additive = false;
    bool grey = false;
    float flash = 0;  // 1 is a silhouette in the flash colour
    Color flashColor{1, 1, 1, 1};
};

struct Vertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};            // (0, 0) is the picture's bottom left, (1, 1) its top right
    Color color{1, 1, 1, 1};  // multiplies the paint's
};

// Gathers a frame's triangles into as few draw calls as it can. Blending, tone and clipping never
// end a batch; only a large picture does. Shapes are given in local units with y up.
class DrawList {
public:
    struct State {
        Affine transform;          // from local units to the canvas
        float alpha = 1;           // multiplies every paint
        std::optional<Rect> clip;  // on the canvas
    };

    // Set for each Drawable before it draws, which may change it freely.
    State state;

    explicit DrawList(Atlas& atlas);

    // Narrows the clip to the canvas bounds of a local rectangle.
    void ClipTo(const Rect& rect);
    // Whether any of a local rectangle can be seen; worth asking before drawing many small things.
    bool IsVisible(const Rect& rect) const;

    void Fill(const Rect& rect, const Paint& paint);
    void Quad(const Texture& texture, const Rect& rect, const Paint& paint = {});
    // Shows only the part `uv` of the picture.
    void Quad(const Texture& texture, const Rect& rect, const Rect& uv, const Paint& paint);
    // A convex polygon of at most eight corners.
    void Polygon(const Texture& texture, std::span<const Vertex> corners, const Paint& paint = {});
    // Borders shrink in proportion where the rectangle is too small for them.
    void NineSlice(const Sprite& sprite, const Rect& rect, const Paint& paint = {}, float borderScale = 1);
    // Repeats the picture from the bottom left; `scroll` is in tiles and moves it left and down.
    void Tiled(const Texture& texture, const Rect& rect, Vec2 tileSize, Vec2 scroll = {0, 0}, const Paint& paint = {});

    // `pixelSize` is the size of the area that the canvas is drawn into.
    void Begin(Vec2 pixelSize);
    void End();
    float pixelsPerUnit() const { return m_pixelSize.x / SCREEN_WIDTH; }
    int drawCalls() const { return m_drawCalls; }

private:
    // Laid out as the driver wants it: pixels, premultiplied colour, page coordinates.
    struct DeviceVertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };

    void Shape(const Texture& texture, std::span<const Vertex> corners, const Paint& paint, std::optional<int> level);
    void Emit(const Texture& texture, std::span<const Vertex> corners, const Paint& paint, int level, bool silhouette);
    void Flush();

    Atlas& m_atlas;
    Vec2 m_pixelSize{0, 0};
    SDL_Texture* m_page = nullptr;
    std::vector<DeviceVertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
};
