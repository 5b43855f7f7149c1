#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// Texel arithmetic shared by the game and the art baker, so that a picture halved ahead of time is exactly the one the
// game would make of it.
namespace TexelMath {

// The full size and two halvings, so that a picture stays smooth when drawn small.
constexpr int LEVELS = 3;

// Each channel times alpha over 255, rounded down, two channels at a time.
inline uint32_t Premultiplied(uint32_t texel) {
    constexpr uint32_t mask = 0x00ff00ff;
    const auto scaled = [](uint32_t pair) { return (pair + 0x00010001 + (pair >> 8 & mask)) >> 8 & mask; };
    const uint32_t alpha = texel >> 24;
    return alpha << 24 | scaled((texel & mask) * alpha) | scaled((texel >> 8 & 0xff) * alpha) << 8;
}

// The inverse, as near as 8 bits allow, for what wants straight alpha.
inline uint32_t Straight(uint32_t texel) {
    const uint32_t alpha = texel >> 24;
    if (alpha == 0) return 0;
    const auto channel = [&](int shift) {
        return std::min(((texel >> shift & 0xff) * 255 + alpha / 2) / alpha, 255u) << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

constexpr int Halved(int side) {
    return (side + 1) / 2;
}

// A side of the picture at a level: halved that many times.
constexpr int SideAt(int side, int level) {
    for (int i = 0; i < level; ++i) side = Halved(side);
    return side;
}

// Each texel of `half` (Halved(width) by Halved(height)) is the mean of four of `full`; an odd last row or column
// counts twice.
inline void Halve(const uint32_t* full, int width, int height, uint32_t* half) {
    // Two channels at a time, each with eight spare bits for the sum.
    constexpr uint32_t mask = 0x00ff00ff, rounding = 0x00020002;
    for (int y = 0; y < height; y += 2) {
        const uint32_t* upper = full + static_cast<ptrdiff_t>(y) * width;
        const uint32_t* lower = y + 1 < height ? upper + width : upper;
        for (int x = 0; x < width; x += 2) {
            const int right = x + 1 < width ? x + 1 : x;
            uint32_t even = rounding, odd = rounding;
            for (const uint32_t texel : {upper[x], upper[right], lower[x], lower[right]}) {
                even += texel & mask;
                odd += texel >> 8 & mask;
            }
            *half++ = (even >> 2 & mask) | (odd >> 2 & mask) << 8;
        }
    }
}

// A baked picture is kept in bands of whole rows, each packed by itself, so that a large one can be unpacked a band
// at a time into a small buffer that stays in the cache. A band has as many rows as fit in this many texels, and at
// least one; in the file, each is the length of its packing (four bytes, least significant first) and the packing.
constexpr int BAND_TEXELS = 65'536;

constexpr int RowsPerBand(int width) {
    return std::max(1, BAND_TEXELS / std::max(width, 1));
}

// A baked picture "<name>.argb" is its full size, premultiplied; "<name>.<level>.argb" is that many halvings of it.
inline std::string LevelFile(std::string_view file, int level) {
    std::string_view stem = file;
    if (stem.ends_with(".argb")) stem.remove_suffix(5);
    return std::string(stem) + "." + std::to_string(level) + ".argb";
}

}  // namespace TexelMath
