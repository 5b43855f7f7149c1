#include "engine/text/font.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/assets/data_files.h"
#include "engine/text/utf8.h"

namespace {

constexpr int MEASURING_SIZE = 1000;

// The smallest box around the inked pixels of a rendered line whose pen started at `penX` on `baseline`.
GlyphBitmap Crop(const SDL_Surface& surface, int penX, int baseline) {
    const auto alpha = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };

    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};

    GlyphBitmap bitmap{right - left + 1, bottom - top + 1, left - penX, baseline - top, {}};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) bitmap.coverage.push_back(alpha(x, y));
    }
    return bitmap;
}

}  // namespace

struct Font::Faces {
    TTF_Font* At(int size) {
        auto found = bySize.find(size);
        if (found != bySize.end()) return found->second.get();

        if (!TTF_WasInit()) TTF_Init();
        // Each size is a face of its own, which reads the file at every glyph: from memory, that costs no call to the
        // system.
        if (file.empty()) file = DataFiles::Read(name);
        TTF_Font* face = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size);
        // Kept as none, the face would be read through nothing at the first glyph drawn, and crash the game.
        if (!face) throw DataError(fmt::format("{}: {}", DataFiles::PathOf(name).string(), TTF_GetError()));
        TTF_SetFontHinting(face, TTF_HINTING_NONE);
        return bySize.emplace(size, Face(face, TTF_CloseFont)).first->second.get();
    }

    using Face = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;
    std::string name;
    // The whole file, which every face reads: it is set once, before the first face, and outlives them all.
    std::string file;
    std::map<int, Face> bySize;
};

Font& Font::Of(FontWeight weight) {
    static Font extraBold("fonts/Dosis-ExtraBold.otf");
    static Font bold("fonts/Dosis-Bold.otf");
    return weight == FontWeight::Bold ? bold : extraBold;
}

Font::Font(std::string name) : m_faces(std::make_unique<Faces>(Faces{std::move(name), {}, {}})) {}

Font::~Font() = default;

char32_t Font::Provided(char32_t character) {
    return TTF_GlyphIsProvided32(m_faces->At(MEASURING_SIZE), character) ? character : U'?';
}

float Font::Advance(char32_t character) {
    const auto [entry, added] = m_advances.try_emplace(character);
    if (added) {
        int advance = 0;
        TTF_GlyphMetrics32(m_faces->At(MEASURING_SIZE), Provided(character), nullptr, nullptr, nullptr, nullptr,
                           &advance);
        entry->second = static_cast<float>(advance) / MEASURING_SIZE;
    }
    return entry->second;
}

// The face keeps its pairs in a table that only shaping reads, so a pair is measured as a line. The blanks around it
// keep overhanging ink out of the width.
float Font::Kerning(char32_t left, char32_t right) {
    const auto [entry, added] = m_kernings.try_emplace(uint64_t{left} << 32 | right);
    if (added) {
        const auto width = [&](const std::string& text) {
            int pixels = 0;
            TTF_SizeUTF8(m_faces->At(MEASURING_SIZE), fmt::format("  {}  ", text).c_str(), &pixels, nullptr);
            return static_cast<float>(pixels) / MEASURING_SIZE;
        };
        const std::string first = Utf8::Encode(Provided(left)), second = Utf8::Encode(Provided(right));
        // Pairs that the face would join into one glyph are drawn apart.
        entry->second = left == U'f' ? 0 : width(first + second) - width(first) - width(second) + width("");
    }
    return entry->second;
}

GlyphBitmap Font::Rasterize(char32_t character, int pixelsPerEm) {
    TTF_Font* face = m_faces->At(pixelsPerEm);
    character = Provided(character);

    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face, character, &minX, nullptr, nullptr, &maxY, nullptr);
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!surface) return {};
    return Crop(*surface, std::max(0, -minX), std::max(TTF_FontAscent(face), maxY));
}
