#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Leaves what it makes unset: a picture's texels are all written right after, and clearing a large picture first
// would take as long as writing it.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    template <class U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
using Texels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

// A bitmap in main memory: 0xAARRGGBB with straight alpha, unless it comes from a Texture that HasLevels, whose
// colour is premultiplied; rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    Texels argb;
};

// A picture that a DrawList can draw: a sprite, a piece of a figure, a glyph. It costs nothing
// until first drawn, when the Atlas finds it a place, so it can be made without a display.
class Texture {
public:
    Texture() = default;
    explicit Texture(Pixels pixels);
    // `load` runs whenever the Atlas needs the pixels, which are not kept in between.
    Texture(int width, int height, std::function<Pixels()> load);
    // A picture with its smaller forms, written into pixels that may be reused: `fill` gives level 0 and each level
    // above that many halvings of it, all with colour premultiplied, as the Atlas draws them. It may resize the
    // buffer that it is given, or give one of its own.
    Texture(int width, int height, std::function<void(Pixels&, int level)> fill);
    // The same, which can also give a level a band of whole rows at a time: `bands` writes each into the pixels that
    // it is given, and calls `each` with them and the band's first row, from the top.
    using BandSink = std::function<void(Pixels& band, int firstRow)>;
    Texture(int width, int height, std::function<void(Pixels&, int level)> fill,
            std::function<void(int level, Pixels& band, const BandSink& each)> bands);

    // One white texel, for flat colour.
    static const Texture& White();

    Pixels Load() const {
        Pixels pixels;
        m_load(pixels, 0);
        return pixels;
    }
    // A level above 0 only when it HasLevels.
    void Load(Pixels& into, int level = 0) const { m_load(into, level); }
    bool HasLevels() const { return m_hasLevels; }
    bool HasBands() const { return static_cast<bool>(m_bands); }
    // Only when it HasBands.
    void LoadBands(int level, Pixels& band, const BandSink& each) const { m_bands(level, band, each); }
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
    std::function<void(Pixels&, int)> m_load;
    std::function<void(int, Pixels&, const BandSink&)> m_bands;
    bool m_hasLevels = false;
    mutable std::array<Place, FORMS> m_places{};
};
