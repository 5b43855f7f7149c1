#include "engine/text/glyph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/texel_math.h"

namespace {

constexpr std::array SIZES{14, 17, 20, 24, 29, 35, 42, 50, 60, 72, 86, 104, 128, 160};

// A little more detail than the screen shows makes up for sampling between pixels.
constexpr float OVERSAMPLING = 1.15f;

bool IsDeepInside(const GlyphBitmap& face, int x, int y) {
    const auto solid = [&](int column, int row) { return face.coverage[row * face.width + column] == 255; };
    return x > 0 && y > 0 && x + 1 < face.width && y + 1 < face.height && solid(x, y) && solid(x - 1, y) &&
           solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1);
}

// Sixteen at a time, which the compiler makes a few vector instructions of.
constexpr int CHUNK = 16;

void RaiseTo(uint8_t* __restrict to, const uint8_t* __restrict cover) {
    for (int k = 0; k < CHUNK; ++k) to[k] = std::max(to[k], cover[k]);
}

// Stamps a soft upright capsule on every inked pixel; how much of the pixel is covered tells where the contour runs.
GlyphBitmap Grow(const GlyphBitmap& face, float radius, float drop) {
    const int margin = static_cast<int>(std::ceil(radius)) + 1;
    const int below = static_cast<int>(std::ceil(drop));
    const int stampWidth = 2 * margin + 1, stampHeight = stampWidth + below;
    // Rows of the stamp run on to whole chunks, with distances that it never reaches.
    const int rowWidth = (stampWidth + CHUNK - 1) / CHUNK * CHUNK;
    constexpr float OUT_OF_REACH = 1e6f;

    std::vector<float> distances(static_cast<size_t>(rowWidth) * stampHeight, OUT_OF_REACH);
    for (int y = 0; y < stampHeight; ++y) {
        const auto down = static_cast<float>(y - margin);
        for (int x = 0; x < stampWidth; ++x) {
            distances[static_cast<size_t>(y) * rowWidth + x] =
                std::hypot(static_cast<float>(x - margin), down - std::clamp(down, 0.f, drop));
        }
    }
    // How much a pixel of a given coverage covers of each place of its stamp. Working one out is a pass as long as
    // stamping it, so only the one for full coverage, which the solid pixels on the contour all share, is kept.
    const auto makeStamp = [&](uint8_t coverage, std::vector<uint8_t>& stamp) {
        const float reach = radius + coverage / 255.f;
        stamp.resize(distances.size());
        for (size_t i = 0; i < distances.size(); ++i) {
            // Clamped before it is truncated, which gives the same as after and never overflows.
            stamp[i] = static_cast<uint8_t>(static_cast<int>(std::clamp((reach - distances[i]) * 255, 0.f, 255.f)));
        }
    };
    std::vector<uint8_t> solidStamp, stamp;
    makeStamp(255, solidStamp);

    // Stamped with room on the right for the chunks' overrun, and cut to size at the end.
    const int inkWidth = face.width + 2 * margin, inkHeight = face.height + 2 * margin + below;
    const int roomyWidth = face.width + rowWidth;
    std::vector<uint8_t> roomy(static_cast<size_t>(roomyWidth) * inkHeight);
    for (int i = 0; i < std::ssize(face.coverage); ++i) {
        const uint8_t coverage = face.coverage[i];
        if (coverage == 0) continue;
        const int left = i % face.width, top = i / face.width;
        // Its neighbours' stamps cover all that this one would.
        if (IsDeepInside(face, left, top)) {
            roomy[static_cast<size_t>(top + margin) * roomyWidth + left + margin] = 255;
            continue;
        }
        if (coverage != 255) makeStamp(coverage, stamp);
        const uint8_t* cover = coverage == 255 ? solidStamp.data() : stamp.data();
        for (int y = 0; y < stampHeight; ++y) {
            uint8_t* row = &roomy[static_cast<size_t>(top + y) * roomyWidth + left];
            for (int x = 0; x < rowWidth; x += CHUNK)
                RaiseTo(row + x, cover + static_cast<ptrdiff_t>(y) * rowWidth + x);
        }
    }

    GlyphBitmap ink{inkWidth, inkHeight, face.left - margin, face.top + margin, {}};
    ink.coverage.resize(static_cast<size_t>(inkWidth) * inkHeight);
    for (int y = 0; y < inkHeight; ++y) {
        std::copy_n(roomy.begin() + static_cast<ptrdiff_t>(y) * roomyWidth, inkWidth,
                    ink.coverage.begin() + static_cast<ptrdiff_t>(y) * inkWidth);
    }
    return ink;
}

// White, its colour premultiplied as the atlas draws it, so that a texel is its coverage in every channel. A clear
// texel all round lets the edges fade instead of being cut by the quad.
void FillPixels(const GlyphBitmap& bitmap, Pixels& into, int level) {
    into.width = bitmap.width + 2;
    into.height = bitmap.height + 2;
    const auto line = static_cast<size_t>(into.width);
    into.argb.resize(line * static_cast<size_t>(into.height));
    uint32_t* out = into.argb.data();
    std::fill_n(out, line, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        uint32_t* row = out + (y + 1) * line;
        const uint8_t* coverage = bitmap.coverage.data() + static_cast<ptrdiff_t>(y) * bitmap.width;
        row[0] = 0;
        for (int x = 0; x < bitmap.width; ++x) row[x + 1] = coverage[x] * 0x01010101u;
        row[line - 1] = 0;
    }
    std::fill_n(out + line * (into.height - 1), line, 0);
    for (int i = 0; i < level; ++i) {
        Pixels half{TexelMath::Halved(into.width), TexelMath::Halved(into.height), {}};
        half.argb.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height));
        TexelMath::Halve(into.argb.data(), into.width, into.height, half.argb.data());
        into = std::move(half);
    }
}

Glyph MakeGlyph(const GlyphBitmap& bitmap, int size) {
    if (bitmap.coverage.empty()) return {};

    const Texture texture(bitmap.width + 2, bitmap.height + 2,
                          [bitmap](Pixels& into, int level) { FillPixels(bitmap, into, level); });
    const Vec2 min(bitmap.left - 1, bitmap.top - bitmap.height - 1);
    const Vec2 max = min + Vec2(texture.width(), texture.height());
    return {texture, {min / static_cast<float>(size), max / static_cast<float>(size)}};
}

}  // namespace

int Glyph::SizeFor(float pixelsPerEm) {
    const auto found = std::ranges::find_if(SIZES, [&](int size) { return size >= pixelsPerEm * OVERSAMPLING; });
    return found == SIZES.end() ? SIZES.back() : *found;
}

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
