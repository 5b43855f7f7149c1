#include "engine/render/atlas.h"

#include <SDL.h>
#include <malloc.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/texel_math.h"

namespace {

constexpr int SHARED_WIDTH = 4096;
constexpr int SHARED_HEIGHT = 2048;
// The shared page fills one half at a time.
constexpr int HALF_HEIGHT = SHARED_HEIGHT / 2;
constexpr int LARGEST_SHARED_AREA = 130'000;
// Large pictures out of sight are kept this long, unless all pages together pass the budget.
constexpr int IDLE_FRAMES = 1200;
constexpr int64_t TEXEL_BUDGET = 12'000'000;
// A shared page that is full again while still fresh, within half a second of its clear, is too small for the scene,
// and is then left alone for a while: a screen that pops in wants more of its pictures for some frames yet.
constexpr int FRESH_FRAMES = 30;
constexpr int CROWDED_FRAMES = 120;
// A picture asked for small is kept decoded for a while: a panel that pops in wants each of its pictures at every
// size within a few frames, from the smallest up.
constexpr int DECODED_FRAMES = 15;
constexpr int64_t DECODED_TEXELS = 1'000'000;
constexpr uint64_t TONES = 3;
// A large picture's buffer is kept a moment for the next one: the system clears and maps every 4 KB of a fresh one as
// it is first written, which takes longer than decoding the picture into it.
constexpr size_t SPARE_SIZE = 32'768;
constexpr int SPARE_FRAMES = 15;
constexpr size_t SPARE_TEXELS = 4'000'000;
// Where pictures were found, by their serial and form: more than a busy frame draws.
constexpr size_t FOUND_SLOTS = 4096;

// Never reused, not even by a later Atlas: textures remember the pages they were on.
uint32_t lastPageId = 0;

// Left to itself, this allocator takes ever larger pictures from the heap, and keeps the holes that they leave. Every
// picture too large for the shared page, and the texture made of it, is kept off the heap: scenery changes with
// each field.
#ifdef __GLIBC__
void KeepLargeBlocksOffTheHeap() {
    mallopt(M_MMAP_THRESHOLD, LARGEST_SHARED_AREA * static_cast<int>(sizeof(uint32_t)));
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

void ReturnFreedMemory() {
    malloc_trim(0);
}
#else
void KeepLargeBlocksOffTheHeap() {}
void ReturnFreedMemory() {}
#endif

using TexelMath::Premultiplied;

void Premultiply(Pixels& pixels) {
    for (uint32_t& texel : pixels.argb) texel = Premultiplied(texel);
}

void Halve(const Pixels& full, Pixels& half) {
    TexelMath::Halve(full.argb.data(), full.width, full.height, half.argb.data());
}

// The palette's grey is cool and never reaches black.
uint32_t Greyed(uint32_t luma, uint32_t alpha) {
    const auto channel = [&](uint32_t darkest, uint32_t lightest) {
        return (darkest * alpha + (lightest - darkest) * luma) / 255;
    };
    return channel(0x1c, 0xe6) << 16 | channel(0x18, 0xe8) << 8 | channel(0x30, 0xf6);
}

uint32_t Recoloured(uint32_t texel, Atlas::Tone tone) {
    const uint32_t alpha = texel >> 24;
    const uint32_t luma = ((texel >> 16 & 0xff) * 77 + (texel >> 8 & 0xff) * 150 + (texel & 0xff) * 29) >> 8;
    return alpha << 24 | (tone == Atlas::Tone::Grey ? Greyed(luma, alpha) : alpha * 0x010101);
}

void Recolour(Pixels& pixels, Atlas::Tone tone) {
    for (uint32_t& texel : pixels.argb) texel = Recoloured(texel, tone);
}

// Fills the ring of texels round a picture that lies inside `bordered` with the picture's edge, so that filtering
// never reads a neighbour on the page.
void RepeatEdges(Pixels& bordered) {
    const int width = bordered.width - 2, height = bordered.height - 2;
    const auto line = static_cast<size_t>(bordered.width);
    uint32_t* out = bordered.argb.data();
    for (int y = 1; y <= height; ++y) {
        uint32_t* row = out + y * line;
        row[0] = row[1];
        row[width + 1] = row[width];
    }
    std::copy_n(out + line, line, out);
    std::copy_n(out + line * static_cast<size_t>(height), line, out + line * (height + 1));
}

// The picture with its edge repeated all round, each texel passed through `convert` on the way. `bordered` is two
// texels wider and higher than `pixels`.
template <class Convert>
void WithBorder(const Pixels& pixels, Pixels& bordered, Convert convert) {
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = pixels.argb.data() + y * pixels.width;
        uint32_t* line = bordered.argb.data() + (y + 1) * bordered.width;
        for (int x = 0; x < pixels.width; ++x) line[x + 1] = convert(row[x]);
    }
    RepeatEdges(bordered);
}

// An object rather than a function, so that copying with it is a plain copy.
constexpr auto Unchanged = [](uint32_t texel) { return texel; };

using TexelMath::SideAt;

}  // namespace

