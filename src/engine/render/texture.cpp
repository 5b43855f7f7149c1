/*
 * Makes pictures that hold a function to fetch their pixels. Plain pixels and plain loaders are
 * wrapped in the form that takes a level, which they ignore.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <utility>

namespace {

// Raised before it is read, so 0 is left to default-made textures; atomic, so that threads making
// pictures never share a serial.
std::atomic<uint64_t> lastSerial{0};

}  // namespace

Texture::Texture(Pixels pixels) : m_width(pixels.width), m_height(pixels.height), m_serial(++lastSerial) {
    m_load = [kept = std::move(pixels)](Pixels& into, int) { into = kept; };
}

Texture::Texture(int width, int height, std::function<Pixels()> load)
    : m_width(width), m_height(height), m_serial(++lastSerial) {
    m_load = [load = std::move(load)](Pixels& into, int) { into = load(); };
}

Texture::Texture(int width, int height, std::function<void(Pixels&, int)> fill)
    : m_width(width), m_height(height), m_serial(++lastSerial), m_load(std::move(fill)), m_hasLevels(true) {}

Texture::Texture(int width, int height, std::function<void(Pixels&, int)> fill,
                 std::function<void(int, Pixels&, const BandSink&)> bands)
    : Texture(width, height, std::move(fill)) {
    m_bands = std::move(bands);
}

const Texture& Texture::White() {
    static const Texture white(Pixels{1, 1, {0xffffffff}});
    return white;
}
