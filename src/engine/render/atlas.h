#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// The pictures now in video memory. Sprites, figure pieces and glyphs are packed onto one shared
// page as they are first drawn, so a screen is one draw call however it mixes them, and art that
// is not shown costs no memory. A full page is cleared between two frames and refills with what is
// still in use. Scenery and other large pictures get a page each, released once they are out of sight.
class Atlas {
public:
    enum class Tone { Plain, Grey, White };
    // Each level halves a picture, so that it stays smooth when drawn small.
    static constexpr int LEVELS = 3;

    // In fractions of the page, from its top left.
    struct Region {
        SDL_Texture* page;
        float x, y, width, height;
    };

    explicit Atlas(SDL_Renderer* renderer);
    ~Atlas();

    // Good until the end of the frame.
    Region Locate(const Texture& texture, int level, Tone tone);
    void EndFrame();

    SDL_Renderer* renderer() const { return m_renderer; }

private:
    struct Page;
    struct Packer;

    Page& Upload(const Pixels& pixels, Texture::Place& place);
    void ClearSharedPage();
    void ReleaseUnused();
    void StartPacking(uint32_t pageId);
    Page& AddPage(int width, int height);
    Page* FindPage(uint32_t id);

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
    std::unique_ptr<Packer> m_packer;
    uint32_t m_sharedId = 0;
    bool m_overflowed = false;
    int64_t m_frame = 0;
    int64_t m_freshUntil = 0;
    int64_t m_nextRefill = 0;
};