struct Atlas::Page {
    uint32_t id;
    int width, height;
    int64_t lastUsed;
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture;
    bool overflow = false;  // holds a small picture for which the shared page had no room
    int border = 1;         // texels repeated round each picture, so that filtering never reads a neighbour
};

struct Atlas::Packer {
    stbrp_context context{};
    std::array<stbrp_node, SHARED_WIDTH> nodes{};
};

Atlas::Atlas(SDL_Renderer* renderer)
    : m_renderer(renderer), m_packer(std::make_unique<Packer>()), m_found(FOUND_SLOTS) {
    KeepLargeBlocksOffTheHeap();
}

Atlas::~Atlas() = default;

Atlas::Region Atlas::Locate(const Texture& texture, int level, Tone tone) {
    // Most pictures are drawn where they were in the frame before.
    const int form = static_cast<int>(tone) * LEVELS + level;
    Found& found = m_found[(texture.serial() * TONES * LEVELS + static_cast<uint64_t>(form)) % FOUND_SLOTS];
    if (found.layout == m_layout && found.serial == texture.serial() && found.form == form &&
        found.page < m_pages.size() && m_pages[found.page].id == found.pageId) {
        m_pages[found.page].lastUsed = m_frame;
        return found.region;
    }

    Texture::Place& place = texture.m_places[static_cast<size_t>(form)];
    Page* page = FindPage(place.pageId);
    if (!page && texture.HasLevels()) {
        // Premultiplied in every size by its maker.
        const int width = SideAt(texture.width(), level);
        const int height = SideAt(texture.height(), level);
        const bool alone = IsAlone(width, height);
        if (alone && texture.HasBands()) {
            page = &UploadInBands(texture, level, tone, place);
        } else {
            Pixels pixels = alone ? Blank(width, height) : LoadBordered(texture, level);
            if (alone) texture.Load(pixels, level);
            // The border is recoloured with the edge that it repeats.
            if (tone != Tone::Plain) Recolour(pixels, tone);
            page = alone ? &UploadAlone(pixels, place) : &Upload(pixels, place);
            Recycle(std::move(pixels));
        }
    } else if (!page && level == 0 && std::ranges::count(m_decoded, texture.serial(), &Decoded::serial) == 0) {
        // Straight from its maker, in one pass.
        Pixels pixels = Blank(texture.width(), texture.height());
        texture.Load(pixels);
        const auto convert = [tone](uint32_t texel) {
            return tone == Tone::Plain ? Premultiplied(texel) : Recoloured(Premultiplied(texel), tone);
        };
        if (IsAlone(pixels)) {
            std::ranges::transform(pixels.argb, pixels.argb.begin(), convert);
            page = &UploadAlone(pixels, place);
        } else {
            page = &UploadBordered(pixels, place, convert);
        }
        Recycle(std::move(pixels));
    } else if (!page) {
        const Pixels& full = FullForm(texture);
        if (level == 0 && tone == Tone::Plain) {
            page = IsAlone(full) ? &UploadAlone(full, place) : &UploadBordered(full, place, Unchanged);
            // Grown in: nothing smaller is likely to be wanted soon.
            ForgetDecoded(texture.serial());
        } else {
            Pixels pixels = Blank(SideAt(full.width, std::min(level, 1)), SideAt(full.height, std::min(level, 1)));
            if (level > 0) {
                Halve(full, pixels);
            } else {
                std::ranges::copy(full.argb, pixels.argb.begin());
            }
            for (int i = 1; i < level; ++i) {
                Pixels half = Blank(TexelMath::Halved(pixels.width), TexelMath::Halved(pixels.height));
                Halve(pixels, half);
                Recycle(std::exchange(pixels, std::move(half)));
            }
            if (tone != Tone::Plain) Recolour(pixels, tone);
            page = IsAlone(pixels) ? &UploadAlone(pixels, place) : &UploadBordered(pixels, place, Unchanged);
            Recycle(std::move(pixels));
        }
    }
    page->lastUsed = m_frame;

    const Region region = RegionOf(*page, place, texture, level);
    found = {texture.serial(), m_layout, form, static_cast<size_t>(page - m_pages.data()), page->id, region};
    return region;
}

