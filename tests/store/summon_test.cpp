#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/base/named_enum.h"
#include "engine/scene/binder.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "platform/platform.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/views/tutorial_view.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "services/system_controller.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_controller.h"
#include "store/summon/summon_rules.h"
#include "store/summon/views/popup_summon.h"
#include "store/summon/views/summon_banner.h"
#include "store/summon/views/summon_talisman.h"
#include "support/game_fixture.h"
#include "ui/ui_config.h"

namespace {

using SummonDrawTest = BootedGameFixture;

TEST_F(SummonDrawTest, OverManyDrawsTheRaritiesMatchTheirTable) {
    constexpr int DRAWS = 20'000;
    const SummonConfig& config = *ConfigLoader::instance().summonConfig;
    for (const SummonType type : ValuesOf<SummonType>()) {
        for (const int level : {0, 99}) {
            SCOPED_TRACE(testing::Message() << NameOf(type) << " at level " << level);
            MainModel::UpdateSummonLevel(type, level);
            const SummonRateValue& rates = *config.GetSummonRateValue(type, level);

            std::map<ItemRarity, int> counts;
            if (type == SummonType::Toy) {
                // Thousands of kept toys would take minutes to save.
                for (int i = 0; i < DRAWS; ++i) ++counts[SummonRules::RollRarity(type).value()];
            } else {
                for (const EquippableItem* item : SummonController::Summon(type, DRAWS).items) ++counts[item->rarity];
            }

            const double lowestRoll = type == SummonType::Talisman ? 1 : 0;
            double below = lowestRoll;
            for (const ItemRarity rarity : ValuesOf<ItemRarity>()) {
                const double bound = std::max<double>(below, rates.GetBound(rarity));
                const double chance = (bound - std::exchange(below, bound)) / (100 - lowestRoll);
                EXPECT_NEAR(counts[rarity], DRAWS * chance, 4.5 * std::sqrt(DRAWS * chance * (1 - chance)))
                    << NameOf(rarity);
            }
        }
    }
}

TEST_F(SummonDrawTest, OnlyAFirstCopyIsBookedAndFromEpicHighlighted) {
    MainModel::UpdateSummonLevel(SummonType::Gear, 99);
    std::map<const EquippableItem*, int> copies;
    double weaponBonus = 0;
    for (const int multiplier : {0, 3}) {
        const SummonBatch batch = SummonController::Summon(SummonType::Gear, 120, multiplier);
        std::vector<int> firstValuable;
        for (int i = 0; i < std::ssize(batch.items); ++i) {
            const EquippableItem* item = batch.items[i];
            if (copies[item] == 0 && item->rarity > ItemRarity::Rare) firstValuable.push_back(i);
            if (copies[item] == 0 && dynamic_cast<const Weapon*>(item)) weaponBonus += item->GetOwnedEffectByLevel(0);
            copies[item] += std::max(1, multiplier);
        }
        EXPECT_EQ(batch.firstValuableIndexs, firstValuable);
    }
    for (const auto& [item, count] : copies) EXPECT_EQ(item->amount(), count) << item->itemID;
    EXPECT_NEAR(Bonus(StatsSource::Weapon, PlayerStats::ATK), weaponBonus, weaponBonus * 1e-6);
    EXPECT_EQ(MainModel::GetSummonItemAmount(SummonType::Gear), 480);
}

TEST_F(SummonDrawTest, ABatchGainsOneLevelAndTalismansNone) {
    SummonController::Summon(SummonType::Skill, 2000);
    MainModel::CollectSummonItem(SummonType::Talisman, 2'000'000'000);
    SummonController::Summon(SummonType::Talisman, 1);
    EXPECT_EQ(MainModel::GetSummonLevel(SummonType::Skill), 1);
    EXPECT_EQ(MainModel::GetSummonLevel(SummonType::Talisman), 0);
    // The surplus stays counted: the next batch, however small, takes the next level.
    SummonController::Summon(SummonType::Skill, 1);
    EXPECT_EQ(MainModel::GetSummonLevel(SummonType::Skill), 2);
}

TEST_F(SummonDrawTest, LevelsOutsideTheTableReadItsNearestRowAndADamagedLevelTheFirstBar) {
    const SummonConfig& config = *ConfigLoader::instance().summonConfig;
    const std::vector<SummonRateValue>& rows = config.GetSummonRateConfig(SummonType::Gear)->values;
    EXPECT_EQ(config.GetSummonRateValue(SummonType::Gear, -1), &rows.front());
    EXPECT_EQ(config.GetSummonRateValue(SummonType::Gear, std::ssize(rows)), &rows.back());
    EXPECT_EQ(SummonRateConfig{}.maxAdsPerDay, 3);

    // A saved level below 0, or a count short of the level's start, shows the first level's empty bar.
    MainModel::UpdateSummonLevel(SummonType::Gear, -3);
    EXPECT_EQ(SummonRules::GetProgress(SummonType::Gear).LevelText(), "Lv.1");
    MainModel::UpdateSummonLevel(SummonType::Gear, 2);
    MainModel::CollectSummonItem(SummonType::Gear, 10);
    EXPECT_EQ(SummonRules::GetProgress(SummonType::Gear).Text(), fmt::format("0/{}", rows[2].levelUpCondition));
}

// The popup alone, open on its first tab, for a player who has unlocked every banner and watches no videos.
class SummonPopupTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        QuestModel::totalQuestCompleted.Set(70);
        MainModel::highestStage.Set(200);
        MainModel::RemoveAdForever();
        Layouts::Define("test-summon", R"(<canvas><node name="timers" component="GameTimerManager"/>
                                          <include layout="summon/popup"/></canvas>)");
        Scene::LoadNow("test-summon");
        Run(0.1);
        GameController::OpenPopup(PopupType::Summon);
    }

