#include <climits>
#include <cmath>
#include <map>
#include <numeric>

#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/localization/localization.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "quests/main/quest_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "store/summon/summon_config.h"
#include "store/summon/views/summon_rate_panels.h"
#include "support/game_fixture.h"

namespace {

// The summon popup alone, on its premium tab, for a player who has reached the magic items.
class MagicSummonTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        QuestModel::totalQuestCompleted.Set(70);
        MainModel::highestStage.Set(360);
        Layouts::Define("test-summon", R"(<canvas><include layout="summon/popup"/></canvas>)");
        Scene::LoadNow("test-summon");
        Run(0.1);
        GameController::OpenPopup(PopupType::Summon);
        Run(0.1);
    }

    static void Run(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.05) Scene::Step(0.05);
    }
    static Node& Find(const char* name) { return *Scene::root().FindDescendant(name); }
    static std::string Text(const char* parent, const char* name) {
        return Find(parent).FindDescendant(name)->Get<Label>()->plainText();
    }
    static void Tap(const char* parent, const char* name) { Find(parent).FindDescendant(name)->Get<Button>()->Click(); }
    static double Diamonds() { return MainModel::GetResource(ResourceType::Diamond); }
    static size_t Items() { return MagicItemModel::magicItemDataContainer().mIDatas.size(); }
};

TEST_F(MagicSummonTest, TheWeightsOfTheShippedTableSumTo100) {
    const std::vector<MagicItemRarityConfig> rarities = MagicItemModel::config->GetSummonableRarities();
    EXPECT_FLOAT_EQ(
        std::accumulate(rarities.begin(), rarities.end(), 0.0f,
                        [](float sum, const MagicItemRarityConfig& entry) { return sum + entry.summonRate; }),
        100);
}

// The draw of the summon, over the shipped weights; the summon itself draws through it, and only what has a weight.
TEST_F(MagicSummonTest, DrawnRaritiesFollowTheirWeights) {
    const std::vector<MagicItemRarityConfig> rarities = MagicItemModel::config->GetSummonableRarities();
    std::vector<float> weights;
    for (const MagicItemRarityConfig& entry : rarities) weights.push_back(entry.summonRate);
    constexpr int DRAWS = 40000;
    std::map<int, int> seen;
    for (int draw = 0; draw < DRAWS; ++draw) ++seen[GameUtils::GetRandomByWeight(weights)];
    for (size_t i = 0; i < rarities.size(); ++i) {
        const double p = weights[i] / 100.0;
        const double sigma = std::sqrt(DRAWS * p * (1 - p));
        EXPECT_NEAR(seen[static_cast<int>(i)], DRAWS * p, 5 * sigma + 1) << NameOf(rarities[i].rarity);
    }

    MagicItemController::SummonMagicItem(rarities, weights, 300);
    std::map<MagicItemRarity, int> summoned;
    for (const auto& item : MagicItemModel::magicItemDataContainer().mIDatas) ++summoned[item->magicItemRarity];
    EXPECT_EQ(MagicItemModel::magicItemDataContainer().mIDatas.size(), 300u);
    for (const auto& [rarity, count] : summoned) {
        EXPECT_TRUE(std::ranges::any_of(rarities, [&](const auto& entry) { return entry.rarity == rarity; }))
            << NameOf(rarity);
    }
    EXPECT_GT(summoned[MagicItemRarity::Common], summoned[MagicItemRarity::Rare]);
}

// Without rates, every step from Common to Epic1 comes alike, and none above.
TEST_F(MagicSummonTest, AnUnweightedSummonDrawsTheFourLowestStepsAlike) {
    MagicItemController::SummonMagicItem(800);
    std::map<MagicItemRarity, int> summoned;
    for (const auto& item : MagicItemModel::magicItemDataContainer().mIDatas) ++summoned[item->magicItemRarity];
    ASSERT_EQ(summoned.size(), 4u);
    for (const auto& [rarity, count] : summoned) {
        EXPECT_LE(rarity, MagicItemRarity::Epic1);
        EXPECT_NEAR(count, 200, 60) << NameOf(rarity);
    }
}

// The first opening gives the price of the first small pack, once; buying it spends exactly that and hides the
// free tag, and a pack that is too dear takes nothing.
TEST_F(MagicSummonTest, TheFirstBonusPaysTheFirstPackOnce) {
    GameController::OpenPopup(PopupType::Summon);
    Tap("summon", "tab-premium");
    Run(0.1);
    EXPECT_EQ(Diamonds(), 200);
    EXPECT_TRUE(Find("free-noti").activeInScene());
    Find("premium-scroll").SetActive(false);
    Find("premium-scroll").SetActive(true);
    EXPECT_EQ(Diamonds(), 200);

    Tap("magic-banner", "big-pack");
    EXPECT_EQ(Items(), 0u);
    Tap("magic-banner", "small-pack");
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Items(), 1u);
    EXPECT_FALSE(Find("free-noti").activeInScene());

    GameController::UpdateResource(ResourceType::Diamond, 1790);
    Tap("magic-banner", "big-pack");
    EXPECT_EQ(Items(), 11u);
}

