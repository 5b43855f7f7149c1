/*
 * Turns tagged text into a flat list of symbols, with pictures and links in side lists that the
 * symbols point into by index. The parser walks the text once: a tag changes the colour, size or
 * link that later symbols take, or adds a symbol itself, and what is no tag goes in as characters.
 * Sprite names pass through a table of short names first. A data check also looks for names in the
 * locale files that no sprite answers.
 */
#include "engine/text/rich_text.h"

#include <fmt/format.h>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/text/utf8.h"

namespace {

using Aliases = OrderedMap<std::string, SpriteName>;

constexpr float ICON_SCALE = 1.12f;
constexpr std::string_view DEFAULT_ANIMATION = "text/hourglass";

Aliases ReadAliases() {
    return DataNode::Load("config/text_sprites.json").As<Aliases>();
}

// The value of `name=value` or `name="value"` in the text of a tag.
std::string_view ValueOf(std::string_view tag, std::string_view name) {
    const size_t at = tag.find(fmt::format("{}=", name));
    // A missing value and an empty one look the same to the caller.
    if (at == std::string_view::npos) return {};
    tag.remove_prefix(at + name.size() + 1);
    if (!tag.starts_with('"')) return tag.substr(0, tag.find(' '));
    // With no closing quote, `find` gives npos and the value runs to the end of the tag.
    return tag.substr(1, tag.find('"', 1) - 1);
}

InlinePicture ReadPicture(std::string_view tag) {
    InlinePicture picture;
    const auto add = [&](std::string_view name) {
        if (const Sprite* sprite = InlinePicture::Find(name)) return picture.frames.push_back(sprite);
        Log::Warning("RichText - there is no sprite \"{}\"", name);
    };

    const std::string_view name = ValueOf(tag, "name");
    const std::vector<std::string_view> range = SplitWords(ValueOf(tag, "anim"), ",");
    int first = 0, last = 0;
    // "0,9,20" adds ten frames, x-0 to x-9, which loop in half a second. A range that runs
    // backwards adds none.
    if (range.size() == 3 && ParseText(range[0], first) && ParseText(range[1], last) &&
        ParseText(range[2], picture.framesPerSecond)) {
        for (int i = first; i <= last; ++i) add(fmt::format("{}-{}", name.empty() ? DEFAULT_ANIMATION : name, i));
    } else {
        add(name);
    }
    return picture;
}

// A name that holds a variable, or stands for frames, is only known when the text is shown.
void CheckPictures(const DataNode& entry) {
    const std::string text = entry.As<std::string>();
    for (std::string_view tag : SplitWords(text, "<>")) {
        if (!tag.starts_with("sprite ")) continue;
        const std::string_view name = ValueOf(tag, "name");
        if (name.find('{') != std::string_view::npos || !ValueOf(tag, "anim").empty()) continue;
        // A picture named in a text that no sprite answers would show as a gap in that line, in that language only.
        if (!InlinePicture::Find(name)) DataCheck::Refer(AssetKind::Sprite, name, entry.place());
    }
}

const DataCheck::Step check{[] {
    // The result is dropped: the call only makes the check load this table too.
    ReadAliases();
    for (const std::string& table : DataFiles::List("locale", ".json")) {
        for (const auto& [key, entry] : DataNode::Load("locale/" + table + ".json").members()) CheckPictures(entry);
    }
}};

class Parser {
public:
    explicit Parser(float fontSize) : m_fontSize(fontSize) {}