Atlas::Region Atlas::RegionOf(const Page& page, const Texture::Place& place, const Texture& texture, int level) const {
    const float width = static_cast<float>(page.width);
    const float height = static_cast<float>(page.height);
    const float shrink = static_cast<float>(1 << level);
    const auto inset = static_cast<float>(page.border);
    return {page.texture.get(),
            (place.x + inset) / width,
            (place.y + inset) / height,
            static_cast<float>(texture.width()) / shrink / width,
            static_cast<float>(texture.height()) / shrink / height,
            page.id == m_sharedId};
}

// Whatever was found before may have moved.
void Atlas::Relaid() {
    ++m_layout;
}

template <class Convert>
Atlas::Page& Atlas::UploadBordered(const Pixels& pixels, Texture::Place& place, Convert convert) {
    Pixels bordered = Blank(pixels.width + 2, pixels.height + 2);
    WithBorder(pixels, bordered, convert);
    Page& page = Upload(bordered, place);
    Recycle(std::move(bordered));
    return page;
}

// Into the top of a buffer with room for the border, each row then moved down into its place, the last row first so
// that none is written over before it has moved: one buffer less than bordering a copy.
Pixels Atlas::LoadBordered(const Texture& texture, int level) {
    const int width = SideAt(texture.width(), level), height = SideAt(texture.height(), level);
    Pixels bordered = Blank(width + 2, height + 2);
    const size_t size = bordered.argb.size();
    Pixels pixels{width, height, std::move(bordered.argb)};
    pixels.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    texture.Load(pixels, level);
    if (pixels.width != width || pixels.height != height || pixels.argb.capacity() < size) {
        // Its maker gave a buffer of its own.
        bordered = Blank(pixels.width + 2, pixels.height + 2);
        WithBorder(pixels, bordered, Unchanged);
        Recycle(std::move(pixels));
        return bordered;
    }

    const size_t line = static_cast<size_t>(bordered.width);
    bordered.argb = std::move(pixels.argb);
    bordered.argb.resize(size);
    uint32_t* out = bordered.argb.data();
    for (int y = height - 1; y >= 0; --y) {
        std::memmove(out + (y + 1) * line + 1, out + static_cast<size_t>(y) * width, width * sizeof(uint32_t));
    }
    RepeatEdges(bordered);
    return bordered;
}

Pixels Atlas::Blank(int width, int height) {
    Pixels pixels{width, height, {}};
    const auto size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (size >= SPARE_SIZE) {
        // The smallest that holds it.
        auto best = m_spares.end();
        for (auto spare = m_spares.begin(); spare != m_spares.end(); ++spare) {
            const size_t capacity = spare->texels.capacity();
            if (capacity >= size && (best == m_spares.end() || capacity < best->texels.capacity())) best = spare;
        }
        if (best != m_spares.end()) {
            pixels.argb = std::move(best->texels);
            m_spares.erase(best);
        }
    }
    pixels.argb.resize(size);
    return pixels;
}

void Atlas::Recycle(Pixels&& pixels) {
    if (pixels.argb.capacity() < SPARE_SIZE || pixels.argb.capacity() > SPARE_TEXELS) return;
    m_spares.push_back({std::move(pixels.argb), m_frame});
    size_t texels = 0;
    for (const Spare& spare : m_spares) texels += spare.texels.capacity();
    while (texels > SPARE_TEXELS) {
        texels -= m_spares.front().texels.capacity();
        m_spares.erase(m_spares.begin());
    }
}

