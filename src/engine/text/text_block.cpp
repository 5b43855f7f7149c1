/*
 * Breaks a rich text into lines, fits it into a box and draws it. Arrange settles the font size
 * and the lines and leaves a pen position for each symbol that it places; Draw and LinkAt work
 * from those positions. They hold indices into the text, so after SetText a new Arrange must come
 * before either. Draw looks up glyphs when first needed and keeps them until the text, the layout
 * or the scale on screen calls for others.
 */
#include "engine/text/text_block.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"
#include "engine/text/glyph.h"
#include "engine/time/time.h"

namespace {

// In ems. Outlined letters stand a little apart so that their ink does not close the gaps between words.
constexpr float PICTURE_HEIGHT = 1.15f;
constexpr float PICTURE_MARGIN = 0.11f;
constexpr float OUTLINE_TRACKING = 0.015f;
constexpr float OUTLINE_BLANK = 0.08f;

constexpr char32_t NO_BREAK_SPACE = U'\u00a0';

constexpr float SHRINK_STEP = 0.96f;
constexpr float SHORTEST_LAST_LINE = 0.4f;
// Slack for rounding, so that a text given just the width it was measured at does not break anew.
constexpr float TOLERANCE = 0.01f;

// Shared by all blocks, so two blocks never show the same version after a change.
uint64_t lastVersion = 0;

float Margin(const TextStyle& style) {
    return style.outline ? Glyph::EDGE * style.size * 0.5f : 0;
}

Vec2 PictureSize(const InlinePicture& picture) {
    // The first frame sets the size for the whole loop. In ems, a sprite of 64 by 32 at scale 1
    // becomes 2.3 by 1.15.
    const Vec2 native = picture.frames.front()->size;
    return native * (PICTURE_HEIGHT * picture.scale / std::max(native.y, 1.f));
}

}  // namespace

void TextBlock::SetText(RichText text) {
    m_text = std::move(text);
    // Makes the next Draw look up glyphs again even if the scale has not changed.
    m_glyphsAt = NOT_FOUND;
    m_version = ++lastVersion;
}

bool TextBlock::animated() const {
    return std::ranges::any_of(m_text.pictures, [](const InlinePicture& picture) {
        return picture.frames.size() > 1 && picture.framesPerSecond != 0;
    });
}

float TextBlock::Advance(const TextStyle& style, size_t index) const {
    const RichText::Symbol& symbol = m_text.symbols[index];
    const float em = style.size * symbol.scale;
    if (symbol.picture >= 0) return em * (PictureSize(m_text.pictures[symbol.picture]).x + 2 * PICTURE_MARGIN);

    Font& font = Font::Of(style.weight);
    float advance = font.Advance(symbol.character);
    const char32_t next = index + 1 < m_text.symbols.size() ? m_text.symbols[index + 1].character : 0;
    // The kerning with the next symbol counts as part of this one's width. Pictures have character
    // 0, so they, blanks and line breaks take no kerning; a line cut at a blank therefore loses
    // none.
    if (symbol.character > U' ' && next > U' ') advance += font.Kerning(symbol.character, next);
    if (style.outline)
        advance += symbol.character == U' ' || symbol.character == NO_BREAK_SPACE ? OUTLINE_BLANK : OUTLINE_TRACKING;
    return em * advance;
}

// A line ends at its last blank that fits; a word longer than a whole line is left to stick out.
std::vector<TextBlock::Line> TextBlock::Break(const TextStyle& style, float maxWidth) const {
    const std::vector<RichText::Symbol>& symbols = m_text.symbols;
    const float room = maxWidth - 2 * Margin(style) + TOLERANCE;

    std::vector<Line> lines;
    // Running up to and including the size gives an empty text one line, and a text that ends in a
    // line break an empty last one.
    for (size_t begin = 0; begin <= symbols.size();) {
        Line line{begin, begin, 0, 0};
        Line atBlank = line;
        for (; line.end < symbols.size() && symbols[line.end].character != U'\n'; ++line.end) {
            const RichText::Symbol& symbol = symbols[line.end];
            // Saved before the blank is counted, so a line cut here has neither its width nor its
            // index; the next line begins just after it.
            if (symbol.character == U' ') atBlank = line;
            line.width += Advance(style, line.end);
            line.em = std::max(line.em, style.size * symbol.scale);
            if (style.wrap && line.width > room && atBlank.end > begin) {
                line = atBlank;
                break;
            }
        }
        // An empty line still takes up the height of the plain font size.
        if (line.em == 0) line.em = style.size;
        lines.push_back(line);
        begin = line.end + 1;
    }
    return lines;
}

