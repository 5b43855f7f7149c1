#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/app/headless.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "support/game_fixture.h"

namespace {

using OverlaysTest = BootedGameFixture;

bool IsDim(const Image& image) {
    const Color color = image.color();
    return color.a >= 0.7f && Color::FromHex(0x0d0a1c, color.a) == color;
}

// Walks the nodes in drawing order and lists the pictures that add light once the dim has been drawn.
void ListLightOverDim(const Node& node, bool& dimmed, std::vector<std::string>& found) {
    if (const Image* image = node.Get<Image>()) {
        if (IsDim(*image)) dimmed = true;
        if (dimmed && image->additive()) found.push_back(node.name() + " (" + image->sprite() + ")");
    }
    for (int i = 0; i < node.childCount(); ++i) ListLightOverDim(node.child(i), dimmed, found);
}

// A reward that shows on the dimmed screen, with no panel under it, dims what is behind as a popup does: the light
// around the reward is laid over the dim, never added to it, which would bring the screen behind back up.
TEST_F(OverlaysTest, ARewardOnTheDimmedScreenAddsNoLightToWhatIsBehind) {
    for (const char* layout : {"battle-pass/season-reward", "castle/looting/displays", "overlays/rewards"}) {
        Layouts::Define("test/overlay", fmt::format(R"(<node><include layout="{}"/></node>)", layout));
        Node& root = Layouts::Instantiate("test/overlay", Scene::root());
        for (int i = 0; i < root.child(0).childCount(); ++i) {
            bool dimmed = false;
            std::vector<std::string> found;
            ListLightOverDim(root.child(0).child(i), dimmed, found);
            EXPECT_THAT(found, testing::IsEmpty()) << layout << "/" << root.child(0).child(i).name();
        }
        root.DestroyNow();
    }
}

void ShowAll(Node& node) {
    node.SetActive(true);
    for (int i = 0; i < node.childCount(); ++i) ShowAll(node.child(i));
}

// Each label that stands on no picture of its own.
void ListBareLabels(Node& node, bool onPicture, std::vector<Label*>& found) {
    if (const Image* image = node.Get<Image>(); image && !IsDim(*image)) onPicture = true;
    if (Label* label = node.Get<Label>(); label && !onPicture) found.push_back(label);
    for (int i = 0; i < node.childCount(); ++i) ListBareLabels(node.child(i), onPicture, found);
}

// What such a reward says, its amount and how to go on, stands on its band, not on the dimmed screen, where the
// labels behind would show through.
TEST_F(OverlaysTest, ARewardOnTheDimmedScreenSaysItAllOnItsBand) {
    const std::vector<std::pair<const char*, const char*>> overlays{{"battle-pass/season-reward", "pass-season-reward"},
                                                                    {"castle/looting/displays", "claim-display"},
                                                                    {"castle/looting/displays", "level-display"},
                                                                    {"castle/looting/displays", "quest-display"},
                                                                    {"overlays/rewards", "receive-item"},
                                                                    {"overlays/rewards", "receive-resource"}};
    for (const auto& [layout, name] : overlays) {
        Layouts::Define("test/overlay", fmt::format(R"(<canvas><include layout="{}"/></canvas>)", layout));
        Node& root = Layouts::Instantiate("test/overlay", Scene::root());
        Node& overlay = *root.FindDescendant(name);
        ShowAll(overlay);
        // Their bodies pop in.
        Headless::Run(1);
        std::vector<Label*> bare;
        ListBareLabels(overlay, false, bare);
        UiLayout::Flush();
        std::vector<Rect> bands;
        for (Node* band = overlay.FindDescendant("band"); band; band = nullptr) bands.push_back(band->worldRect());
        for (Label* label : bare) {
            if (label->plainText().find_first_not_of(' ') == std::string::npos) label->SetText("x300");
            UiLayout::Flush();
            const Rect text = label->node().worldRect();
            const bool onBand = std::ranges::any_of(
                bands, [&](const Rect& band) { return band.Contains(text.min) && band.Contains(text.max); });
            EXPECT_TRUE(onBand) << name << "/" << label->node().name() << " \"" << label->plainText() << "\"";
        }
        root.DestroyNow();
    }
}

// The band under such a reward reaches across the whole screen at full strength: its ends fade past the screen's
// sides, so that nothing behind shows half covered at the edges.
TEST_F(OverlaysTest, ARewardsBandCoversTheScreenFromSideToSide) {
    const std::vector<std::pair<const char*, const char*>> overlays{{"battle-pass/season-reward", "pass-season-reward"},
                                                                    {"castle/looting/displays", "claim-display"},
                                                                    {"overlays/rewards", "receive-item"}};
    for (const auto& [layout, name] : overlays) {
        Layouts::Define("test/overlay", fmt::format(R"(<canvas order="2000"><include layout="{}"/></canvas>)", layout));
        Node& root = Layouts::Instantiate("test/overlay", Scene::root());
        Node& overlay = *root.FindDescendant(name);
        ShowAll(overlay);
        Headless::Run(1);
        const Node& band = *overlay.FindDescendant("band");
        const Vec2 middle = band.worldRect().center();
        const Pixels picture = Display::Offscreen().Capture(Renderer::DrawScene);
        const Pixels alone = [&] {
            band.Get<Image>()->SetAlpha(0);
            return Display::Offscreen().Capture(Renderer::DrawScene);
        }();
        for (const int x : {-536, -500, 500, 536}) {
            const auto at = [&](const Pixels& shot) {
                return shot.argb[static_cast<size_t>((shot.height / 2 - static_cast<int>(middle.y + 150)) * shot.width +
                                                     shot.width / 2 + x)] &
                       0xffffff;
            };
            EXPECT_EQ(at(picture), 0x141c30u) << name << " at " << x << ", over " << std::hex << at(alone);
        }
        root.DestroyNow();
    }
}

}  // namespace
