#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/named_enum.h"

NAMED_ENUM(FontWeight, ExtraBold, Bold);

// How much of each pixel a glyph covers, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // From the pen to the first column.
    int top = 0;   // From the baseline up to the first row.
    std::vector<uint8_t> coverage;
};

// One typeface. Its measures are in ems and unhinted, so a text breaks alike at every size and without a display.
class Font {
public:
    static constexpr float CAP_HEIGHT = 0.73f;

    static Font& Of(FontWeight weight);

    // `name` is a data file.
    explicit Font(std::string name);
    ~Font();

    float Advance(char32_t character);
    float Kerning(char32_t left, char32_t right);
    GlyphBitmap Rasterize(char32_t character, int pixelsPerEm);

private:
    struct Faces;

    char32_t Provided(char32_t character);

    std::unique_ptr<Faces> m_faces;
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<uint64_t, float> m_kernings;
};