// Narrows a wrapped text until its last line is more than a stray word. The number of lines stays.
std::vector<TextBlock::Line> TextBlock::Balance(const TextStyle& style, std::vector<Line> lines) const {
    // The symbol before the last line tells how that line came about: after a blank it was
    // wrapped, after a line break the text asked for it and it is left alone.
    while (lines.size() > 1 && m_text.symbols[lines.back().begin - 1].character == U' ') {
        const float width = Extent(style, lines).x;
        // If the widest line is 200 and the last 60, that is under 80, so a width of 192 is tried.
        if (lines.back().width >= width * SHORTEST_LAST_LINE) break;

        std::vector<Line> narrower = Break(style, width * SHRINK_STEP);
        // Without the test for a smaller extent, a break that changes nothing would repeat for
        // ever.
        if (narrower.size() != lines.size() || Extent(style, narrower).x >= width) break;
        lines = std::move(narrower);
    }
    return lines;
}

Vec2 TextBlock::Extent(const TextStyle& style, const std::vector<Line>& lines) {
    Vec2 extent{0, 0};
    for (const Line& line : lines) {
        if (line.width > 0) extent.x = std::max(extent.x, line.width + 2 * Margin(style));
        extent.y += line.em * style.lineHeight;
    }
    return extent;
}

// Takes the style's size as it is, with no shrinking or balancing, so Arrange may end up with a
// smaller extent.
Vec2 TextBlock::Measure(const TextStyle& style, float maxWidth) const {
    return Extent(style, Break(style, maxWidth));
}

void TextBlock::Arrange(const TextStyle& style, const Rect& box) {
    m_style = style;
    std::vector<Line> lines = Break(m_style, box.width());
    Vec2 extent = Extent(m_style, lines);

    // One line may be taller than its box: its letters fill only part of its height.
    const auto fits = [&] {
        return extent.x <= box.width() + TOLERANCE && (lines.size() == 1 || extent.y <= box.height() + TOLERANCE);
    };
    // Ends exactly at the smallest size: from 30 with a minimum of 28 it tries 28.8, then 28. A
    // text that does not fit even then sticks out. With no minimum nothing shrinks.
    while (style.minSize > 0 && m_style.size > style.minSize && !fits()) {
        m_style.size = std::max(style.minSize, m_style.size * SHRINK_STEP);
        lines = Break(m_style, box.width());
        extent = Extent(m_style, lines);
    }

    // Balanced only once the size is settled. This can narrow the block, so its extent is taken
    // again before it is aligned.
    lines = Balance(m_style, std::move(lines));
    extent = Extent(m_style, lines);

    // An alignment of 0 is left and bottom, 0.5 the middle, 1 right and top. A text larger than
    // the box sticks out by the same shares.
    const Vec2 corner = box.min + (box.size() - extent) * style.align;
    m_bounds = {corner, corner + extent};
    m_lineCount = static_cast<int>(lines.size());
    m_placed.clear();
    m_glyphsAt = NOT_FOUND;
    m_version = ++lastVersion;

    const float margin = Margin(m_style);
    float top = m_bounds.max.y;
    for (const Line& line : lines) {
        // Lines are aligned within the block, not the box. The baseline is set so that capitals
        // stand in the middle of the line: at 20 units to the em and a line height of 1.2, it lies
        // 19.3 below the top, with 4.7 free above the capitals and 4.7 below.
        Vec2 pen{corner.x + margin + (extent.x - 2 * margin - line.width) * style.align.x,
                 top - line.em * (style.lineHeight + Font::CAP_HEIGHT) / 2};
        for (size_t i = line.begin; i < line.end; ++i) {
            m_placed.push_back({i, pen, Advance(m_style, i)});
            pen.x += m_placed.back().width;
        }
        top -= line.em * style.lineHeight;
    }
}

void TextBlock::Draw(DrawList& list, Color color, Color inkColor, bool greyPictures) const {
    // The bounds are widened by the font size because ink and overhanging letters reach beyond
    // them.
    if (m_placed.empty() || !list.IsVisible({m_bounds.min - m_style.size, m_bounds.max + m_style.size})) return;
    const float pixelsPerUnit = glm::length(list.state.transform.y) * list.pixelsPerUnit();
    if (m_glyphs.size() != 2 * m_placed.size() || (pixelsPerUnit != m_glyphsAt && !SameGlyphsAt(pixelsPerUnit))) {
        FindGlyphs(pixelsPerUnit);
    }

    // All the ink goes first, or each letter's edge would bite into the letter before it.
    for (const Glyph::Layer layer : {Glyph::Layer::Ink, Glyph::Layer::Face}) {
        const bool ink = layer == Glyph::Layer::Ink;
        if (ink && !m_style.outline) continue;

        const Glyph* const* glyphs = m_glyphs.data() + (ink ? m_placed.size() : 0);
        for (size_t i = 0; i < m_placed.size(); ++i) {
            const Placed& placed = m_placed[i];
            const RichText::Symbol& symbol = m_text.symbols[placed.symbol];
            // Drawn in the face pass alone, or an outlined text would show its pictures twice.
            if (symbol.picture >= 0 && !ink) DrawPicture(list, placed, color.a, greyPictures);
            const Glyph* glyph = glyphs[i];
            if (!glyph) continue;

            const float em = m_style.size * symbol.scale;
            // The text's own alpha is set to 1 here because the next line multiplies it in; at 0.5
            // it would otherwise come out as 0.25. Ink and tagged letters fade along with it.
            Color tint = ink ? inkColor : symbol.color.value_or(color.WithAlpha(1));
            tint.a *= color.a;
            list.Quad(glyph->texture, {placed.pen + glyph->box.min * em, placed.pen + glyph->box.max * em}, {tint});
        }
    }
}