    static void Run(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.05) Scene::Step(0.05);
    }
    static Node& Find(const char* parent, const char* name) {
        return *Scene::root().FindDescendant(parent)->FindDescendant(name);
    }
    static bool Shown(const char* parent, const char* name) { return Find(parent, name).activeInScene(); }
    static void Tap(const char* parent, const char* name) { Find(parent, name).Get<Button>()->Click(); }
    static void Back() { UIStackManager::PeekPopup(); }
    static int Summoned(SummonType type) { return MainModel::GetSummonItemAmount(type); }
};

TEST_F(SummonPopupTest, OnlyTheCompanionStepScrollsTheBannersAndToTheirFarEnd) {
    ScrollView& list = *Scene::root().FindDescendant("gear-banner")->GetInParents<ScrollView>();
    list.SetNormalizedPosition({0, 1});
    TutorialView::snapScrollSummonEvent.Raise(3);
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1);
    TutorialView::snapScrollSummonEvent.Raise(2);
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 0);
}

TEST_F(SummonPopupTest, APackNeedsItsWholePrice) {
    for (const auto& [banner, type] : {std::pair{"gear-banner", SummonType::Gear},
                                       {"skill-banner", SummonType::Skill},
                                       {"companion-banner", SummonType::Companion}}) {
        GameController::UpdateTotalGem(499);
        Tap(banner, "small-pack");
        EXPECT_EQ(Summoned(type), 0) << banner;
        GameController::UpdateTotalGem(1);
        Tap(banner, "big-pack");
        Tap(banner, "small-pack");
        EXPECT_EQ(Summoned(type), 11) << banner;
        EXPECT_EQ(MainModel::totalGem(), 0);
    }
}

// The quests hear of the draws asked for by the time the reveal opens, from every banner that reports them.
TEST_F(SummonPopupTest, EveryBannerReportsItsDrawsToTheQuestsBeforeItsReveal) {
    std::vector<int> heardAtReveal;
    SummonType shown = SummonType::Gear;
    GameController::summonResultEvent.Subscribe(
        [&](auto&&...) { heardAtReveal.push_back(QuestModel::GetQuestSummon(shown)); });
    for (const auto& [banner, type] : {std::pair{"gear-banner", SummonType::Gear},
                                       {"skill-banner", SummonType::Skill},
                                       {"companion-banner", SummonType::Companion}}) {
        shown = type;
        GameController::UpdateTotalGem(500);
        Tap(banner, "small-pack");
        Back();
    }
    EXPECT_EQ(heardAtReveal, (std::vector{11, 11, 11}));
}

// Only the talisman banner writes its currency before its prices; a price too dear is pure red.
TEST_F(SummonPopupTest, PricesArePlainNumbersSaveTheTalismansAndRedWhenTooDear) {
    GameController::UpdateTotalGem(0);
    Tap("summon", "tab-premium");
    for (const char* banner : {"gear-banner", "skill-banner", "companion-banner", "toy-banner", "talisman-banner"}) {
        for (const char* pack : {"small-pack", "big-pack"}) {
            Label& price = *Find(banner, pack).FindDescendant("price-text")->Get<Label>();
            const bool tagged = price.text().starts_with("<sprite");
            EXPECT_EQ(tagged, std::string_view(banner) == "talisman-banner") << banner << " " << price.text();
            if (!tagged) EXPECT_GT(std::stoi(price.text()), 0) << banner;
        }
    }
    EXPECT_EQ(Find("gear-banner", "small-pack").FindDescendant("price-text")->Get<Label>()->color(),
              (Color{1, 0, 0, 1}));
}