    RichText Parse(std::string_view text) {
        while (!text.empty()) {
            // If the tag is refused, only its '<' is added as a character and reading goes on
            // right behind it. In "<3 <br>" the first try is "3 <br", which is no tag; the real
            // <br> is still found later.
            const size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
            if (end != std::string_view::npos && ApplyTag(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
            } else if (const char32_t character = Utf8::Take(text); character != U'\r') {
                // A carriage return is taken but not added, so "\r\n" breaks the line once.
                Add(character);
            }
        }
        return std::move(m_result);
    }

private:
    bool ApplyTag(std::string_view tag) {
        // A colour or size that cannot be read returns false, which leaves the tag visible as
        // text.
        if (tag.starts_with("color=")) return OpenColor(ValueOf(tag, "color"));
        if (tag.starts_with("size=")) return OpenSize(ValueOf(tag, "size"));

        if (tag.starts_with("sprite ")) {
            AddPicture(ReadPicture(tag));
        } else if (tag.starts_with("link=")) {
            // Links do not nest: a second one replaces the first, and any closing tag ends both.
            m_link = static_cast<int>(m_result.links.size());
            m_result.links.emplace_back(ValueOf(tag, "link"));
        } else if (tag == "br") {
            Add(U'\n');
        } else if (tag == "/color") {
            // A closing tag with nothing open is still taken out of the text.
            if (!m_colors.empty()) m_colors.pop_back();
        } else if (tag == "/size") {
            if (!m_scales.empty()) m_scales.pop_back();
        } else if (tag == "/link") {
            m_link = -1;
        } else {
            return false;
        }
        return true;
    }

    bool OpenColor(std::string_view value) {
        Color color;
        if (!ParseText(value, color)) return false;
        m_colors.push_back(color);
        return true;
    }

    bool OpenSize(std::string_view value) {
        const bool relative = value.ends_with('%');
        float size = 0;
        if (!ParseText(value.substr(0, value.size() - relative), size) || size <= 0) return false;
        // At font size 20, "40" gives a scale of 2; "80%" gives 0.8 at any font size. Nested sizes
        // do not multiply, as a symbol takes the innermost one alone.
        m_scales.push_back(size / (relative ? 100 : m_fontSize));
        return true;
    }

    void AddPicture(InlinePicture picture) {
        // None of the names had a sprite: the tag vanishes and leaves no symbol, since layout and
        // drawing need at least one frame.
        if (picture.frames.empty()) return;
        Add(0).picture = static_cast<int>(m_result.pictures.size());
        m_result.pictures.push_back(std::move(picture));
    }

    RichText::Symbol& Add(char32_t character) {
        // The reference holds only until the next symbol is added, which may move the vector.
        RichText::Symbol& symbol = m_result.symbols.emplace_back();
        symbol.character = character == U'\t' ? U' ' : character;
        symbol.link = m_link;
        if (!m_colors.empty()) symbol.color = m_colors.back();
        if (!m_scales.empty()) symbol.scale = m_scales.back();
        return symbol;
    }

    RichText m_result;
    float m_fontSize;
    std::vector<Color> m_colors;
    std::vector<float> m_scales;
    int m_link = -1;
};

}  // namespace

const Sprite* InlinePicture::Find(std::string_view name) {
    static const Aliases aliases = ReadAliases();
    // A short name wins over a sprite that has the same name.
    for (const auto& [alias, sprite] : aliases) {
        if (alias == name) return Sprites::Find(sprite);
    }
    return Sprites::Find(name);
}

RichText RichText::Parse(std::string_view text, float fontSize) {
    return Parser(fontSize).Parse(text);
}

RichText RichText::Literal(std::string_view text) {
    RichText result;
    while (!text.empty()) result.symbols.emplace_back().character = Utf8::Take(text);
    return result;
}

void RichText::PrependIcon(const Sprite& sprite) {
    // The symbol goes to the front but its picture to the back, so the indices in the other
    // symbols stay right.
    symbols.insert(symbols.begin(), Symbol{})->picture = static_cast<int>(pictures.size());
    pictures.push_back({{&sprite}, 0, ICON_SCALE});
}

std::string RichText::Plain() const {
    std::string text;
    for (const Symbol& symbol : symbols) {
        // Pictures carry character 0, which must not get into the string.
        if (symbol.picture < 0) text += Utf8::Encode(symbol.character);
    }
    return text;
}
