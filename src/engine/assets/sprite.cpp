#include "engine/assets/sprite.h"

#include <lz4.h>

#include <map>

#include "engine/assets/data_check.h"
#include "engine/assets/data_files.h"
#include "engine/base/strings.h"
#include "engine/render/texel_math.h"

namespace {

constexpr const char* INDEX_FILE = "atlas/index.txt";

// Level 0 is the picture itself; each level above halves it once more. Its file holds it in bands, which `unpack` is
// given in turn with their first row and number of rows; it tells whether the band held just so many rows.
template <class Each>
void ForEachBand(const std::string& file, int width, int height, int level, Each unpack) {
    const std::string name = level == 0 ? file : TexelMath::LevelFile(file, level);
    const std::string packed = DataFiles::Read("atlas/" + name);
    width = TexelMath::SideAt(width, level);
    height = TexelMath::SideAt(height, level);
    const int rowsPerBand = TexelMath::RowsPerBand(width);
    const auto damaged = [&] { return DataError(fmt::format("atlas/{}: the picture is damaged", name)); };
    size_t at = 0;
    for (int first = 0; first < height; first += rowsPerBand) {
        // Fewer than four bytes left: the band's length would be read past the file's end.
        if (packed.size() - at < 4) throw damaged();
        uint32_t length = 0;
        for (int byte = 0; byte < 4; ++byte) length |= uint32_t{static_cast<unsigned char>(packed[at++])} << (8 * byte);
        // A band longer than what is left would carry the reading past the file's end.
        if (length > packed.size() - at) throw damaged();
        const int rows = std::min(rowsPerBand, height - first);
        // A band that does not unpack to its rows would leave them unfilled, showing whatever the memory held.
        if (!unpack(first, rows, std::string_view(packed).substr(at, length))) throw damaged();
        at += length;
    }
    // Bytes left over mean the file was baked at another size than the index gives, so its rows would be shown out
    // of place.
    if (at != packed.size()) throw damaged();
}

// Exactly `size` bytes.
bool Unpack(std::string_view packed, void* texels, int size) {
    return LZ4_decompress_safe(packed.data(), static_cast<char*>(texels), static_cast<int>(packed.size()), size) ==
           size;
}

void LoadPixels(const std::string& file, int width, int height, int level, Pixels& pixels) {
    pixels.width = TexelMath::SideAt(width, level);
    pixels.height = TexelMath::SideAt(height, level);
    pixels.argb.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    ForEachBand(file, width, height, level, [&](int first, int rows, std::string_view packed) {
        return Unpack(packed, pixels.argb.data() + static_cast<size_t>(first) * pixels.width,
                      rows * pixels.width * static_cast<int>(sizeof(uint32_t)));
    });
}

void LoadBands(const std::string& file, int width, int height, int level, Pixels& band, const Texture::BandSink& each) {
    band.width = TexelMath::SideAt(width, level);
    ForEachBand(file, width, height, level, [&](int first, int rows, std::string_view packed) {
        band.height = rows;
        band.argb.resize(static_cast<size_t>(rows) * static_cast<size_t>(band.width));
        if (!Unpack(packed, band.argb.data(), rows * band.width * static_cast<int>(sizeof(uint32_t)))) return false;
        each(band, first);
        return true;
    });
}

// One line of the index, which tools/bake describes.
class IndexLine {
public:
    explicit IndexLine(std::string_view text) : m_text(text), m_rest(text) {}

    template <typename T>
    T Next() {
        const size_t end = std::min(m_rest.find(' '), m_rest.size());
        T value{};
        // A field missing or unread would come out as 0: a sprite of no size or file, drawn wrong or not at all.
        if (end == 0 || !ParseText(m_rest.substr(0, end), value)) Fail();
        m_rest.remove_prefix(std::min(end + 1, m_rest.size()));
        return value;
    }

    void ReadPicture(Sprite& sprite) {
        const auto file = Next<std::string>();
        const int width = Next<int>(), height = Next<int>();
        sprite.size = {Next<float>(), Next<float>()};
        sprite.pivot = {Next<float>(), Next<float>()};
        sprite.slice = {Next<float>(), Next<float>(), Next<float>(), Next<float>()};
        sprite.texture = Texture(
            width, height, [=](Pixels& into, int level) { LoadPixels(file, width, height, level, into); },
            [=](int level, Pixels& band, const Texture::BandSink& each) {
                LoadBands(file, width, height, level, band, each);
            });
    }

    std::string rest() const { return std::string(m_rest); }
    [[noreturn]] void Fail() const { throw DataError(fmt::format("{}: \"{}\" is damaged", INDEX_FILE, m_text)); }

private:
    std::string_view m_text;
    std::string_view m_rest;
};

struct Art {
    Sprite sprite;
    Figure figure;
};
using Catalogue = std::map<std::string, Art, std::less<>>;

Catalogue ReadIndex() {
    Catalogue catalogue;
    Art* art = nullptr;
    const std::string index = DataFiles::Read(INDEX_FILE);
    for (const std::string_view text : SplitWords(index, "\n")) {
        IndexLine line(text);
        const auto kind = line.Next<std::string>();
        if (kind == "sprite") {
            art = &catalogue[line.rest()];
            art->sprite.name = line.rest();
        } else if (art && kind == "picture") {
            line.ReadPicture(art->sprite);
        } else if (art && kind == "piece") {
            Figure::Piece& piece = art->figure.pieces.emplace_back();
            piece.id = line.Next<std::string>();
            piece.parent = line.Next<std::string>();
            piece.joint = {line.Next<float>(), line.Next<float>()};
            line.ReadPicture(piece.sprite);
        } else {
            // A line of no known kind, or one before the first sprite, belongs to no sprite: dropped, the sprite it
            // meant would draw without that picture or piece.
            line.Fail();
        }
    }
    return catalogue;
}

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue = ReadIndex();
    return catalogue;
}

const Art* FindArt(std::string_view name) {
    const auto found = TheCatalogue().find(name);
    return found == TheCatalogue().end() ? nullptr : &found->second;
}

const DataCheck::Resolver names{AssetKind::Sprite, [](const std::string& name) { return FindArt(name) != nullptr; }};

}  // namespace

Rect Sprite::bounds() const {
    return {-pivot * size, (Vec2(1) - pivot) * size};
}

const Sprite* Sprites::Find(std::string_view name) {
    const Art* art = FindArt(name);
    return art ? &art->sprite : nullptr;
}

const Figure* Sprites::FindFigure(std::string_view name) {
    const Art* art = FindArt(name);
    return art && !art->figure.pieces.empty() ? &art->figure : nullptr;
}

std::vector<const Sprite*> Sprites::All() {
    std::vector<const Sprite*> all;
    for (const auto& [name, art] : TheCatalogue()) all.push_back(&art.sprite);
    return all;
}