TEST_F(SummonPopupTest, VideoSummonsGrowWaitAndRunOutUntilMidnight) {
    for (const int total : {11, 23, 36}) {
        Tap("gear-banner", "video");
        Tap("gear-banner", "video");
        EXPECT_EQ(Summoned(SummonType::Gear), total);
        EXPECT_EQ(Shown("gear-banner", "timer"), total != 36);
        GameController::CountdownSummonWithAdComplete(SummonType::Gear);
    }
    Tap("gear-banner", "video");
    EXPECT_EQ(Summoned(SummonType::Gear), 36);

    MainModel::CheatNextDay();
    GameController::UpdateDailyLogin();
    EXPECT_EQ(MainModel::GetSummonWithAdAmount(SummonType::Gear), 14);
    MainModel::UpdateSummonWithAdAmount(SummonType::Gear, 35);
    Tap("gear-banner", "video");
    EXPECT_EQ(Summoned(SummonType::Gear), 71);
    EXPECT_EQ(MainModel::GetSummonWithAdAmount(SummonType::Gear), 35);
}

// The panel that explains how video summons grow runs the banner's own video summon, which waits out the cooldown.
TEST_F(SummonPopupTest, TheVideoSummonRunFromOutsideTheBannerWaitsOutTheCooldown) {
    SummonBanner& gear = *Scene::root().FindDescendant("gear-banner")->Get<SummonBanner>();
    gear.SummonWithAd();
    gear.SummonWithAd();
    EXPECT_EQ(Summoned(SummonType::Gear), 11);
    EXPECT_TRUE(Shown("gear-banner", "timer"));
}

// The timer follows every tick of its cooldown, also while the popup is closed.
TEST_F(SummonPopupTest, TheVideoTimerFollowsTheCooldownWhileTheBannerIsHidden) {
    Tap("companion-banner", "video");
    GameController::ClosePopup(PopupType::Summon);
    Run(0.5);
    ASSERT_FALSE(Shown("companion-banner", "timer"));
    GameController::SetSummonWithAdRemainTime(SummonType::Companion, 125);
    EXPECT_EQ(Find("companion-banner", "timer").Get<Label>()->text(), GameUtils::TimeToString(125));
}

TEST_F(SummonPopupTest, ToyVideosHaveNoCooldownAndKeepTheBadgeLit) {
    // The toy banner keeps no cooldown: even one announced for toys shows no timer there.
    GameController::countdownSummonWithAdEvent.Raise(SummonType::Toy);
    EXPECT_FALSE(Shown("toy-banner", "timer"));
    Tap("toy-banner", "small-pack");
    Back();
    for (const char* banner : {"gear-banner", "skill-banner", "companion-banner"}) Tap(banner, "video");
    for (const int total : {2, 3, 4}) {
        EXPECT_TRUE(Shown("tab-summon", "summon-ads-noti"));
        Tap("toy-banner", "video");
        EXPECT_EQ(std::ssize(ToyModel::toyDataContainer().toyDatas), total);
    }
    EXPECT_FALSE(Shown("tab-summon", "summon-ads-noti"));
}

TEST_F(SummonPopupTest, AFullToyBoxWarnsAndAShortageRaisesAnOffer) {
    std::vector<std::string> offers;
    GameController::suggestIAPEvent.Subscribe([&](const std::string& offer) { offers.push_back(offer); });
    Tap("toy-banner", "big-pack");
    IAPManager::UpdateMonthlyPackBought(IAPManager::PRODUCT_ACCESSORY_MONTHLY_1, 2);
    Tap("toy-banner", "big-pack");
    EXPECT_EQ(offers, (std::vector<std::string>{"product-monthly-accessory", "product-weekly-accessory"}));

    ToyConfig* smallBox = ConfigLoader::instance().Keep(*ToyModel::toyConfig);
    smallBox->maxToyAmount = 3;
    ToyModel::toyConfig = smallBox;
    GameController::UpdateResource(ResourceType::HeartGem, 90);
    Tap("toy-banner", "big-pack");
    Tap("reveal", "button-small-pack");
    Tap("toy-banner", "video");
    EXPECT_EQ(Summoned(SummonType::Toy), 10);
    EXPECT_EQ(MainModel::GetResource(ResourceType::HeartGem), 10);
    EXPECT_TRUE(Shown("toy-warning", "ok"));

    // The warning closes by its button alone: the back key passes it by and closes the reveal.
    Back();
    Run(0.4);
    EXPECT_TRUE(Shown("toy-warning", "ok"));
    EXPECT_FALSE(Shown("reveal", "bg"));
    Tap("toy-warning", "ok");
    // Its button still answers while the warning shrinks away.
    Run(0.1);
    Node& ok = Find("toy-warning", "ok");
    EXPECT_EQ(Input::HitTest(ok.worldRect().center()), &ok);
    Run(0.4);
    EXPECT_FALSE(Shown("toy-warning", "ok"));
}

