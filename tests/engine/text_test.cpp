/*
 * Covers text from markup to laid-out lines, the soft ink behind letters, and localized strings
 * with the labels that show them. Set parses and arranges a block with no scene around it, and
 * InkByHand is a slow, plain reference against which the engine's ink texture is compared. The
 * localization tests run on a stage, since labels live on nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/localization/localization.h"
#include "engine/text/glyph.h"
#include "engine/text/text_block.h"
#include "engine/ui/label.h"
#include "support/stage_test.h"

namespace {

TextBlock Set(std::string_view text, const TextStyle& style, Vec2 size) {
    TextBlock block;
    block.SetText(RichText::Parse(text, style.size));
    block.Arrange(style, Rect::Around({0, 0}, size));
    return block;
}

using LocalizationTest = StageTest;

// The ink behind a letter, stamp by stamp: every inked pixel of the face gives a soft upright capsule whose reach
// grows with the pixel's coverage, and the ink is the most that any of them gives.
GlyphBitmap InkByHand(const GlyphBitmap& face, int size) {
    const float radius = Glyph::EDGE * static_cast<float>(size), drop = Glyph::DROP * static_cast<float>(size);
    // A fully covered pixel reaches one further than the radius, hence the extra 1. The drop
    // stretches the capsule downwards only, so just the bottom gets more rows.
    const int margin = static_cast<int>(std::ceil(radius)) + 1, below = static_cast<int>(std::ceil(drop));
    GlyphBitmap ink{
        face.width + 2 * margin, face.height + 2 * margin + below, face.left - margin, face.top + margin, {}};
    ink.coverage.resize(static_cast<size_t>(ink.width * ink.height));
    for (int top = 0; top < face.height; ++top) {
        for (int left = 0; left < face.width; ++left) {
            const uint8_t coverage = face.coverage[static_cast<size_t>(top * face.width + left)];
            if (coverage == 0) continue;
            const float reach = radius + coverage / 255.f;
            for (int y = 0; y < 2 * margin + 1 + below; ++y) {
                const auto down = static_cast<float>(y - margin);
                for (int x = 0; x < 2 * margin + 1; ++x) {
                    // The distance is taken to the nearest point of an upright segment from 0 to
                    // drop: in the middle column with drop 3, a row at 5 is 2 away, a row at 2 is
                    // 0 and a row at -1 is 1.
                    const float distance =
                        std::hypot(static_cast<float>(x - margin), down - std::clamp(down, 0.f, drop));
                    // The rim fades over one pixel: half a pixel inside the reach gives 127, a
                    // whole one or more 255.
                    const int cover = std::clamp(static_cast<int>((reach - distance) * 255), 0, 255);
                    // The face pixel sits at left + margin, top + margin in the ink, so its stamp
                    // begins at left, top.
                    uint8_t& at = ink.coverage[static_cast<size_t>((top + y) * ink.width + left + x)];
                    at = std::max(at, static_cast<uint8_t>(cover));
                }
            }
        }
    }
    return ink;
}

}  // namespace

TEST(RichTextTest, KeepsWhatIsNoTag) {
    // An open colour or a stray closing tag still counts as markup and vanishes, while an unknown
    // colour name or an unfinished tag stays as typed. A byte that is not valid UTF-8 becomes a
    // question mark.
    const std::pair<const char*, const char*> cases[] = {
        {"a<color=#ff0000>b</color>c", "abc"},
        {"<color=green>open", "open"},
        {"</color>stray", "stray"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<color=nope>x", "<color=nope>x"},
        {"cut <color=", "cut <color="},
        {"¿año?<br>sí", "¿año?\nsí"},
        {"<sprite name=\"icon_coin\">5", "5"},
        {"bad\xff", "bad?"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(RichText::Parse(text).Plain(), plain) << text;
}

TEST(RichTextTest, ColoursNestAndPicturesResolve) {
    // Closing the inner colour brings back the outer one for c, and d has none. The picture's
    // frames run from 0 to 9 inclusive, which makes ten.
    const RichText text = RichText::Parse("<color=#f00>a<color=#00f>b</color>c</color>d<sprite anim=\"0,9,20\">");
    EXPECT_EQ(text.symbols[1].color, Color::FromHex(0x0000ff));
    EXPECT_EQ(text.symbols[2].color, Color::FromHex(0xff0000));
    EXPECT_FALSE(text.symbols[3].color);
    EXPECT_EQ(text.pictures.at(0).frames.size(), 10u);
}

// White and red are markup's own pure colours, as prices too dear are written; the other names are the palette's.
TEST(RichTextTest, WhiteAndRedArePureAndOtherNamesThePalettes) {
    const RichText text = RichText::Parse("<color=red>a</color><color=white>b</color><color=green>c");
    EXPECT_EQ(text.symbols[0].color, (Color{1, 0, 0}));
    EXPECT_EQ(text.symbols[1].color, (Color{1, 1, 1}));
    EXPECT_EQ(text.symbols[2].color, Color::FromHex(0x7ccb45));
}

TEST(GlyphTest, TheInkIsTheLetterGrownByItsStamps) {
    const std::tuple<FontWeight, char32_t, int> cases[] = {{FontWeight::Bold, U'a', 14},
                                                           {FontWeight::ExtraBold, U'g', 60},
                                                           {FontWeight::ExtraBold, U'W', 128},
                                                           {FontWeight::Bold, U'%', 160},
                                                           {FontWeight::ExtraBold, U'.', 20}};
    for (const auto& [weight, character, size] : cases) {
        // An em of that many pixels, less what the glyphs' oversampling adds.
        const float pixelsPerEm = static_cast<float>(size) / 1.2f;
        // A size of 60 means 50 pixels per em, which SizeFor has to turn back into 60, or the two
        // bitmaps could not be compared.
        ASSERT_EQ(Glyph::SizeFor(pixelsPerEm), size);
        const GlyphBitmap ink = InkByHand(Font::Of(weight).Rasterize(character, size), size);
        // The picture has a clear texel all round.
        const Pixels made = Glyph::Of(weight, character, Glyph::Layer::Ink, pixelsPerEm).texture.Load();
        // These must stop the test, since the loops below index the texture by the reference's
        // size.
        ASSERT_EQ(made.width, ink.width + 2);
        ASSERT_EQ(made.height, ink.height + 2);
        int unlike = 0;
        for (int y = 0; y < ink.height; ++y) {
            for (int x = 0; x < ink.width; ++x) {
                // Alpha is the top byte of argb; the + 1 offsets step over the clear texel at the
                // left and top.
                unlike += made.argb[static_cast<size_t>((y + 1) * made.width + x + 1)] >> 24 !=
                          ink.coverage[static_cast<size_t>(y * ink.width + x)];
            }
        }
        EXPECT_EQ(unlike, 0) << static_cast<char>(character) << " at " << size;
    }
}

TEST(TextBlockTest, LeavesNoStrayWordOnTheLastLine) {
    // The room fits all words but fen, with 1 to spare, so filling the first line would leave fen
    // alone. A widest line over 40 narrower shows that another word went down with it.
    const float room = Set("reeds and willows by the", {.size = 40}, {900, 60}).bounds().width() + 1;
    const TextBlock block = Set("reeds and willows by the fen", {.size = 40, .wrap = true}, {room, 400});
    EXPECT_EQ(block.lineCount(), 2);
    EXPECT_LT(block.bounds().width(), room - 40);
}

TEST(TextBlockTest, WrapsAtBlanksAndShrinksNoFurtherThanItMay) {
    const TextBlock wrapped = Set("reeds and willows by the water", {.size = 40, .wrap = true}, {260, 400});
    EXPECT_EQ(wrapped.lineCount(), 3);
    EXPECT_LE(wrapped.bounds().width(), 260);

    const TextBlock shrunk = Set("reeds and willows", {.size = 40, .minSize = 10}, {200, 60});
    // The two bounds together ask for a size that only just fits: not over 200, yet not much
    // under.
    EXPECT_LE(shrunk.bounds().width(), 200);
    EXPECT_GT(shrunk.bounds().width(), 185);
    // Here the least size wins over the width.
    EXPECT_EQ(Set("reeds and willows", {.size = 40, .minSize = 36}, {200, 60}).fontSize(), 36);
}

TEST(TextBlockTest, FindsTheLinkUnderAPoint) {
    const TextBlock block = Set("plain <link=\"terms\">terms</link>", {.size = 40}, {400, 60});
    EXPECT_EQ(block.LinkAt({block.bounds().max.x - 10, 0}), "terms");
    EXPECT_EQ(block.LinkAt({block.bounds().min.x + 10, 0}), "");
}

TEST_F(LocalizationTest, FillsOwnNestedAndGlobalVariables) {
    Localization::SetGlobal({"hours", 8});
    EXPECT_EQ(Localization::Format("{hours} h"), "8 h");
    EXPECT_EQ(Localization::Format("{hours} h", {{"hours", 0.1f}}), "0.1 h");
    // A 0 is a digit that must be written, a # one written only when needed, so 2.0 gives 2 or
    // 2.0; 99.6 without decimals rounds to 100.
    EXPECT_EQ(Localization::Format("{a:0.##} {b:0.0#} {c:0}", {{"a", 2.0}, {"b", 2.0}, {"c", 99.6}}), "2 2.0 100");
    EXPECT_EQ(Localization::Format("{state}/{@KIT_OFF}", {{"state", LocalizedText{"KIT_ON", {}}}}), "ON/OFF");
    // Unknown names and unpaired braces stay as they are.
    EXPECT_EQ(Localization::Format("{0} } {time} {", {{"value", 1}}), "{0} } {time} {");
    // A filled-in value is not expanded again, even though hours is a known global.
    EXPECT_EQ(Localization::Format("{name}", {{"name", "{hours}"}}), "{hours}");
    EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "");
    EXPECT_EQ(Localization::GetIn(Localization::IndexOf("es"), "KIT_OFF"), "NO");
    EXPECT_FALSE(Localization::SetLocale(7));
}

TEST_F(LocalizationTest, LabelsFollowTheLocaleUnlessGivenAText) {
    Node& root = Stage(R"(<node><label key="KIT_OFF"/><label key="KIT_OFF"/><label key="KIT_OFF"/></node>)");
    const std::vector<Label*> labels = root.GetAllInChildren<Label>();
    const float englishWidth = labels[0]->node().size().x;
    // Hidden during the switch, this label has to catch up when it is shown again.
    labels[1]->Hide();
    // Setting a text cuts the label from its key, and the clone below has to inherit that too.
    labels[2]->SetText("mine");

    Localization::SetLocale(Localization::IndexOf("es"));
    labels[1]->Show();
    EXPECT_EQ(labels[0]->text(), "NO");
    EXPECT_LT(labels[0]->node().size().x, englishWidth);
    EXPECT_EQ(labels[1]->text(), "NO");
    EXPECT_EQ(labels[2]->text(), "mine");
    EXPECT_EQ(labels[2]->node().Clone(root).Get<Label>()->text(), "mine");
}
