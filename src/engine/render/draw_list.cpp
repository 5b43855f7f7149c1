/*
 * Turns shapes given in local units into triangles and hands them to SDL in as few calls as the
 * atlas pages allow. Fills, quads, nine-slices and tiles all end in Shape, which moves the corners
 * to the canvas, drops what cannot be seen and cuts the rest to the clip; Emit then appends pixel
 * vertices and indices to the frame's buffers. Flush sends what has gathered whenever the page
 * changes and once more in End. Begin must open each frame, as it keeps the last frame's buffers
 * for Repeat to copy unchanged runs from.
 */
#include "engine/render/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/render/atlas.h"

namespace {

constexpr Rect SCREEN{{-SCREEN_WIDTH / 2, -SCREEN_HEIGHT / 2}, {SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2}};
constexpr Rect WHOLE{{0, 0}, {1, 1}};
// Eight corners, and one more for each of a clip's four sides, make the twelve that an Outline has
// room for.
constexpr size_t MAX_CORNERS = 8;

// Tells the lists apart, so that a run recorded in one is never repeated in another.
uint64_t lastListId = 0;

// A convex polygon on the canvas; each side of a clip can add one corner. Its corners are left unset until used.
struct Outline {
    // Inside a union the vertices' default values are not written, which spares setting twelve of
    // them for each shape.
    union {
        std::array<Vertex, MAX_CORNERS + 4> corners;
    };
    size_t count = 0;

    // Has to be written out: the union's member has a constructor of its own, so a defaulted one
    // would be deleted.
    Outline() {}

    // Keeps what has sign * (coordinate - limit) >= 0.
    void Cut(int axis, float limit, float sign) {
        // Reads from a copy, since the corners written can run ahead of those read.
        Outline whole;
        whole.count = count;
        std::copy_n(corners.begin(), count, whole.corners.begin());
        count = 0;
        // One side can give two corners, its start and its crossing, so the loop stops while there
        // is still room for both.
        for (size_t i = 0; i < whole.count && count + 2 <= corners.size(); ++i) {
            const Vertex& from = whole.corners[i];
            const Vertex& to = whole.corners[(i + 1) % whole.count];
            const float fromDepth = sign * (from.position[axis] - limit);
            const float toDepth = sign * (to.position[axis] - limit);
            if (fromDepth >= 0) corners[count++] = from;
            if ((fromDepth >= 0) == (toDepth >= 0)) continue;

            // The ends lie on different sides here, so the divisor is not zero. Cutting at x <= 10
            // from x = 4 to x = 16 gives depths 6 and -6, so t is 0.5 and the new corner is at 10.
            const float t = fromDepth / (fromDepth - toDepth);
            corners[count++] = {glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t),
                                from.color + (to.color - from.color) * t};
        }
    }
};

// The smallest form of the picture that still has about a texel to each pixel.
int LevelFor(const Texture& texture, const Outline& outline, float pixelsPerUnit) {
    // Pixels per texel, the larger of the first two sides, so the outline needs three corners. A
    // side of 200 texels shown over 100 pixels gives 0.5 and so level 1. Sides without texels are
    // passed over, and if both are, level 0 is used.
    float stretch = 0;
    for (size_t i = 1; i < 3; ++i) {
        const Vertex& from = outline.corners[i - 1];
        const Vertex& to = outline.corners[i];
        const float texels = glm::length((to.uv - from.uv) * Vec2(texture.width(), texture.height()));
        const float units = glm::distance(from.position, to.position);
        if (texels > 0) stretch = std::max(stretch, units * pixelsPerUnit / texels);
    }
    return stretch > 0.56f || stretch == 0 ? 0 : stretch > 0.28f ? 1 : 2;
}

unsigned char ToByte(float channel) {
    return channel >= 1 ? 255 : channel > 0 ? static_cast<unsigned char>(channel * 255 + 0.5f) : 0;
}

// Goes around the rectangle from the bottom left; Emit's fan of triangles relies on the corners
// being in this order.
std::array<Vertex, 4> CornersOf(const Rect& rect, const Rect& uv) {
    return {{{rect.min, uv.min},
             {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
             {rect.max, uv.max},
             {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}}};
}

}  // namespace

