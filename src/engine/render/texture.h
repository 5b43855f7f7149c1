#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// A bitmap in main memory: 0xAARRGGBB with straight alpha, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// A picture that a DrawList can draw: a sprite, a piece of a figure, a glyph. It costs nothing
// until first drawn, when the Atlas finds it a place, so it can be made without a display.
class Texture {
public:
    Texture() = default;
    explicit Texture(Pixels pixels);
    // `load` runs whenever the Atlas needs the pixels, which are not kept in between.
    Texture(int width, int height, std::function<Pixels()> load);

    // One white texel, for flat colour.
    static const Texture& White();

    Pixels Load() const { return m_load(); }
    // Tells pictures apart: copies share it, as they share their pixels.
    uint64_t serial() const { return m_serial; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    friend class Atlas;

    static constexpr int FORMS = 9;

    // Where one form (a size and a tone) of the picture lies; stale once that page is recycled.
    struct Place {
        uint32_t pageId = 0;
        uint16_t x = 0, y = 0;
    };

    int m_width = 0;
    int m_height = 0;
    uint64_t m_serial = 0;
    std::function<Pixels()> m_load;
    mutable std::array<Place, FORMS> m_places{};
};
