#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "engine/app/headless.h"
#include "engine/render/canvas.h"
#include "equipment/equippable_item.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "store/iap_manager.h"
#include "store/summon/reward_boxes.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_controller.h"
#include "support/hud_fixture.h"

namespace {

class RewardBoxTest : public HudFixture {
protected:
    void OpenScreen() {
        Open(R"(<include layout="summon/reward-box"/>)");
        GameController::closeResultBoxSummonEvent.Subscribe([this] { ++closed; });
    }
    // Waits out the reveal and taps it away.
    void CloseBox() {
        Headless::Run(10);
        ASSERT_TRUE(Shown("reward-box/text-close"));
        Tap("reward-box/text-close");
    }

    int closed = 0;
};

// A box may draw any kind at any rarity up to Legendary: the shipped catalogues hold one of each.
TEST_F(RewardBoxTest, EveryKindHasItemsOfEveryRarityABoxCanDraw) {
    const ConfigLoader& configs = ConfigLoader::instance();
    for (const ItemRarity rarity :
         {ItemRarity::Common, ItemRarity::Uncommon, ItemRarity::Rare, ItemRarity::Epic, ItemRarity::Legendary}) {
        EXPECT_FALSE(configs.gearConfig->GetGearsByRarity(rarity).empty()) << NameOf(rarity);
        EXPECT_FALSE(configs.skillConfig->GetSkillByRarity(rarity).empty()) << NameOf(rarity);
        EXPECT_FALSE(CompanionModel::config->GetCompanionsByRarity(rarity).empty()) << NameOf(rarity);
    }
}

TEST_F(RewardBoxTest, EachTypeDrawsItsCountAndNothingElseDrawsAtAll) {
    for (const auto& [type, count] : {std::pair{BoxSummonType::SummonBox, 15},
                                      {BoxSummonType::LargeSummonBox, 35},
                                      {BoxSummonType::MegaSummonBox, 105},
                                      {static_cast<BoxSummonType>(7), 0}}) {
        EXPECT_EQ(std::ssize(RewardBoxes::Draw(type).result), count);
    }
}

// Over many boxes each kind follows its banner's row at the player's level, with everything above Legendary
// folded into Legendary; no summon is counted.
TEST_F(RewardBoxTest, RaritiesFollowTheRatesOfEachBannerUpToLegendary) {
    MainModel::UpdateSummonLevel(SummonType::Gear, 4);
    const int gearLevel = MainModel::GetSummonLevel(SummonType::Gear);
    std::map<SummonType, std::map<ItemRarity, int>> seen;
    std::map<SummonType, int> draws;
    for (int box = 0; box < 200; ++box) {
        for (const EquippableItem* item : RewardBoxes::Draw(BoxSummonType::MegaSummonBox).result) {
            const SummonType kind = *SummonController::BannerOf(item);
            ++seen[kind][item->rarity];
            ++draws[kind];
        }
    }
    EXPECT_EQ(MainModel::GetSummonLevel(SummonType::Gear), gearLevel);
    EXPECT_EQ(MainModel::summonAmount().Get(SummonType::Gear), 0);

    const SummonConfig& config = *ConfigLoader::instance().summonConfig;
    for (const SummonType kind : {SummonType::Gear, SummonType::Skill, SummonType::Companion}) {
        // Each kind takes a third of the draws.
        EXPECT_NEAR(draws[kind] / (200.0 * 105), 1.0 / 3, 0.01) << NameOf(kind);
        const SummonRateValue& row = *config.GetSummonRateValue(kind, MainModel::GetSummonLevel(kind));
        float lower = 0;
        for (const ItemRarity rarity : ValuesOf<ItemRarity>()) {
            const float upper = rarity == ItemRarity::Legendary  ? 100
                                : rarity > ItemRarity::Legendary ? lower
                                                                 : row.GetBound(rarity);
            const double p = std::max(0.0f, upper - lower) / 100.0;
            const double n = draws[kind];
            const double sigma = std::sqrt(n * p * (1 - p));
            EXPECT_NEAR(seen[kind][rarity], n * p, 5 * sigma + 1) << NameOf(kind) << " " << NameOf(rarity);
            lower = std::max(lower, upper);
        }
    }
}

// The first copy of a new item above Rare lights up, a second copy in the same box does not, and only the
// first books its owned effect.
TEST_F(RewardBoxTest, OnlyTheFirstCopyOfANewValuableItemIsHighlightedAndBooked) {
    for (const SummonType kind : {SummonType::Gear, SummonType::Skill}) MainModel::UpdateSummonLevel(kind, 40);
    for (int box = 0; box < 20; ++box) {
        std::set<std::string> owned;
        for (const auto& [id, copies] : MainModel::collectedEquippableAmount()) {
            if (MainModel::IsEquippableItemCollected(id)) owned.insert(id);
        }
        const RewardBoxDraw draw = RewardBoxes::Draw(BoxSummonType::MegaSummonBox);
        std::set<std::string> drawn;
        for (int position = 0; position < std::ssize(draw.result); ++position) {
            const EquippableItem& item = *draw.result[position];
            const bool fresh = !owned.contains(item.itemID) && drawn.insert(item.itemID).second;
            EXPECT_EQ(draw.IsHighlighted(position), fresh && item.rarity > ItemRarity::Rare) << item.itemID;
            EXPECT_TRUE(MainModel::IsEquippableItemCollected(item.itemID));
        }
    }
}

TEST_F(RewardBoxTest, BoxesQueueAndOpenOneAfterAnotherWithOneCloseEach) {
    OpenScreen();
    for (int i = 0; i < 3; ++i) GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
    Headless::Step();
    // A tap during the reveal does nothing.
    Tap("reward-box/text-close");
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(RewardBoxes::queue().size(), 2u);
    for (int box = 1; box <= 3; ++box) {
        CloseBox();
        EXPECT_EQ(closed, box);
    }
    EXPECT_FALSE(Shown("reward-box/bg"));
    EXPECT_TRUE(RewardBoxes::queue().empty());
}

TEST_F(RewardBoxTest, AMegaBoxGrowsItsGridFourteenRows) {
    OpenScreen();
    GameController::ShowResultBoxSummon(BoxSummonType::MegaSummonBox);
    Headless::Run(15);
    EXPECT_EQ(At("reward-box/container").size().y, 1240 + 14 * 179);
}

// Each item stands at nine tenths of its cell from the frame it turns up in, and the hint to close holds still.
TEST_F(RewardBoxTest, ItemsTurnUpAtNineTenthsOfTheirSizeAndTheHintHoldsStill) {
    OpenScreen();
    GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
    const Node& grid = At("reward-box/container");
    int otherScales = 0;
    for (int frame = 0; frame < 600 && !Shown("reward-box/text-close"); ++frame) {
        Headless::Step();
        otherScales += static_cast<int>(std::ranges::count_if(
            grid.children(), [](const auto& cell) { return cell->scale().x != 0.9f || cell->scale().y != 0.9f; }));
    }
    EXPECT_EQ(grid.childCount(), 15);
    EXPECT_EQ(otherScales, 0);

    Headless::Run(1);
    const CanvasGroup* group = At("reward-box/text-close").Get<CanvasGroup>();
    EXPECT_FLOAT_EQ(group ? group->alpha() : 1, 1);
}

// The night behind the items shows at once: none of its pieces grows or swells as it opens.
TEST_F(RewardBoxTest, TheNightShowsAtOnceWithoutAnOpeningOfItsOwn) {
    OpenScreen();
    GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
    const Node& night = At("reward-box/bg");
    int grown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Headless::Step();
        for (const auto& piece : night.children()) grown += piece->active() && piece->scale().x != 1 ? 1 : 0;
    }
    EXPECT_EQ(grown, 0);
}