TEST_F(SummonPopupTest, TheFreeTalismansComeBackAfterMidnight) {
    GameController::FakePopupClick(PopupType::Summon, 4);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Shown("talisman-banner", "free"));
        Tap("talisman-banner", "free");
        Back();
    }
    EXPECT_FALSE(Shown("talisman-banner", "free"));
    EXPECT_TRUE(Shown("talisman-banner", "big-pack"));

    GameController::ClosePopup(PopupType::Summon);
    MainModel::CheatNextDay();
    GameController::UpdateDailyLogin();
    GameController::OpenPopup(PopupType::Summon);
    EXPECT_TRUE(Shown("talisman-banner", "free"));
}

// The free gems' badge waits for the gem tab to open, and shows as soon as the quest that opens it is done.
TEST_F(SummonPopupTest, TheFreeGemBadgeComesWithTheGemTab) {
    const auto badge = [] { return Shown("tab-gems", "free-gem-noti"); };
    GameController::ClosePopup(PopupType::Summon);
    QuestModel::totalQuestCompleted.Set(11);
    GameController::OpenPopup(PopupType::Summon);
    EXPECT_FALSE(badge());

    QuestModel::totalQuestCompleted.Set(12);
    GameController::QuestCompleted();
    EXPECT_TRUE(badge());
    GameController::ClaimFreeDailyGem();
    EXPECT_FALSE(badge());
}

// The day's free gems turn the gem page to gems for a video at once; the video has no daily limit and is shown even
// to a player without ads. Each claim reports its own income, once per play mode.
TEST_F(SummonPopupTest, TheFreeGemsTurnToGemsForAVideo) {
    const auto reports = [] { return std::ranges::count(TrackingManager::QueuedEventNames(), "resource_source"); };
    MainModel::canSaveCoinAndStatsLevel = true;
    Layouts::Instantiate("services/services", Scene::root());
    SystemController::InitAds();
    Tap("summon", "tab-gems");
    Run(0.3);
    const double gems = MainModel::totalGem();
    const long reported = reports();

    Tap("gem-page", "free-gem");
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
    EXPECT_FALSE(Shown("gem-page", "free-gem"));
    EXPECT_TRUE(Shown("gem-page", "ad-gem"));
    for (int video = 0; video < 2; ++video) {
        Tap("gem-page", "ad-gem");
        Run(3.2);
    }
    EXPECT_EQ(MainModel::totalGem(), gems + 200 + 500);
    EXPECT_EQ(reports() - reported, 3 * 2);
}

// A tab tapped while the frame still slides to the one before stops no slide: that slide ends in its punch. However
// soon the next tab follows, each punch swings back to the selected scale.
TEST_F(SummonPopupTest, ATabTappedDuringTheFramesSlideLeavesThatSlidesPunch) {
    Node& popup = *Scene::root().FindDescendant("summon");
    const Node& frame = *popup.FindDescendant("selected-tab-image");
    const auto step = [](double seconds) {
        for (double passed = 0; passed < seconds - 1e-9; passed += 1.0 / 60) Scene::Step(1.0 / 60);
    };
    popup.SendMessage("TabOnClick", 1);
    step(0.15);
    popup.SendMessage("TabOnClick", 2);
    step(0.05);
    EXPECT_FLOAT_EQ(frame.scale().x, 1.15f);
    bool punched = false;
    for (int frames = 0; frames < 6; ++frames) {
        step(1.0 / 60);
        punched = punched || std::abs(frame.scale().x - 1.15f) > 0.001f;
    }
    EXPECT_TRUE(punched);
    step(1);
    EXPECT_NEAR(frame.scale().x, 1.15f, 1e-4);
    EXPECT_NEAR(frame.anchoredPosition().x, 0, 0.01f);
}

// Closed while it still springs open, the video panel shrinks from its full size.
TEST_F(SummonPopupTest, TheVideoPanelShrinksFromItsFullSize) {
    PopupSummon& popup = *Scene::root().FindDescendant("summon")->Get<PopupSummon>();
    const Node& panel = Find("summon", "ad-panel");
    popup.ShowAdInfor(3, 10, "Gear", [] {});
    Scene::Step(0.02);
    ASSERT_LT(panel.scale().x, 0.95f);
    popup.HideAdInfor(/*immediately=*/false);
    Scene::Step(0.01);
    EXPECT_GT(panel.scale().x, 0.99f);
    Run(0.4);
    EXPECT_FALSE(panel.activeInScene());
}