// Compares exactly: the slightest change of state makes a run be drawn anew.
bool DrawList::State::operator==(const State& other) const {
    return transform.x == other.transform.x && transform.y == other.transform.y &&
           transform.origin == other.transform.origin && alpha == other.alpha && clip == other.clip;
}

// Ids begin at 1, so a run that was never recorded, with its list at 0, matches no list.
DrawList::DrawList(Atlas& atlas) : m_atlas(atlas), m_id(++lastListId) {}

void DrawList::ClipTo(const Rect& rect) {
    const Rect bounds = state.transform.Apply(rect);
    state.clip = state.clip ? state.clip->Intersection(bounds) : bounds;
}

// Where a clip is set, only the clip is tested; Shape still drops what lies off the canvas.
bool DrawList::IsVisible(const Rect& rect) const {
    return state.alpha > 0 && state.transform.Apply(rect).Overlaps(state.clip.value_or(SCREEN));
}

void DrawList::Fill(const Rect& rect, const Paint& paint) {
    Quad(Texture::White(), rect, paint);
}

void DrawList::Quad(const Texture& texture, const Rect& rect, const Paint& paint) {
    Quad(texture, rect, WHOLE, paint);
}

void DrawList::Quad(const Texture& texture, const Rect& rect, const Rect& uv, const Paint& paint) {
    Polygon(texture, CornersOf(rect, uv), paint);
}

void DrawList::Polygon(const Texture& texture, std::span<const Vertex> corners, const Paint& paint) {
    Shape(texture, corners, paint, std::nullopt);
}

void DrawList::NineSlice(const Sprite& sprite, const Rect& rect, const Paint& paint, float borderScale) {
    if (rect.empty() || !IsVisible(rect)) return;
    const Vec2 low{sprite.slice.left, sprite.slice.bottom};
    const Vec2 high{sprite.slice.right, sprite.slice.top};
    // Worked out for each axis by itself. Borders of 30 and 30 in a rectangle 40 wide get a scale
    // of 0.67 and become 20 each. The small minimum keeps a sprite without borders from dividing
    // by zero.
    const Vec2 scale = glm::min(Vec2(borderScale), rect.size() / glm::max(low + high, Vec2(0.001f)));
    const std::array<Vec2, 4> edges{rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
    const std::array<Vec2, 4> uvs{Vec2(0), low / sprite.size, Vec2(1) - high / sprite.size, Vec2(1)};

    // All nine parts take the sharpness of the corners, or their seams would show.
    Outline native;
    for (Vertex corner : CornersOf({Vec2(0), sprite.size * borderScale}, WHOLE)) {
        corner.position = state.transform.Apply(corner.position);
        native.corners[native.count++] = corner;
    }
    const int level = LevelFor(sprite.texture, native, m_pixelSize.x / SCREEN_WIDTH);

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect part{{edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y}};
            const Rect uv{{uvs[column].x, uvs[row].y}, {uvs[column + 1].x, uvs[row + 1].y}};
            if (!part.empty()) Shape(sprite.texture, CornersOf(part, uv), paint, level);
        }
    }
}

void DrawList::Tiled(const Texture& texture, const Rect& rect, Vec2 tileSize, Vec2 scroll, const Paint& paint) {
    // Tiles under one unit are refused, as they would make the count explode or divide by zero.
    if (tileSize.x < 1 || tileSize.y < 1 || !IsVisible(rect)) return;
    // Only the fraction of the scroll matters. With tiles of 40 and a scroll of 0.25 the first
    // begins 10 before the edge, and a width of 100 then takes ceil(110 / 40) = 3 tiles.
    const Vec2 first = rect.min - glm::fract(scroll) * tileSize;
    const glm::ivec2 count = glm::ceil((rect.max - first) / tileSize);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Rect tile{first + Vec2(column, row) * tileSize, first + Vec2(column + 1, row + 1) * tileSize};
            const Rect part = tile.Intersection(rect);
            if (part.empty()) continue;
            // A tile cut by the edge shows just the matching part of the picture, not a squeezed
            // whole.
            Quad(texture, part, {(part.min - tile.min) / tileSize, (part.max - tile.min) / tileSize}, paint);
        }
    }
}

