#include "engine/render/atlas.h"

#include <SDL.h>
#include <malloc.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int SHARED_WIDTH = 4096;
constexpr int SHARED_HEIGHT = 2048;
constexpr int LARGEST_SHARED_AREA = 130'000;
// Large pictures out of sight are kept this long, unless all pages together pass the budget.
constexpr int IDLE_FRAMES = 1200;
constexpr int64_t TEXEL_BUDGET = 12'000'000;
// A shared page that is full again while still fresh is too small for the scene, and is then left alone for a while.
constexpr int FRESH_FRAMES = 5;
constexpr int CROWDED_FRAMES = 120;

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

void Premultiply(Pixels& pixels) {
    // Divides two products at once by 255, rounding down.
    constexpr uint32_t mask = 0x00ff00ff;
    const auto scaled = [](uint32_t pair) { return (pair + 0x00010001 + (pair >> 8 & mask)) >> 8 & mask; };
    for (uint32_t& texel : pixels.argb) {
        const uint32_t alpha = texel >> 24;
        texel = alpha << 24 | scaled((texel & mask) * alpha) | scaled((texel >> 8 & 0xff) * alpha) << 8;
    }
}

Pixels Halve(const Pixels& full) {
    Pixels half{(full.width + 1) / 2, (full.height + 1) / 2, {}};
    half.argb.resize(static_cast<size_t>(half.width * half.height));

    // Two channels at a time, each with eight spare bits for the sum.
    constexpr uint32_t mask = 0x00ff00ff, rounding = 0x00020002;
    uint32_t* out = half.argb.data();
    for (int y = 0; y < full.height; y += 2) {
        const uint32_t* upper = full.argb.data() + y * full.width;
        const uint32_t* lower = y + 1 < full.height ? upper + full.width : upper;
        for (int x = 0; x < full.width; x += 2) {
            const int right = x + 1 < full.width ? x + 1 : x;
            uint32_t even = rounding, odd = rounding;
            for (const uint32_t texel : {upper[x], upper[right], lower[x], lower[right]}) {
                even += texel & mask;
                odd += texel >> 8 & mask;
            }
            *out++ = (even >> 2 & mask) | (odd >> 2 & mask) << 8;
        }
    }
    return half;
}

// The palette's grey is cool and never reaches black.
uint32_t Greyed(uint32_t luma, uint32_t alpha) {
    const auto channel = [&](uint32_t darkest, uint32_t lightest) {
        return (darkest * alpha + (lightest - darkest) * luma) / 255;
    };
    return channel(0x1c, 0xe6) << 16 | channel(0x18, 0xe8) << 8 | channel(0x30, 0xf6);
}

void Recolour(Pixels& pixels, Atlas::Tone tone) {
    for (uint32_t& texel : pixels.argb) {
        const uint32_t alpha = texel >> 24;
        const uint32_t luma = ((texel >> 16 & 0xff) * 77 + (texel >> 8 & 0xff) * 150 + (texel & 0xff) * 29) >> 8;
        texel = alpha << 24 | (tone == Atlas::Tone::Grey ? Greyed(luma, alpha) : alpha * 0x010101);
    }
}

// Repeats the edge all round, so that filtering never reads a neighbour on the page.
Pixels WithBorder(const Pixels& pixels) {
    Pixels bordered{pixels.width + 2, pixels.height + 2, {}};
    bordered.argb.reserve(static_cast<size_t>(bordered.width * bordered.height));
    for (int y = -1; y <= pixels.height; ++y) {
        const uint32_t* row = pixels.argb.data() + std::clamp(y, 0, pixels.height - 1) * pixels.width;
        bordered.argb.push_back(row[0]);
        bordered.argb.insert(bordered.argb.end(), row, row + pixels.width);
        bordered.argb.push_back(row[pixels.width - 1]);
    }
    return bordered;
}

}  // namespace

struct Atlas::Page {
    uint32_t id;
    int width, height;
    int64_t lastUsed;
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture;
    bool overflow = false;  // holds a small picture for which the shared page had no room
};