// With a talisman summoned already, the magic items alone light the premium tab's "New", as they light the bottom
// bar's Summon, until the first one is summoned; below their stage there is nothing to announce.
TEST_F(MagicSummonTest, ThePremiumTabAnnouncesTheFirstMagicItemUntilOneIsSummoned) {
    const auto announced = [] { return Find("tab-premium").FindDescendant("notice-preimum")->activeInScene(); };
    MainModel::UpdateFistSummonTalismanStatus();
    GameController::QuestCompleted();
    EXPECT_TRUE(announced());

    Tap("summon", "tab-premium");
    Tap("magic-banner", "small-pack");
    ASSERT_EQ(Items(), 1u);
    EXPECT_FALSE(announced());

    MagicItemModel::firstSummon.Set(false);
    MainModel::highestStage.Set(348);
    GameController::StageCompleted();
    EXPECT_FALSE(announced());
}

TEST(SummonRateTest, OddsShowFourDecimals) {
    for (const auto& [percent, shown] : {std::pair{72.f, "72.0000%"},
                                         {12.5f, "12.5000%"},
                                         {0.f, "0.0000%"},
                                         {0.0125f, "0.0125%"},
                                         {0.00001f, "0.0000%"},
                                         {100.f, "100.0000%"}}) {
        EXPECT_EQ(FormatSummonRate(percent), shown) << percent;
    }
}

TEST_F(MagicSummonTest, TheRatePanelShowsEachTierAndBrowsesOnlyTheTable) {
    Tap("summon", "tab-premium");
    Tap("talisman-banner", "rates");
    const SummonRateConfig& talismans =
        *ConfigLoader::instance().summonConfig->GetSummonRateConfig(SummonType::Talisman);
    const SummonRateValue& row = talismans.values.front();
    EXPECT_EQ(Text("panel-summon-info", "level-text"), "LEVEL 1");
    EXPECT_EQ(Text("common", "rate"), "0.0000%");
    EXPECT_EQ(Text("uncommon", "rate"), FormatSummonRate(row.uncommonRate));
    EXPECT_EQ(Text("rare", "rate"), FormatSummonRate(row.rareRate - row.uncommonRate));

    Tap("panel-summon-info", "level-down");
    EXPECT_EQ(Text("panel-summon-info", "level-text"), "LEVEL 1");
    for (size_t i = 0; i < talismans.values.size() + 2; ++i) Tap("panel-summon-info", "level-up");
    EXPECT_EQ(Text("panel-summon-info", "level-text"), fmt::format("LEVEL {}", talismans.values.size()));
    EXPECT_EQ(MainModel::GetSummonLevel(SummonType::Talisman), 0);

    UIStackManager::PeekPopup();
    Run(0.3);
    EXPECT_FALSE(Find("panel-summon-info").activeInScene());
}

// The widest odds keep the rows' full size, in either language.
TEST_F(MagicSummonTest, TheWidestOddsFitTheirCells) {
    Tap("summon", "tab-premium");
    Tap("talisman-banner", "rates");
    Run(0.3);
    for (const char* locale : {"es", "en"}) {
        Localization::SetLocale(Localization::IndexOf(locale));
        for (const char* shown : {"100.0000%", "0.0125%"}) {
            Label& rate = *Find("panel-summon-info").FindDescendant("common")->FindDescendant("rate")->Get<Label>();
            rate.SetText(shown);
            UiLayout::Flush();
            EXPECT_EQ(rate.block().fontSize(), 40) << locale << " " << shown;
        }
    }
}

// A level saved past the table keeps its number on the panel, up to the largest, while the odds are the last row's.
TEST_F(MagicSummonTest, ALevelPastTheTableShowsItsNumberWithTheLastRowsOdds) {
    const SummonRateConfig& talismans =
        *ConfigLoader::instance().summonConfig->GetSummonRateConfig(SummonType::Talisman);
    const SummonRateValue& last = talismans.values.back();
    const int past = static_cast<int>(talismans.values.size()) + 3;
    for (const auto& [level, shown] :
         {std::pair{past, fmt::format("LEVEL {}", past + 1)}, {INT_MAX, fmt::format("LEVEL {}", INT_MAX)}}) {
        MainModel::UpdateSummonLevel(SummonType::Talisman, level);
        Tap("summon", "tab-premium");
        Tap("talisman-banner", "rates");
        EXPECT_EQ(Text("panel-summon-info", "level-text"), shown);
        EXPECT_EQ(Text("rare", "rate"), FormatSummonRate(last.rareRate - last.uncommonRate));
        Tap("panel-summon-info", "level-up");
        EXPECT_EQ(Text("panel-summon-info", "level-text"), shown);
        UIStackManager::PeekPopup();
        Run(0.3);
    }
}

