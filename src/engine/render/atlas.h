#pragma once

#include "engine/render/texel_math.h"
#include "engine/render/texture.h"

#include <array>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// The pictures now in video memory. Sprites, figure pieces and glyphs are packed onto one shared
// page as they are first drawn, so a screen is one draw call however it mixes them, and art that
// is not shown costs no memory. The page fills by halves: once one is full, the other is cleared
// between two frames and refills with what is still in use. Scenery and other large pictures get
// a page each, released once they are out of sight.
class Atlas {
public:
    enum class Tone { Plain, Grey, White };
    // Each level halves a picture, so that it stays smooth when drawn small.
    static constexpr int LEVELS = TexelMath::LEVELS;

    // In fractions of the page, from its top left.
    struct Region {
        SDL_Texture* page;
        float x, y, width, height;
        bool shared;  // on the shared page, which is never released
    };

    explicit Atlas(SDL_Renderer* renderer);
    ~Atlas();

    // Good until the end of the frame.
    Region Locate(const Texture& texture, int level, Tone tone);
    void EndFrame();

    SDL_Renderer* renderer() const { return m_renderer; }
    // Changes whenever the shared page is cleared, and so a region found on it before may be stale. A page of its own
    // may go unannounced: only what lies on the shared page is ever drawn again as it was.
    uint32_t layout() const { return m_layout; }

private:
    struct Page;
    struct Packer;

    // Where a form of a picture was last found, good while the shared page has not been cleared since and the page
    // at that index is still the one it was found on.
    struct Found {
        uint64_t serial = 0;
        uint32_t layout = 0;
        int form = 0;
        size_t page = 0;
        uint32_t pageId = 0;
        Region region{};
    };

    // A picture's full form with its colour premultiplied, as the smaller forms are made of it.
    struct Decoded {
        uint64_t serial;
        Pixels pixels;
        int64_t lastUsed;
    };

    // A buffer for a picture's texels, unset, and one given back when done with.
    struct Spare {
        Texels texels;
        int64_t lastUsed;
    };

    const Pixels& FullForm(const Texture& texture);
    Pixels Blank(int width, int height);
    void Recycle(Pixels&& pixels);
    template <class Convert>
    Page& UploadBordered(const Pixels& pixels, Texture::Place& place, Convert convert);
    // Down to the budget and its time, and the picture of that serial too.
    void ForgetDecoded(uint64_t serial = 0);
    // The picture's form at that level, with its border.
    Pixels LoadBordered(const Texture& texture, int level);
    static bool IsAlone(int width, int height);
    static bool IsAlone(const Pixels& pixels);
    Page& Upload(const Pixels& pixels, Texture::Place& place);
    Page& UploadAlone(const Pixels& pixels, Texture::Place& place);
    Page& UploadInBands(const Texture& texture, int level, Tone tone, Texture::Place& place);
    void ClearSharedPage();
    // Out of sight for long, or while all pages with `coming` texels more would pass the budget, any not drawn in
    // this frame (with some coming, in this frame or the one before).
    void ReleaseUnused(int64_t coming = 0);
    void StartPacking();
    Page& AddPage(int width, int height);
    Page* FindPage(uint32_t id);
    Region RegionOf(const Page& page, const Texture::Place& place, const Texture& texture, int level) const;
    void Relaid();

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
    std::unique_ptr<Packer> m_packer;
    std::vector<Decoded> m_decoded;
    std::vector<Spare> m_spares;
    int64_t m_decodedTexels = 0;
    uint32_t m_sharedId = 0;
    // The ids under which pictures are placed on the upper and the lower half of the shared page, and the half now
    // filling.
    std::array<uint32_t, 2> m_halves{};
    int m_half = 0;
    bool m_overflowed = false;
    int64_t m_frame = 0;
    int64_t m_freshUntil = 0;
    int64_t m_nextRefill = 0;
    uint32_t m_layout = 1;
    std::vector<Found> m_found;
};