void DrawList::Begin(Vec2 pixelSize) {
    state = {};
    // Vertices are kept in pixels, so those of the last frame are of no use at another size.
    m_resized = pixelSize != m_pixelSize;
    m_pixelSize = pixelSize;
    m_drawCalls = 0;
    ++m_frame;
    // The frame just finished becomes the last one, and the older buffers are emptied for reuse
    // with their room kept.
    m_vertices.swap(m_lastVertices);
    m_indices.swap(m_lastIndices);
    m_vertices.clear();
    m_indices.clear();
    m_batchVertex = m_batchIndex = 0;
    m_recording = nullptr;
}

void DrawList::End() {
    Flush();
    m_atlas.EndFrame();
}

bool DrawList::Repeat(Run& run) {
    // A run has to come from the very frame before, as only that one's buffers are kept. While
    // another run records, repeating is refused, because the copy below would not be counted in
    // it.
    if (run.list != m_id || run.frame != m_frame - 1 || !run.repeatable || m_resized || m_recording ||
        run.layout != m_atlas.layout() || !(run.state == state)) {
        return false;
    }
    // Stamped again so that the next frame can repeat it in turn, even when it drew nothing.
    run.frame = m_frame;
    if (run.vertexCount == 0) return true;

    // Comes before the numbers below are taken, since a flush moves the start of the batch.
    if (run.page != m_page) Flush();
    m_page = run.page;
    const int first = static_cast<int>(m_vertices.size() - m_batchVertex);
    const size_t firstVertex = m_vertices.size();
    const size_t firstIndex = m_indices.size();
    std::copy_n(m_lastVertices.data() + run.firstVertex, run.vertexCount, m_vertices.Extend(run.vertexCount));
    const int* from = m_lastIndices.data() + run.firstIndex;
    int* to = m_indices.Extend(run.indexCount);
    // Indices count from the start of their draw call: 105 in a run with base 100 becomes 45 when
    // the copy starts at 40.
    for (size_t i = 0; i < run.indexCount; ++i) to[i] = from[i] - run.base + first;

    run.firstVertex = firstVertex;
    run.firstIndex = firstIndex;
    run.base = first;
    return true;
}

// Keeps a pointer to the run, which must stay in place until EndRun. The state is saved as it is
// now, so this is called before drawing changes it.
void DrawList::Record(Run& run) {
    run = {};
    run.list = m_id;
    run.frame = m_frame;
    run.state = state;
    run.repeatable = true;
    m_recording = &run;
}

void DrawList::EndRun() {
    // A picture placed on the way may have moved others.
    if (m_recording) m_recording->layout = m_atlas.layout();
    m_recording = nullptr;
}

void DrawList::Shape(const Texture& texture, std::span<const Vertex> corners, const Paint& paint,
                     std::optional<int> level) {
    if (paint.color.a * state.alpha <= 0 || corners.size() < 3 || texture.width() * texture.height() == 0) return;

    Outline outline;
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (Vertex corner : corners.first(std::min(corners.size(), MAX_CORNERS))) {
        const Vec2 at = corner.position = state.transform.Apply(corner.position);
        bounds = {{std::min(bounds.min.x, at.x), std::min(bounds.min.y, at.y)},
                  {std::max(bounds.max.x, at.x), std::max(bounds.max.y, at.y)}};
        outline.corners[outline.count++] = corner;
    }
    // Flat or off-canvas shapes leave before the atlas is asked for their picture.
    if (bounds.empty() || !bounds.Overlaps(SCREEN)) return;
    // Measured before the clip cuts, while the first corners are still the shape's own.
    if (!level) level = LevelFor(texture, outline, m_pixelSize.x / SCREEN_WIDTH);

    if (const std::optional<Rect>& clip = state.clip) {
        if (!bounds.Overlaps(*clip)) return;
        for (int axis = 0; axis < 2; ++axis) {
            // Only sides that the bounds reach across are cut, so a shape wholly inside costs
            // nothing more.
            if (bounds.min[axis] < clip->min[axis]) outline.Cut(axis, clip->min[axis], 1);
            if (bounds.max[axis] > clip->max[axis]) outline.Cut(axis, clip->max[axis], -1);
        }
        if (outline.count < 3) return;
    }

    const std::span<const Vertex> visible(outline.corners.data(), outline.count);
    Emit(texture, visible, paint, *level, false);
    // The silhouette goes over the picture with a share of its alpha: 0.8 at a phase of 0.5 passes
    // on 0.4.
    if (paint.flash > 0) {
        const Paint flash{paint.flashColor.WithAlpha(paint.color.a * paint.flash), paint.additive};
        Emit(texture, visible, flash, *level, true);
    }
}