// The top level of the toy panel shows its own values: they must be the odds that its row draws, tier by tier.
TEST_F(MagicSummonTest, TheToyPanelsTopLevelShowsWhatItsRowDraws) {
    const std::vector<SummonRateValue>& rows =
        ConfigLoader::instance().summonConfig->GetSummonRateConfig(SummonType::Toy)->values;
    const auto tiers = [](const SummonRateValue& row) {
        return std::vector{FormatSummonRate(row.commonRate), FormatSummonRate(row.uncommonRate - row.commonRate),
                           FormatSummonRate(row.rareRate - row.uncommonRate),
                           FormatSummonRate(row.epicRate - row.rareRate),
                           FormatSummonRate(row.legendaryRate - row.epicRate)};
    };
    const auto shown = [] {
        return std::vector{Text("common", "rate"), Text("uncommon", "rate"), Text("rare", "rate"), Text("epic", "rate"),
                           Text("legendary", "rate")};
    };
    MainModel::UpdateSummonLevel(SummonType::Toy, std::ssize(rows) - 1);
    Tap("toy-banner", "rates");
    EXPECT_EQ(shown(), tiers(rows.back()));
    EXPECT_EQ(Text("mythic", "rate"), "0.0000%");
    Tap("panel-summon-info", "level-down");
    EXPECT_EQ(shown(), tiers(rows[rows.size() - 2]));
}

// The magic odds list their rows inside their box, in the longer language too, with no note under them.
TEST_F(MagicSummonTest, TheMagicOddsRowsStandInsideTheirBox) {
    Localization::SetLocale(Localization::IndexOf("es"));
    Tap("magic-banner", "rates");
    Run(0.3);
    UiLayout::Flush();
    const Rect lastRow = Find("mi-rows").children().back()->worldRect();
    const Rect box = Find("mi-box").worldRect();
    Localization::SetLocale(Localization::IndexOf("en"));
    EXPECT_GE(lastRow.min.y, box.min.y);
    EXPECT_EQ(Scene::FindByName("mi-note"), nullptr);
}

TEST_F(MagicSummonTest, ReopeningTheMagicRatesBuildsOneRowPerRarity) {
    for (int open = 0; open < 2; ++open) {
        Tap("magic-banner", "rates");
        Run(0.3);
        EXPECT_EQ(Find("mi-rows").childCount(), MagicItemModel::config->GetSummonableRarities().size());
        UIStackManager::PeekPopup();
        Run(0.3);
    }
}

}  // namespace

namespace {

// A member's free talisman summons of the day, one tap each; a player who is not a member is offered the
// membership and spends nothing.
TEST_F(MagicSummonTest, TheVipSummonSpendsTheDaysFreeSummonsOneByOne) {
    std::vector<std::string> offers;
    GameController::suggestIAPEvent.Subscribe([&](const std::string& key) { offers.push_back(key); });
    Tap("summon", "tab-premium");
    for (int i = 0; i < 3; ++i) GameController::UpdateSummonWithAdCount(SummonType::Talisman, 1);
    GameController::UpdateSummonWithAdAmount(SummonType::Talisman, 35);
    Run(0.1);
    ASSERT_TRUE(Find("vip-sweep").activeInScene());
    Tap("talisman-banner", "vip-sweep");
    EXPECT_EQ(offers, std::vector<std::string>{"product-vip-sweep"});
    EXPECT_EQ(MainModel::GetSummonItemAmount(SummonType::Talisman), 0);

    VipSweepModel::startVipSweep.Set(Clock::Now().AddDays(3).ticks());
    VipSweepModel::UpdateDailyBonuses(2);
    VipSweepController::ClaimDailyBonusVip();
    Tap("talisman-banner", "vip-sweep");
    EXPECT_EQ(VipSweepModel::talismanSummonQuantity(), 1);
    EXPECT_EQ(MainModel::GetSummonItemAmount(SummonType::Talisman), 35);
}

}  // namespace

// Diamond prices name the diamond's own inline sprite, on the talisman banner and on the magic items'.
TEST_F(MagicSummonTest, DiamondPricesCarryTheDiamondSprite) {
    Tap("summon", "tab-premium");
    Run(0.1);
    for (const char* banner : {"talisman-banner", "magic-banner"}) {
        for (const char* pack : {"small-pack", "big-pack"}) {
            const std::string price =
                Find(banner).FindDescendant(pack)->FindDescendant("price-text")->Get<Label>()->text();
            EXPECT_TRUE(price.starts_with("<sprite name=\"icon_diamond\"> ")) << banner << " " << pack << ": " << price;
        }
    }
}
