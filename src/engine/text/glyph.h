#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

// The picture of one character, made near the size at which it is shown so that it stays crisp in any window.
struct Glyph {
    // The ink behind a letter is the letter grown by EDGE ems, and the same again DROP ems lower.
    static constexpr float EDGE = 0.1f;
    static constexpr float DROP = 0.06f;

    enum class Layer { Face, Ink };

    // Made on first use and kept for good.
    static const Glyph& Of(FontWeight weight, char32_t character, Layer layer, float pixelsPerEm);
    // The size, in pixels to the em, at which the glyph shown at `pixelsPerEm` is made; Of makes one glyph for each.
    static int SizeFor(float pixelsPerEm);

    Texture texture;
    Rect box;  // In ems, from the pen on the baseline.
};
