#include "engine/assets/sprite.h"

#include <lz4.h>

#include <map>

#include "engine/assets/data_check.h"
#include "engine/assets/data_files.h"
#include "engine/base/strings.h"
#include "engine/render/texel_math.h"

namespace {

constexpr const char* INDEX_FILE = "atlas/index.txt";

// Level 0 is the picture itself; each level above halves it once more.
void LoadPixels(const std::string& file, int width, int height, int level, Pixels& pixels) {
    const std::string name = level == 0 ? file : TexelMath::LevelFile(file, level);
    const std::string packed = DataFiles::Read("atlas/" + name);
    width = TexelMath::SideAt(width, level);
    height = TexelMath::SideAt(height, level);
    pixels.width = width;
    pixels.height = height;
    pixels.argb.resize(static_cast<size_t>(width * height));
    const int size = width * height * static_cast<int>(sizeof(uint32_t));
    auto* texels = reinterpret_cast<char*>(pixels.argb.data());
    if (LZ4_decompress_safe(packed.data(), texels, static_cast<int>(packed.size()), size) != size) {
        throw DataError(fmt::format("atlas/{}: the picture is damaged", name));
    }
}

// One line of the index, which tools/bake describes.
class IndexLine {
public:
    explicit IndexLine(std::string_view text) : m_text(text), m_rest(text) {}

    template <typename T>
    T Next() {
        const size_t end = std::min(m_rest.find(' '), m_rest.size());
        T value{};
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
        sprite.texture =
            Texture(width, height, [=](Pixels& into, int level) { LoadPixels(file, width, height, level, into); });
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