TEST_F(SummonPopupTest, AutoSummonRunsUntilStoppedOrPoorAndEndsWithThePopup) {
    GameController::UpdateTotalGem(500 + 5 * 1500);
    Tap("gear-banner", "small-pack");
    Run(6);
    Tap("reveal", "button-auto");
    // The running auto summon shows its counter and its stop button, with no caption between them.
    const Node& autoDisplay = Find("reveal", "auto-display");
    for (int i = 0; i < autoDisplay.childCount(); ++i) EXPECT_FALSE(autoDisplay.child(i).Get<Label>()) << i;
    Back();
    Tap("reveal", "button-stop-auto");
    Run(15);
    EXPECT_EQ(MainModel::totalGem(), 4 * 1500);
    EXPECT_TRUE(Shown("reveal", "button-big-pack"));

    const EquippableItem* reported = nullptr;
    GameController::summonResultCompleteEvent.Subscribe([&](const EquippableItem* item) { reported = item; });
    const EquippableItem* first = nullptr;
    GameController::summonResultEvent.Subscribe(
        [&](const std::vector<const EquippableItem*>& items, const SummonData&, bool, bool) { first = items.front(); });
    Tap("reveal", "button-auto");
    GameController::ClosePopup(PopupType::Summon);
    EXPECT_EQ(reported, first);
    EXPECT_FALSE(MainModel::hasCustomZonePopupDisplayed);

    GameController::OpenPopup(PopupType::Summon);
    Tap("gear-banner", "big-pack");
    Run(15);
    EXPECT_EQ(MainModel::totalGem(), 2 * 1500);

    Tap("reveal", "button-auto");
    Run(25);
    EXPECT_EQ(MainModel::totalGem(), 0);
    EXPECT_FALSE(Shown("reveal", "button-auto"));
    EXPECT_TRUE(Shown("reveal", "button-close"));
}

// Gems that arrive while a batch is on show light its repeat buttons at once: gems have an event of their own.
TEST_F(SummonPopupTest, GemsGainedOverTheRevealLightItsRepeatButtons) {
    GameController::UpdateTotalGem(500 - MainModel::totalGem());
    Tap("gear-banner", "small-pack");
    Run(6);
    ASSERT_EQ(MainModel::totalGem(), 0);
    const Image& repeat = *Find("reveal", "button-small-pack").Get<Image>();
    const SpriteName tooDear = repeat.sprite();
    GameController::UpdateTotalGem(5000);
    EXPECT_NE(repeat.sprite(), tooDear);
}

// A lone centred item stands in the middle of the grid at its cell's own scale from the frame it turns up in, as a
// full batch does.
TEST_F(SummonPopupTest, ALoneCentredItemRevealsInTheMiddleAtItsCellsScale) {
    std::vector<const EquippableItem*> items;
    SummonData data;
    GameController::summonResultEvent.Subscribe(
        [&](const std::vector<const EquippableItem*>& result, const SummonData& summon, bool, bool) {
            items = result;
            data = summon;
        });
    GameController::UpdateTotalGem(500);
    Tap("gear-banner", "small-pack");
    Run(6);
    ASSERT_FALSE(items.empty());
    GameController::ShowSummonResult({items.front()}, data, /*center=*/true, /*allowContinue=*/false);
    Node& grid = Find("reveal", "container");
    int otherScales = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Headless::Step();
        for (const auto& cell : grid.children()) otherScales += cell->scale().x != 0.9f ? 1 : 0;
    }
    EXPECT_EQ(otherScales, 0);

    ASSERT_EQ(grid.children().size(), 1u);
    EXPECT_FLOAT_EQ(grid.scale().x, 1);
    EXPECT_FLOAT_EQ(grid.children().front()->scale().x, 0.9f);
}

// The night behind a summon shows at once: none of its pieces grows or swells as it opens.
TEST_F(SummonPopupTest, TheRevealsNightShowsAtOnceWithoutAnOpeningOfItsOwn) {
    GameController::UpdateTotalGem(500);
    Tap("gear-banner", "small-pack");
    const Node& night = Find("reveal", "bg");
    ASSERT_TRUE(night.activeInScene());
    int grown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Headless::Step();
        for (const auto& piece : night.children()) grown += piece->active() && piece->scale().x != 1 ? 1 : 0;
    }
    EXPECT_EQ(grown, 0);
}