// A box waits in the save until it is drawn, and what it drew is collected before it shows.
TEST_F(RewardBoxTest, AKillLosesNoBoxAndPaysNoneTwice) {
    OpenScreen();
    GameController::ShowResultBoxSummon(BoxSummonType::SummonBox);
    GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox);
    Headless::Step();
    const auto collected = MainModel::collectedEquippableAmount();
    EXPECT_FALSE(collected.empty());

    Kill();
    EXPECT_EQ(RewardBoxes::queue(), std::vector<int>{1});
    EXPECT_EQ(MainModel::collectedEquippableAmount(), collected);
    OpenScreen();
    Headless::Run(0.2);
    EXPECT_TRUE(RewardBoxes::queue().empty());
    CloseBox();
    EXPECT_EQ(closed, 1);
}

}  // namespace

namespace {

// A grant is saved whole, with the frame's one write: a kill inside it leaves the save as it was before.
TEST_F(RewardBoxTest, AGrantAndTheBoxesItOpensAreWrittenOnlyAtTheEndOfTheFrame) {
    OpenScreen();
    Preferences& device = *Platform::Get().preferences;
    int writes = 0;
    device.beforeCommit = [&writes, write = device.beforeCommit] {
        ++writes;
        write();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> grants = {
        {"the guide pass, with its boxes", [] { IAPManager::GrantPack(IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE); }},
        {"a box queued", [] { RewardBoxes::Queue(BoxSummonType::MegaSummonBox); }},
        {"a box opened", [] { RewardBoxes::OpenNext(); }},
    };
    for (const auto& [name, grant] : grants) {
        writes = 0;
        grant();
        EXPECT_EQ(writes, 0) << name << " was written in the middle of its frame";
        Headless::Step();
        EXPECT_EQ(writes, 1) << name << " was not written with its frame";
    }
}

}  // namespace
