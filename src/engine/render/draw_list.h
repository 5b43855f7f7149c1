#pragma once

#include "engine/base/geometry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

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

        bool operator==(const State& other) const;
    };

    // What a drawable gave in one frame, which it can give again in the next if it draws just the same in the same
    // state. A drawable that has not changed is then spared the work of drawing.
    class Run {
        friend class DrawList;

        uint64_t list = 0;
        int64_t frame = -1;
        uint32_t layout = 0;
        State state;
        SDL_Texture* page = nullptr;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        int base = 0;  // the first vertex's number within its draw call
        bool repeatable = false;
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

    // Gives again what the run recorded in the frame before, in the same state and at the same places of its
    // pictures; false if it cannot, and the drawable then draws and records anew.
    bool Repeat(Run& run);
    // What is drawn until the run ends goes into it.
    void Record(Run& run);
    void EndRun();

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

    // Grows without setting what it adds, and keeps its room from frame to frame.
    template <class T>
    class Buffer {
    public:
        T* Extend(size_t count) {
            if (m_size + count > m_capacity) Reserve(std::max(2 * m_capacity, m_size + count));
            T* added = m_data.get() + m_size;
            m_size += count;
            return added;
        }
        void clear() { m_size = 0; }
        size_t size() const { return m_size; }
        T* data() { return m_data.get(); }
        const T* data() const { return m_data.get(); }
        void swap(Buffer& other) noexcept {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
        }

    private:
        void Reserve(size_t capacity) {
            auto data = std::make_unique_for_overwrite<T[]>(capacity);
            std::copy_n(m_data.get(), m_size, data.get());
            m_data = std::move(data);
            m_capacity = capacity;
        }

        std::unique_ptr<T[]> m_data;
        size_t m_size = 0;
        size_t m_capacity = 0;
    };

    void Shape(const Texture& texture, std::span<const Vertex> corners, const Paint& paint, std::optional<int> level);
    void Emit(const Texture& texture, std::span<const Vertex> corners, const Paint& paint, int level, bool silhouette);
    void Flush();

    Atlas& m_atlas;
    const uint64_t m_id;
    Vec2 m_pixelSize{0, 0};
    bool m_resized = true;
    int64_t m_frame = 0;
    SDL_Texture* m_page = nullptr;
    // All of the frame, and of the frame before; what is not yet handed to the driver begins at the batch.
    Buffer<DeviceVertex> m_vertices, m_lastVertices;
    Buffer<int> m_indices, m_lastIndices;
    size_t m_batchVertex = 0;
    size_t m_batchIndex = 0;
    Run* m_recording = nullptr;
    int m_drawCalls = 0;
};