// Only an Epic or a Legendary find has a sound of its own, which the reveal plays; the effects over a cell play none.
TEST_F(SummonPopupTest, TheCellEffectsPlayNoSoundOfTheirOwn) {
    const UIConfig& look = UIConfig::Get();
    Node& cell = Scene::root();
    for (const ItemRarity rarity : ValuesOf<ItemRarity>()) {
        for (const LayoutName& layout :
             {look.GetSummonEffect(rarity, true), look.GetSummonEffect(rarity, false), look.GetSummonFrame(rarity)}) {
            if (layout.empty()) continue;
            const size_t playing = SoundManager::heldEffectCount();
            Template(layout).Instantiate(cell);
            EXPECT_EQ(SoundManager::heldEffectCount(), playing) << layout;
        }
    }
}

// A banner is shorter than its art so that its buttons clear the tabs; it must not get narrower than they are. Every
// state shows its buttons whole, apart and inside the frame: the talisman's with and without the daily gifts, the
// videos and the membership and its summons, which bring it up to four buttons.
TEST_F(SummonPopupTest, EveryBannerHoldsItsButtonsInsideItsFrame) {
    const auto expectButtonsInside = [](const char* banner, int least) {
        UiLayout::Flush();
        const Rect frame = Scene::root().FindDescendant(banner)->worldRect();
        std::vector<Rect> faces;
        for (const auto& button : Find(banner, "buttons").children()) {
            if (!button->activeInScene()) continue;
            const Rect face = button->worldRect();
            EXPECT_TRUE(frame.Contains(face.min) && frame.Contains(face.max)) << banner << "/" << button->name();
            for (const Rect& other : faces) EXPECT_FALSE(face.Overlaps(other)) << banner << "/" << button->name();
            faces.push_back(face);
        }
        EXPECT_GE(std::ssize(faces), least) << banner;
    };
    const auto reopen = [] {
        GameController::ClosePopup(PopupType::Summon);
        Run(0.5);
        GameController::OpenPopup(PopupType::Summon);
        Tap("summon", "tab-summon");
        Run(0.1);
    };
    for (const bool videosSpent : {false, true}) {
        SCOPED_TRACE(videosSpent ? "videos spent" : "videos left");
        if (videosSpent) {
            for (const SummonType type : ValuesOf<SummonType>()) {
                while (SummonController::GetAdsLeft(type) > 0) MainModel::UpdateSummonWithAdCount(type, 1);
            }
        }
        for (const int gifts : {0, SummonTalisman::FREE_PER_DAY}) {
            for (const bool member : {false, true}) {
                for (const int summons : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "gifts claimed " << gifts << ", member " << member
                                                    << ", membership summons " << summons);
                    MainModel::dailyTalismanClaimed.Set(gifts);
                    VipSweepModel::startVipSweep.Set(member ? (Clock::Now() + TimeSpan::FromDays(10)).ticks() : 0);
                    VipSweepModel::talismanSummonQuantity.Set(summons);
                    reopen();
                    for (const char* banner : {"gear-banner", "skill-banner", "companion-banner", "toy-banner"}) {
                        expectButtonsInside(banner, 3);
                    }
                    GameController::FakePopupClick(PopupType::Summon, 4);
                    expectButtonsInside("talisman-banner", 3);
                    expectButtonsInside("magic-banner", 2);
                }
            }
        }
    }
}

}  // namespace

