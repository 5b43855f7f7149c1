#include <cmath>

#include "castle/research/research.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "support/hud_fixture.h"

namespace {

using CastleScreensTest = HudFixture;

// The research tree opens on a node of the highest generation reached; a deep one lies far down the content.
TEST_F(CastleScreensTest, TheResearchTreeGlidesToItsOpeningNode) {
    const Research& tree = *ResearchModel::config;
    const int deep = tree.GetMaxGeneration() - 1;
    ASSERT_GT(deep, 2);
    ResearchModel::nodeLevels.Edit([&](auto& levels) {
        for (int generation = 0; generation < deep; ++generation) {
            for (const ResearchNode* node : tree.GetNodesSameGeneration(generation)) {
                levels[node->name] = node->GetMaxLevel();
            }
        }
    });
    ResearchModel::highestGen.Set(deep);

    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
    Headless::Step();
    const Node& content = At("research/panel/body/tree/content");
    // The tree is laid out a few frames after the screen opens; the glide begins there.
    Headless::Run(0.15);
    const float early = content.anchoredPosition().y;
    Headless::Run(0.2);
    const float midway = content.anchoredPosition().y;
    Headless::Run(0.5);
    const float settled = content.anchoredPosition().y;
    Headless::Run(0.3);

    EXPECT_GT(std::abs(midway - early), 1) << "still on its way";
    EXPECT_GT(std::abs(settled - midway), 1) << "jumped rather than glided";
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, settled) << "rests once there";
}

// The node icons, the selected one and the result's are drawn at their pictures' own size, whatever their boxes.
TEST_F(CastleScreensTest, TheResearchIconsTakeTheirPicturesOwnSize) {
    const ResearchNode& root = *ResearchModel::config->GetRootNode();
    ResearchModel::nodeLevels.Edit([&](auto& levels) { levels[root.name] = 0; });
    ResearchModel::SetJustEnhanceNode(root.name);

    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
    Headless::Run(0.2);

    for (const char* path : {"research-row/research-node/frame/icon", "info/frame/icon", "result/panel/frame/icon"}) {
        const Image& icon = *At(path).Get<Image>();
        ASSERT_GT(icon.nativeSize().x, 0) << path;
        EXPECT_EQ(icon.node().size(), icon.nativeSize()) << path;
    }
}

// The clocks of the info panel and of the running research stand right before their times.
TEST_F(CastleScreensTest, TheResearchClocksLeadTheirTimes) {
    const ResearchNode& root = *ResearchModel::config->GetRootNode();
    ResearchModel::enhancingNodeName.Set(root.name);
    ResearchModel::enhanceRemainTime.Set(90);

    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
    Headless::Run(1.2);

    for (const char* path : {"research/panel/body/info/time", "research/panel/body/info/running/head/timer"}) {
        const std::string text = At(path).Get<Label>()->text();
        const size_t end = text.find('>');
        ASSERT_NE(end, std::string::npos) << text;
        EXPECT_EQ(text.rfind("<sprite name=", 0), 0u) << text;
        ASSERT_LT(end + 1, text.size()) << text;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[end + 1]))) << text;
    }
}

// The gem skip pays its price only when the gems reach it, and then leaves no time to run.
TEST_F(CastleScreensTest, TheGemSkipPaysOnlyWhatTheGemsReach) {
    const ResearchNode& root = *ResearchModel::config->GetRootNode();
    ResearchController::EnhanceResearchNode(root.name, 7259);
    GameController::UpdateTotalGem(1000);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Research, false);
    Headless::Run(0.5);

    Tap("research/panel/body/info/running/gems");
    EXPECT_EQ(MainModel::totalGem(), 1000);
    EXPECT_GT(ResearchModel::GetEnhancingTime(), 7000);

    ResearchController::SkipEnhanceWithAd(-1800);
    ASSERT_EQ(ResearchModel::GetSkipEnhanceCost(), 900);
    Tap("research/panel/body/info/running/gems");
    EXPECT_EQ(MainModel::totalGem(), 100);
    EXPECT_EQ(ResearchModel::GetEnhancingTime(), 0);
}

}  // namespace
