#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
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

}  // namespace
