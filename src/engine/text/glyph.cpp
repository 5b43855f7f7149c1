#include "engine/text/glyph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::array SIZES{14, 17, 20, 24, 29, 35, 42, 50, 60, 72, 86, 104, 128, 160};

// A little more detail than the screen shows makes up for sampling between pixels.
constexpr float OVERSAMPLING = 1.15f;

int SizeFor(float pixelsPerEm) {
    const auto found = std::ranges::find_if(SIZES, [&](int size) { return size >= pixelsPerEm * OVERSAMPLING; });
    return found == SIZES.end() ? SIZES.back() : *found;
}

bool IsDeepInside(const GlyphBitmap& face, int x, int y) {
    const auto solid = [&](int column, int row) { return face.coverage[row * face.width + column] == 255; };
    return x > 0 && y > 0 && x + 1 < face.width && y + 1 < face.height && solid(x, y) && solid(x - 1, y) &&
           solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1);
}

// Stamps a soft upright capsule on every inked pixel; how much of the pixel is covered tells where the contour runs.
GlyphBitmap Grow(const GlyphBitmap& face, float radius, float drop) {
    const int margin = static_cast<int>(std::ceil(radius)) + 1;
    const int below = static_cast<int>(std::ceil(drop));
    const int stampWidth = 2 * margin + 1, stampHeight = stampWidth + below;

    std::vector<float> distances;
    for (int y = 0; y < stampHeight; ++y) {
        const auto down = static_cast<float>(y - margin);
        for (int x = 0; x < stampWidth; ++x) {
            distances.push_back(std::hypot(static_cast<float>(x - margin), down - std::clamp(down, 0.f, drop)));
        }
    }
    // The columns of each row that the farthest reach covers at all, as the capsule is convex.
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(stampHeight));
    for (int y = 0; y < stampHeight; ++y) {
        const float* row = distances.data() + static_cast<ptrdiff_t>(y) * stampWidth;
        int first = 0, last = stampWidth;
        while (first < last && row[first] >= radius + 1) ++first;
        while (last > first && row[last - 1] >= radius + 1) --last;
        spans[static_cast<size_t>(y)] = {first, last};
    }

    GlyphBitmap ink{
        face.width + 2 * margin, face.height + 2 * margin + below, face.left - margin, face.top + margin, {}};
    ink.coverage.resize(ink.width * ink.height);
    for (int i = 0; i < std::ssize(face.coverage); ++i) {
        if (face.coverage[i] == 0) continue;
        const int left = i % face.width, top = i / face.width;
        // Its neighbours' stamps cover all that this one would.
        if (IsDeepInside(face, left, top)) {
            ink.coverage[(top + margin) * ink.width + left + margin] = 255;
            continue;
        }
        const float reach = radius + face.coverage[i] / 255.f;
        for (int y = 0; y < stampHeight; ++y) {
            uint8_t* row = &ink.coverage[(top + y) * ink.width + left];
            const float* distance = distances.data() + static_cast<ptrdiff_t>(y) * stampWidth;
            const auto [first, last] = spans[static_cast<size_t>(y)];
            for (int x = first; x < last; ++x) {
                const int cover = std::clamp(static_cast<int>((reach - distance[x]) * 255), 0, 255);
                row[x] = std::max(row[x], static_cast<uint8_t>(cover));
            }
        }
    }
    return ink;
}

// A clear pixel all round lets the edges fade instead of being cut by the quad.
Pixels PixelsOf(const GlyphBitmap& bitmap) {
    constexpr uint32_t CLEAR_WHITE = 0x00ffffff;
    Pixels pixels{bitmap.width + 2, bitmap.height + 2, {}};
    pixels.argb.assign(pixels.width * pixels.height, CLEAR_WHITE);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            pixels.argb[(y + 1) * pixels.width + x + 1] |= uint32_t{bitmap.coverage[y * bitmap.width + x]} << 24;
        }
    }
    return pixels;
}

Glyph MakeGlyph(const GlyphBitmap& bitmap, int size) {
    if (bitmap.coverage.empty()) return {};

    const Texture texture(bitmap.width + 2, bitmap.height + 2, [bitmap] { return PixelsOf(bitmap); });
    const Vec2 min(bitmap.left - 1, bitmap.top - bitmap.height - 1);
    const Vec2 max = min + Vec2(texture.width(), texture.height());
    return {texture, {min / static_cast<float>(size), max / static_cast<float>(size)}};
}

}  // namespace

const Glyph& Glyph::Of(FontWeight weight, char32_t character, Layer layer, float pixelsPerEm) {
    static std::unordered_map<uint64_t, Glyph> glyphs;

    const int size = SizeFor(pixelsPerEm);
    const uint64_t key =
        uint64_t{character} << 32 | size << 2 | static_cast<int>(weight) << 1 | static_cast<int>(layer);
    const auto [entry, added] = glyphs.try_emplace(key);
    if (added) {
        GlyphBitmap bitmap = Font::Of(weight).Rasterize(character, size);
        if (layer == Layer::Ink && !bitmap.coverage.empty()) bitmap = Grow(bitmap, EDGE * size, DROP * size);
        entry->second = MakeGlyph(bitmap, size);
    }
    return entry->second;
}