struct Atlas::Packer {
    stbrp_context context{};
    std::array<stbrp_node, SHARED_WIDTH> nodes{};
};

Atlas::Atlas(SDL_Renderer* renderer) : m_renderer(renderer), m_packer(std::make_unique<Packer>()) {
    KeepLargeBlocksOffTheHeap();
}

Atlas::~Atlas() = default;

Atlas::Region Atlas::Locate(const Texture& texture, int level, Tone tone) {
    Texture::Place& place = texture.m_places[static_cast<size_t>(static_cast<int>(tone) * LEVELS + level)];
    Page* page = FindPage(place.pageId);
    if (!page) {
        Pixels pixels = texture.Load();
        Premultiply(pixels);
        for (int i = 0; i < level; ++i) pixels = Halve(pixels);
        if (tone != Tone::Plain) Recolour(pixels, tone);
        page = &Upload(WithBorder(pixels), place);
    }
    page->lastUsed = m_frame;

    const float width = static_cast<float>(page->width);
    const float height = static_cast<float>(page->height);
    const float shrink = static_cast<float>(1 << level);
    return {page->texture.get(), static_cast<float>(place.x + 1) / width, static_cast<float>(place.y + 1) / height,
            static_cast<float>(texture.width()) / shrink / width,
            static_cast<float>(texture.height()) / shrink / height};
}

void Atlas::EndFrame() {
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

void Atlas::ClearSharedPage() {
    // Under a new id the page holds nothing that any texture remembers.
    FindPage(m_sharedId)->id = ++lastPageId;
    StartPacking(lastPageId);
    std::erase_if(m_pages, [](const Page& page) { return page.overflow; });
    m_freshUntil = m_frame + FRESH_FRAMES;
}

void Atlas::ReleaseUnused() {
    int64_t texels = 0;
    for (const Page& page : m_pages) texels += page.width * page.height;

    const auto lastUsed = [this](const Page& page) { return page.id == m_sharedId ? m_frame : page.lastUsed; };
    const bool withinBudget = texels <= TEXEL_BUDGET;
    const size_t pageCount = m_pages.size();
    while (!m_pages.empty()) {
        const auto oldest = std::ranges::min_element(m_pages, {}, lastUsed);
        if (m_frame - lastUsed(*oldest) <= (texels > TEXEL_BUDGET ? 0 : IDLE_FRAMES)) break;
        texels -= oldest->width * oldest->height;
        m_pages.erase(oldest);
    }
    // Not over the budget, which is when a screen is opening and has no time to spare.
    if (withinBudget && m_pages.size() < pageCount) ReturnFreedMemory();
}

void Atlas::StartPacking(uint32_t pageId) {
    m_sharedId = pageId;
    stbrp_init_target(&m_packer->context, SHARED_WIDTH, SHARED_HEIGHT, m_packer->nodes.data(), SHARED_WIDTH);
}

Atlas::Page& Atlas::Upload(const Pixels& pixels, Texture::Place& place) {
    if (m_sharedId == 0) StartPacking(AddPage(SHARED_WIDTH, SHARED_HEIGHT).id);

    stbrp_rect spot{0, pixels.width, pixels.height, 0, 0, 0};
    const bool small = pixels.width * pixels.height <= LARGEST_SHARED_AREA && pixels.height <= SHARED_HEIGHT;
    Page* page = FindPage(m_sharedId);
    if (!small || !stbrp_pack_rects(&m_packer->context, &spot, 1)) {
        spot.x = spot.y = 0;
        page = &AddPage(pixels.width, pixels.height);
        page->overflow = small;
        m_overflowed |= small;
    }

    const SDL_Rect area{spot.x, spot.y, pixels.width, pixels.height};
    SDL_UpdateTexture(page->texture.get(), &area, pixels.argb.data(), pixels.width * 4);
    place = {page->id, static_cast<uint16_t>(spot.x), static_cast<uint16_t>(spot.y)};
    return *page;
}

Atlas::Page& Atlas::AddPage(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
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
    for (Page& page : m_pages)
        if (page.id == id) return &page;
    return nullptr;
}