const Pixels& Atlas::FullForm(const Texture& texture) {
    auto found = std::ranges::find(m_decoded, texture.serial(), &Decoded::serial);
    if (found == m_decoded.end()) {
        Pixels pixels = Blank(texture.width(), texture.height());
        texture.Load(pixels);
        Premultiply(pixels);
        // Within the budget even in a frame that asks for many pictures at once.
        const int64_t size = static_cast<int64_t>(pixels.width) * pixels.height;
        while (!m_decoded.empty() && m_decodedTexels + size > DECODED_TEXELS) {
            const auto oldest = std::ranges::min_element(m_decoded, {}, &Decoded::lastUsed);
            m_decodedTexels -= static_cast<int64_t>(oldest->pixels.width) * oldest->pixels.height;
            Recycle(std::move(oldest->pixels));
            m_decoded.erase(oldest);
        }
        m_decodedTexels += size;
        m_decoded.push_back({texture.serial(), std::move(pixels), m_frame});
        found = std::prev(m_decoded.end());
    }
    found->lastUsed = m_frame;
    return found->pixels;
}

// The oldest go first, down to the budget; none outlives its time.
void Atlas::ForgetDecoded(uint64_t serial) {
    std::ranges::sort(m_decoded, std::greater{}, &Decoded::lastUsed);
    int64_t texels = 0;
    auto kept = m_decoded.begin();
    for (auto decoded = m_decoded.begin(); decoded != m_decoded.end(); ++decoded) {
        const int64_t size = static_cast<int64_t>(decoded->pixels.width) * decoded->pixels.height;
        if (decoded->serial == serial || texels + size > DECODED_TEXELS ||
            m_frame - decoded->lastUsed > DECODED_FRAMES) {
            Recycle(std::move(decoded->pixels));
            continue;
        }
        texels += size;
        if (kept != decoded) *kept = std::move(*decoded);
        ++kept;
    }
    m_decoded.erase(kept, m_decoded.end());
    m_decodedTexels = texels;
}

void Atlas::EndFrame() {
    if (!m_decoded.empty()) ForgetDecoded();
    std::erase_if(m_spares, [this](const Spare& spare) { return m_frame - spare.lastUsed > SPARE_FRAMES; });
    if (std::exchange(m_overflowed, false) && m_frame >= m_nextRefill) {
        if (m_frame < m_freshUntil) {
            m_nextRefill = m_frame + CROWDED_FRAMES;
        } else {
            ClearSharedPage();
        }
    }
    ReleaseUnused();
    ++m_frame;
}

// Only the other half is cleared: what was placed since the last clear stays, and is all that it has to hold.
void Atlas::ClearSharedPage() {
    m_half ^= 1;
    StartPacking();
    std::erase_if(m_pages, [](const Page& page) { return page.overflow; });
    Relaid();
    m_freshUntil = m_frame + FRESH_FRAMES;
}

void Atlas::ReleaseUnused(int64_t coming) {
    int64_t texels = coming;
    for (const Page& page : m_pages) texels += page.width * page.height;

    const auto lastUsed = [this](const Page& page) { return page.id == m_sharedId ? m_frame : page.lastUsed; };
    const bool withinBudget = texels <= TEXEL_BUDGET;
    // Over the budget, at the end of a frame what it did not draw goes. In the middle of one, what the frame before
    // drew is kept: it is likely still to be drawn.
    const int64_t drawnLately = coming > 0 ? 1 : 0;
    const size_t pageCount = m_pages.size();
    while (!m_pages.empty()) {
        const auto oldest = std::ranges::min_element(m_pages, {}, lastUsed);
        if (m_frame - lastUsed(*oldest) <= (texels > TEXEL_BUDGET ? drawnLately : IDLE_FRAMES)) break;
        // What was found on the others stays good: the found pages are checked by their ids.
        texels -= oldest->width * oldest->height;
        m_pages.erase(oldest);
    }
    // Not over the budget, which is when a screen is opening and has no time to spare.
    if (withinBudget && m_pages.size() < pageCount) ReturnFreedMemory();
}