// The glyphs' sizes go by the pixels that an em takes.
void TextBlock::FindGlyphs(float pixelsPerUnit) const {
    // Faces fill the first half and ink the second, in the order of the placed symbols. What has
    // nothing to draw stays null. The pointers may be kept, as glyphs are never discarded.
    m_glyphs.assign(2 * m_placed.size(), nullptr);
    m_glyphSizes.clear();
    for (const Glyph::Layer layer : {Glyph::Layer::Ink, Glyph::Layer::Face}) {
        const bool ink = layer == Glyph::Layer::Ink;
        if (ink && !m_style.outline) continue;
        for (size_t i = 0; i < m_placed.size(); ++i) {
            const RichText::Symbol& symbol = m_text.symbols[m_placed[i].symbol];
            if (symbol.character <= U' ') continue;
            const float em = m_style.size * symbol.scale;
            const Glyph& glyph = Glyph::Of(m_style.weight, symbol.character, layer, em * pixelsPerUnit);
            if (!glyph.box.empty()) m_glyphs[(ink ? m_placed.size() : 0) + i] = &glyph;
            // One entry for each different em, so that a change of scale is checked against a few
            // sizes and not against every symbol.
            if (std::ranges::find(m_glyphSizes, em, &std::pair<float, int>::first) == m_glyphSizes.end()) {
                m_glyphSizes.emplace_back(em, Glyph::SizeFor(em * pixelsPerUnit));
            }
        }
    }
    m_glyphsAt = pixelsPerUnit;
}

// A text that grows or shrinks, as a panel pops in, keeps its glyphs for as long as each of its sizes of em would be
// given the same ones.
bool TextBlock::SameGlyphsAt(float pixelsPerUnit) const {
    if (m_glyphsAt == NOT_FOUND) return false;
    for (const auto& [em, size] : m_glyphSizes) {
        // With an em of 20 units, scales of 1 and 1.04 both use the glyph made at 24 pixels; 1.05
        // needs the one at 29.
        if (Glyph::SizeFor(em * pixelsPerUnit) != size) return false;
    }
    m_glyphsAt = pixelsPerUnit;
    return true;
}

void TextBlock::DrawPicture(DrawList& list, const Placed& placed, float alpha, bool grey) const {
    const RichText::Symbol& symbol = m_text.symbols[placed.symbol];
    const InlinePicture& picture = m_text.pictures[symbol.picture];
    // A negative rate plays like a positive one, as a negative number must not be cast to size_t.
    // Ten frames at 20 a second show frame 6 at 1.3 seconds.
    const auto frame = static_cast<size_t>(Time::now() * std::abs(picture.framesPerSecond)) % picture.frames.size();

    const float em = m_style.size * symbol.scale;
    // Centred on half the height of the capitals, so a taller picture stands out evenly above and
    // below them.
    const Vec2 middle = placed.pen + Vec2(placed.width, em * Font::CAP_HEIGHT) / 2.f;
    // A colour tag around a picture tints it, so that a text can grey out what it no longer counts.
    const Color tint = symbol.color.value_or(Color{});
    list.Quad(picture.frames[frame]->texture, Rect::Around(middle, PictureSize(picture) * em),
              {.color = tint.WithAlpha(tint.a * alpha), .grey = grey});
}

std::string_view TextBlock::LinkAt(Vec2 point) const {
    for (const Placed& placed : m_placed) {
        const RichText::Symbol& symbol = m_text.symbols[placed.symbol];
        const float em = m_style.size * symbol.scale;
        // Reaches 0.3 em below the baseline for descenders and one em above it. Widths join up, so
        // blanks inside a link answer too.
        const Rect area{placed.pen - Vec2(0, em * 0.3f), placed.pen + Vec2(placed.width, em)};
        // The view points into the text and holds only until that is replaced.
        if (symbol.link >= 0 && area.Contains(point)) return m_text.links[symbol.link];
    }
    return {};
}