void DrawList::Emit(const Texture& texture, std::span<const Vertex> corners, const Paint& paint, int level,
                    bool silhouette) {
    const auto tone = silhouette ? Atlas::Tone::White : paint.grey ? Atlas::Tone::Grey : Atlas::Tone::Plain;
    const Atlas::Region region = m_atlas.Locate(texture, level, tone);
    // A draw call has one texture. Flush draws with m_page, so it must run before the page is
    // replaced.
    if (region.page != m_page) Flush();
    m_page = region.page;

    const size_t count = corners.size();
    if (Run* run = m_recording) {
        // The first shape fixes where the run begins. This comes after the flush above, or the
        // base would count from the batch before.
        if (run->vertexCount == 0) {
            run->page = region.page;
            run->firstVertex = m_vertices.size();
            run->firstIndex = m_indices.size();
            run->base = static_cast<int>(m_vertices.size() - m_batchVertex);
        }
        // Only one batch on the shared page can be given again: other pages may be released unseen.
        run->repeatable &= region.shared && region.page == run->page;
        run->vertexCount += count;
        run->indexCount += 3 * (count - 2);
    }
    const int first = static_cast<int>(m_vertices.size() - m_batchVertex);
    DeviceVertex* out = m_vertices.Extend(count);
    int* index = m_indices.Extend(3 * (count - 2));
    // A fan around the first corner, which suits convex shapes only: four corners give 0, 1, 2 and
    // 0, 2, 3.
    for (int i = 2; i < static_cast<int>(count); ++i) {
        *index++ = first;
        *index++ = first + i - 1;
        *index++ = first + i;
    }

    // Corners mostly share one colour, which is then worked out once.
    unsigned char r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i < count; ++i, ++out) {
        const Vertex& corner = corners[i];
        if (i == 0 || corner.color != corners[i - 1].color) {
            const Color color = corner.color * paint.color;
            const float alpha = std::min(color.a * state.alpha, 1.0f);
            r = ToByte(color.r * alpha);
            g = ToByte(color.g * alpha);
            b = ToByte(color.b * alpha);
            // Colour is already multiplied by alpha, so an alpha of zero adds it without dimming
            // what lies below. Additive shapes can thus share a batch with others.
            a = ToByte(paint.additive ? 0 : alpha);
        }
        *out = {(0.5f + corner.position.x / SCREEN_WIDTH) * m_pixelSize.x,
                (0.5f - corner.position.y / SCREEN_HEIGHT) * m_pixelSize.y,
                r,
                g,
                b,
                a,
                region.x + std::clamp(corner.uv.x, 0.0f, 1.0f) * region.width,
                region.y + std::clamp(1 - corner.uv.y, 0.0f, 1.0f) * region.height};
    }
}

void DrawList::Flush() {
    // Also keeps a change of page from sending an empty call.
    if (m_indices.size() == m_batchIndex) return;
    // The cast needs the same fields in the same order as SDL_Vertex; this checks the size alone.
    static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
    SDL_RenderGeometry(m_atlas.renderer(), m_page,
                       reinterpret_cast<const SDL_Vertex*>(m_vertices.data() + m_batchVertex),
                       static_cast<int>(m_vertices.size() - m_batchVertex), m_indices.data() + m_batchIndex,
                       static_cast<int>(m_indices.size() - m_batchIndex));
    ++m_drawCalls;
    // Only the start moves on; the vertices stay for the next frame's Repeat.
    m_batchVertex = m_vertices.size();
    m_batchIndex = m_indices.size();
}