void Atlas::StartPacking() {
    // Under a new id the half holds nothing that any texture remembers.
    m_halves[static_cast<size_t>(m_half)] = ++lastPageId;
    Relaid();
    stbrp_init_target(&m_packer->context, SHARED_WIDTH, HALF_HEIGHT, m_packer->nodes.data(), SHARED_WIDTH);
}

Atlas::Page& Atlas::Upload(const Pixels& pixels, Texture::Place& place) {
    if (m_sharedId == 0) {
        m_sharedId = AddPage(SHARED_WIDTH, SHARED_HEIGHT).id;
        StartPacking();
    }

    stbrp_rect spot{0, pixels.width, pixels.height, 0, 0, 0};
    const bool small = pixels.width * pixels.height <= LARGEST_SHARED_AREA && pixels.height <= HALF_HEIGHT;
    Page* page = FindPage(m_sharedId);
    uint32_t pageId = m_halves[static_cast<size_t>(m_half)];
    if (small && stbrp_pack_rects(&m_packer->context, &spot, 1)) {
        spot.y += m_half * HALF_HEIGHT;
    } else {
        spot.x = spot.y = 0;
        page = &AddPage(pixels.width, pixels.height);
        page->overflow = small;
        m_overflowed |= small;
        pageId = page->id;
    }

    const SDL_Rect area{spot.x, spot.y, pixels.width, pixels.height};
    SDL_UpdateTexture(page->texture.get(), &area, pixels.argb.data(), pixels.width * 4);
    place = {pageId, static_cast<uint16_t>(spot.x), static_cast<uint16_t>(spot.y)};
    return *page;
}

// Too large for the shared page, with its border. A page of its own needs none: its edges repeat the picture.
bool Atlas::IsAlone(int width, int height) {
    return (width + 2) * (height + 2) > LARGEST_SHARED_AREA || height + 2 > HALF_HEIGHT;
}

bool Atlas::IsAlone(const Pixels& pixels) {
    return IsAlone(pixels.width, pixels.height);
}

Atlas::Page& Atlas::UploadAlone(const Pixels& pixels, Texture::Place& place) {
    Page& page = AddPage(pixels.width, pixels.height);
    page.border = 0;
    SDL_UpdateTexture(page.texture.get(), nullptr, pixels.argb.data(), pixels.width * 4);
    place = {page.id, 0, 0};
    return page;
}

// A band at a time through a buffer that stays in the cache: a buffer the size of a large picture may come fresh from
// the system, which clears and maps every 4 KB of it as it is first written.
Atlas::Page& Atlas::UploadInBands(const Texture& texture, int level, Tone tone, Texture::Place& place) {
    Page& page = AddPage(SideAt(texture.width(), level), SideAt(texture.height(), level));
    page.border = 0;
    Pixels band;
    try {
        texture.LoadBands(level, band, [&](Pixels& rows, int firstRow) {
            if (tone != Tone::Plain) Recolour(rows, tone);
            const SDL_Rect area{0, firstRow, rows.width, rows.height};
            SDL_UpdateTexture(page.texture.get(), &area, rows.argb.data(), rows.width * 4);
        });
    } catch (...) {
        // Nothing else has come since.
        m_pages.pop_back();
        throw;
    }
    place = {page.id, 0, 0};
    return page;
}

Atlas::Page& Atlas::AddPage(int width, int height) {
    // A screen that brings many large pictures at once would otherwise hold the old ones beside them until the frame
    // ends.
    ReleaseUnused(static_cast<int64_t>(width) * height);
    // This page comes after all the others and moves none of them.
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // Kept without its texture, the page's pictures would be drawn from nothing and go missing from every screen.
    if (!texture) throw std::runtime_error(std::string("Cannot make a texture: ") + SDL_GetError());

    // Premultiplied colour: a vertex of alpha 0 adds light, so one blend mode serves everything.
    SDL_SetTextureBlendMode(
        texture,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_pages.push_back({++lastPageId, width, height, m_frame, {texture, SDL_DestroyTexture}});
    return m_pages.back();
}

Atlas::Page* Atlas::FindPage(uint32_t id) {
    if (id != 0 && std::ranges::count(m_halves, id) > 0) id = m_sharedId;
    for (Page& page : m_pages)
        if (page.id == id) return &page;
    return nullptr;
}