namespace {

// Two ended seasons, each with a hero of its own, which the special page offers side by side.
std::string EndedSeason(const std::string& id, const std::string& hero) {
    std::string levels;
    for (int level = 1; level <= 30; ++level) {
        levels += fmt::format(R"({}{{"level": {}, "normalRewardId": "gem", "premiumRewardId": "{}"}})",
                              level > 1 ? "," : "", level, level == 1 ? hero : "gem");
    }
    return R"({"battlePassId": ")" + id + R"(", "titleName": "T", "timeRemaining": 1209600, "expIncreaseLevel": 20,
        "iconQuest": "battle-pass/season-1-icon", "backGround": "battle-pass/season-1-background",
        "questBattlePass": [], "seasonPasses": [)" +
           levels + "]}";
}

// The gem, diamond and special pages show their packs, the free gems and the season hero under no heading or caption of
// their own: the room between the sections sets them apart.
TEST_F(SummonPopupTest, TheShopPagesWriteNoHeadingsOverTheirSections) {
    const auto expectNoLabelAmong = [](const Node& parent, const char* where) {
        for (int i = 0; i < parent.childCount(); ++i) EXPECT_FALSE(parent.child(i).Get<Label>()) << where << " " << i;
    };
    for (const char* page : {"gem-page", "premium-page", "special-page"}) {
        const ScrollView* list = Scene::root().FindDescendant(page)->Get<ScrollView>();
        ASSERT_TRUE(list) << page;
        expectNoLabelAmong(list->content(), page);
    }
    expectNoLabelAmong(Find("premium-page", "heading"), "the diamond counter's row");
    expectNoLabelAmong(Find("gem-page", "free-gems"), "the free gems");
}

// The gem page's hero pack sends its shards where its gems land, on the top bar's gem counter, and not to the middle
// of the screen.
TEST_F(SummonPopupTest, TheHeroPacksShardsLandWithItsGems) {
    Layouts::Define("test-summon-bar", R"(<canvas><node name="timers" component="GameTimerManager"/>
                                          <include layout="hud/top-bar"/><include layout="summon/popup"/></canvas>)");
    Scene::LoadNow("test-summon-bar");
    Run(0.1);
    GameController::OpenPopup(PopupType::Summon);
    Platform::Get().purchaseScreen = [](const PurchaseRequest&, auto onAnswer) { onAnswer(true); };
    std::map<ResourceType, std::optional<Vec2>> landings;
    GameController::updateResourceUiEvent.Subscribe([&](ResourceType resource, Vec2, std::optional<Vec2> to, double,
                                                        const Action&,
                                                        CurrencyEffectPosition) { landings[resource] = to; });

    Tap("summon", "tab-gems");
    Run(0.3);
    Tap("button-pack-character18", "buy");
    for (int frame = 0; frame < 20 && !landings.contains(ResourceType::EXPShard); ++frame) Run(0.05);
    ASSERT_TRUE(landings.contains(ResourceType::Gem));
    ASSERT_TRUE(landings.contains(ResourceType::EXPShard));
    ASSERT_TRUE(landings[ResourceType::EXPShard].has_value());
    EXPECT_EQ(landings[ResourceType::EXPShard], landings[ResourceType::Gem]);
    EXPECT_EQ(*landings[ResourceType::Gem], Find("top-bar", "gem-sample").position());
}

class SeasonHeroPickerTest : public SummonPopupTest {
protected:
    void Configure() override {
        // The table names a pass quest of every kind.
        std::string kinds;
        for (const char* kind :
             {"ClearGoldRush", "SummonGear", "SummonCompanion", "WeeklyLogin", "ObtainReward", "SummonSkill",
              "ClearBossRush", "ClearVillageRaid", "ClearBullDemonKing", "CompleteDailyQuest", "FlipCard"}) {
            kinds += fmt::format(R"({}{{"questId": "q-{}", "languageId": "X", "questType": "{}",
                                     "questTimeBattlePass": "Daily"}})",
                                 kinds.empty() ? "" : ",", kind, kind);
        }
        BattlePassBridge::Init(Table<BattlePassConfig>(R"({"keyLanguages": [], "dataBattlePass": {
            "questTypeBattlePasses": [)" + kinds + R"(], "rewardBattlePasses": [
            {"rewardId": "gem", "languageNameId": "RESOURCE_GEM", "rewardType": "Gem", "rewardAmount": 100, "rewardIcon": "resources/gem"},
            {"rewardId": "rue", "languageNameId": "X", "rewardType": "Hero", "characterId": "character-9", "rewardAmount": 1, "rewardIcon": "portraits/rue-round"},
            {"rewardId": "vesper", "languageNameId": "X", "rewardType": "Hero", "characterId": "character-10", "rewardAmount": 1, "rewardIcon": "portraits/vesper-round"},
            {"rewardId": "chest", "languageNameId": "X", "rewardType": "LargeSummonBox", "rewardAmount": 1, "rewardIcon": "rewards/large-summon-box"}]},
            "battlePassConfigs": [)" + EndedSeason("old-1", "rue") +
                                                       "," + EndedSeason("old-2", "vesper") + "]}"));
    }
    static Node& Picker() { return *Scene::root().FindDescendant("panel-swap-character"); }
    static Node& Entry(int index) { return Find("panel-swap-character", "character-container").child(index); }
    static SpriteName Portrait() { return Find("frame-item", "hero").FindDescendant("icon")->Get<Image>()->sprite(); }
    static SpriteName EntryPortrait(int index) { return Entry(index).Find("icon")->Get<Image>()->sprite(); }
    static const std::vector<std::string>& FigureSkins() {
        return Find("frame-item", "hero-figure").Get<Skeleton>()->skins();
    }
    static const Character& Hero(const char* id) { return *CharacterModel::characterConfig->GetCharacter(id); }
    // The section shows the picked hero by its figure and its avatar alone.
    static void ExpectPicked(const char* id) {
        EXPECT_EQ(Portrait(), Hero(id).GetAvatarIcon()) << id;
        // The hero's own skin alone, as every shop figure is dressed: no weapon skin beside it.
        EXPECT_EQ(FigureSkins(), std::vector<std::string>{Hero(id).GetSkin()}) << id;
    }
};

