#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

class DrawList;
struct Glyph;

struct TextStyle {
    FontWeight weight = FontWeight::ExtraBold;
    float size = 30;
    float minSize = 0;  // A text that does not fit shrinks down to this; 0 never shrinks.
    float lineHeight = 1.2f;
    bool outline = false;
    bool wrap = false;
    Vec2 align{0.5f, 0.5f};  // (0, 0) is bottom left.
};

// A rich text broken into lines and set in a box, ready to be drawn frame after frame.
class TextBlock {
public:
    void SetText(RichText text);
    const RichText& text() const { return m_text; }

    // The room that the text takes at its full size; a wrapping one keeps within `maxWidth`.
    Vec2 Measure(const TextStyle& style, float maxWidth) const;

    void Arrange(const TextStyle& style, const Rect& box);

    // These go by the last arrangement.
    // Grey pictures are drawn without their colours, as a control that cannot act draws its images.
    void Draw(DrawList& list, Color color, Color inkColor, bool greyPictures = false) const;
    std::string_view LinkAt(Vec2 point) const;
    const Rect& bounds() const { return m_bounds; }
    float fontSize() const { return m_style.size; }
    int lineCount() const { return m_lineCount; }
    // Changes with the text and with its arrangement.
    uint64_t version() const { return m_version; }
    // Whether it shows an animated picture, and so changes by itself.
    bool animated() const;

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
        float em = 0;  // The size of its largest symbol.
    };

    struct Placed {
        size_t symbol;
        Vec2 pen;
        float width;
    };

    float Advance(const TextStyle& style, size_t index) const;
    std::vector<Line> Break(const TextStyle& style, float maxWidth) const;
    std::vector<Line> Balance(const TextStyle& style, std::vector<Line> lines) const;
    static Vec2 Extent(const TextStyle& style, const std::vector<Line>& lines);
    void DrawPicture(DrawList& list, const Placed& placed, float alpha, bool grey) const;
    void FindGlyphs(float pixelsPerUnit) const;
    bool SameGlyphsAt(float pixelsPerUnit) const;

    RichText m_text;
    TextStyle m_style;
    std::vector<Placed> m_placed;
    Rect m_bounds;
    int m_lineCount = 0;
    uint64_t m_version = 0;
    // The faces and then the inks of the placed symbols, at the scale of the last drawing; null for none.
    static constexpr float NOT_FOUND = -1;
    mutable std::vector<const Glyph*> m_glyphs;
    mutable float m_glyphsAt = NOT_FOUND;
    // Each size of em that the symbols are set at, with the size that their glyphs were made at for it.
    mutable std::vector<std::pair<float, int>> m_glyphSizes;
};
