#include <gtest/gtest.h>

#include "engine/localization/localization.h"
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

}  // namespace

TEST(RichTextTest, KeepsWhatIsNoTag) {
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
    const RichText text = RichText::Parse("<color=#f00>a<color=#00f>b</color>c</color>d<sprite anim=\"0,9,20\">");
    EXPECT_EQ(text.symbols[1].color, Color::FromHex(0x0000ff));
    EXPECT_EQ(text.symbols[2].color, Color::FromHex(0xff0000));
    EXPECT_FALSE(text.symbols[3].color);
    EXPECT_EQ(text.pictures.at(0).frames.size(), 10u);
}

TEST(TextBlockTest, LeavesNoStrayWordOnTheLastLine) {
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
    EXPECT_LE(shrunk.bounds().width(), 200);
    EXPECT_GT(shrunk.bounds().width(), 185);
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
    EXPECT_EQ(Localization::Format("{a:0.##} {b:0.0#} {c:0}", {{"a", 2.0}, {"b", 2.0}, {"c", 99.6}}), "2 2.0 100");
    EXPECT_EQ(Localization::Format("{state}/{@KIT_OFF}", {{"state", LocalizedText{"KIT_ON", {}}}}), "ON/OFF");
    EXPECT_EQ(Localization::Format("{0} } {time} {", {{"value", 1}}), "{0} } {time} {");
    EXPECT_EQ(Localization::Format("{name}", {{"name", "{hours}"}}), "{hours}");
    EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "");
    EXPECT_EQ(Localization::GetIn(Localization::IndexOf("es"), "KIT_OFF"), "NO");
    EXPECT_FALSE(Localization::SetLocale(7));
}

TEST_F(LocalizationTest, LabelsFollowTheLocaleUnlessGivenAText) {
    Node& root = Stage(R"(<node><label key="KIT_OFF"/><label key="KIT_OFF"/><label key="KIT_OFF"/></node>)");
    const std::vector<Label*> labels = root.GetAllInChildren<Label>();
    const float englishWidth = labels[0]->node().size().x;
    labels[1]->Hide();
    labels[2]->SetText("mine");

    Localization::SetLocale(Localization::IndexOf("es"));
    labels[1]->Show();
    EXPECT_EQ(labels[0]->text(), "NO");
    EXPECT_LT(labels[0]->node().size().x, englishWidth);
    EXPECT_EQ(labels[1]->text(), "NO");
    EXPECT_EQ(labels[2]->text(), "mine");
    EXPECT_EQ(labels[2]->node().Clone(root).Get<Label>()->text(), "mine");
}