TEST_F(SeasonHeroPickerTest, TheSelectorPicksTheHeroThatThePackGivesAndTheBackKeyClosesOnlyIt) {
    Tap("summon", "tab-special");
    Run(0.5);
    ASSERT_TRUE(Shown("special-page", "button-swap-character"));
    ExpectPicked("character-9");
    EXPECT_FALSE(Find("special-page", "frame-item").FindDescendant("hero-name")) << "the section writes no name";
    // Nor a caption, nor a word on the button that opens the selector, nor a heading over the section.
    EXPECT_FALSE(Find("special-page", "frame-item").GetInChildren<Label>());
    const Node& section = Find("special-page", "limited-character");
    for (int i = 0; i < section.childCount(); ++i) EXPECT_FALSE(section.child(i).Get<Label>()) << i;

    Tap("special-page", "button-swap-character");
    ASSERT_TRUE(Picker().activeInScene());
    Node& panel = *Picker().Find("panel");
    EXPECT_FALSE(panel.GetInChildren<Label>()) << "the selector shows its heroes under no title";
    EXPECT_FLOAT_EQ(panel.scale().x, 0.8f);
    Run(0.2);
    EXPECT_GT(panel.scale().x, 0.8f);
    Run(0.3);
    EXPECT_FLOAT_EQ(panel.scale().x, 1);
    ASSERT_EQ(Find("panel-swap-character", "character-container").childCount(), 2);
    EXPECT_TRUE(Entry(0).Find("select")->active());
    EXPECT_FALSE(Entry(1).Find("select")->active());
    EXPECT_EQ(EntryPortrait(0), Hero("character-9").GetAvatarIcon());
    EXPECT_EQ(EntryPortrait(1), Hero("character-10").GetAvatarIcon());
    // Each avatar at its picture's own size, which the cell's layout draws small enough to sit inside it.
    const Image& portrait = *Entry(1).Find("icon")->Get<Image>();
    EXPECT_EQ(portrait.node().size(), portrait.nativeSize());
    EXPECT_LE(portrait.node().size().x * portrait.node().scale().x, Entry(1).size().x);
    EXPECT_FALSE(Entry(0).GetInChildren<Label>()) << "an entry writes no name";

    // The back key closes the selector and leaves the page open.
    Back();
    EXPECT_FALSE(Picker().activeInScene());
    EXPECT_TRUE(Shown("summon", "special-page"));
    const Node* page = &Find("summon", "special-page");
    EXPECT_TRUE(UIStackManager::stackPopup.IsEmpty() || UIStackManager::stackPopup.Peek().get() != page)
        << "nor is the page left on the back-key stack";

    Tap("special-page", "button-swap-character");
    Run(0.5);
    Entry(1).Get<Button>()->Click();
    EXPECT_FALSE(Picker().activeInScene());
    ExpectPicked("character-10");

    IAPManager::GrantPack(IAPManager::PRODUCT_CHARACTER_LIMITED_2);
    EXPECT_EQ(CharacterModel::CharacterLevel("character-10"), 1);
    EXPECT_EQ(CharacterModel::CharacterLevel("character-9"), 0);
    // One hero left: no choice, and so no button.
    ExpectPicked("character-9");
    EXPECT_FALSE(Shown("special-page", "button-swap-character"));
}

// A hero that joins elsewhere while the page is hidden is off its offer when the page shows again, though nobody
// asked for a hero: its pack would otherwise be bought for the other hero or for nothing.
TEST_F(SeasonHeroPickerTest, AHeroCollectedWhileThePageIsHiddenLeavesTheOffer) {
    Tap("summon", "tab-special");
    Run(0.5);
    ExpectPicked("character-9");
    Tap("summon", "tab-premium");
    Run(0.5);
    ASSERT_FALSE(Shown("summon", "special-page"));

    ASSERT_TRUE(CharacterController::CollectCharacter("character-9"));
    Tap("summon", "tab-special");
    Run(0.5);
    ExpectPicked("character-10");
    EXPECT_FALSE(Shown("special-page", "button-swap-character"));

    CharacterController::CollectCharacter("character-10");
    Tap("summon", "tab-premium");
    Run(0.5);
    Tap("summon", "tab-special");
    Run(0.5);
    EXPECT_FALSE(Shown("special-page", "limited-character")) << "with every hero owned, no hero is on offer";
}

}  // namespace
