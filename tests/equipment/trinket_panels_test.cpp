#include <array>

#include "core/scene/ui_stack_manager.h"
#include "engine/localization/localization.h"
#include "engine/ui/scroll_view.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/rings/views/ring_cells.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_fuse_plan.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "heroes/roster/character_model.h"
#include "quests/main/quest_model.h"
#include "services/sound_manager.h"
#include "support/hud_fixture.h"
#include "ui/hud/resource_display.h"
#include "ui/ui_config.h"

namespace {

class TrinketPanelTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        QuestModel::SetQuestCompleted(70);
        MainModel::highestStage.Set(200);
        Open(R"(<include layout="equipment/hero-popup" size="1080 1630" anchor="center"/>)");
        GameController::OpenPopup(PopupType::CharacterEquipment);
        Headless::Run(0.6);
    }

    // Taps, and waits for whatever that opens or closes.
    static void Do(std::string_view path) {
        Tap(path);
        Headless::Run(0.35);
    }
    static void Back() {
        UIStackManager::PeekPopup();
        Headless::Run(0.35);
    }
    static Node& Cell(const std::string& list, int index) { return At(list + "/content").child(index); }
    static void TapCell(const std::string& list, int index) {
        Cell(list, index).Get<Button>()->Click();
        Headless::Run(0.35);
    }
    // One character a cell: "x" where that mark shows.
    static std::string Marks(const std::string& list, std::string_view mark) {
        std::string marks;
        for (const auto& cell : At(list + "/content").children()) marks += cell->Find(mark)->active() ? 'x' : '.';
        return marks;
    }
};

class RingPanelTest : public TrinketPanelTest {
protected:
    static std::string Forge(int grade, int level = 1) {
        RingController::CreateNewRing(grade, level);
        RingController::CollectRing(*RingModel::currentRing);
        return RingModel::currentRing->ringDataID;
    }
    static size_t kept() { return RingModel::ringDatasContainer().ringDatas.size(); }
    static double powder() { return MainModel::GetResource(ResourceType::Powder); }
};

TEST_F(RingPanelTest, TheWornRingIsSelectedAndCannotBeDismantled) {
    Do("slot-ring");
    EXPECT_TRUE(Shown("panel-ring/empty-card"));
    EXPECT_FALSE(Shown("panel-ring/dismantle-all"));
    EXPECT_EQ(Text("panel-ring/count").find("0/30"), Text("panel-ring/count").size() - 4);
    Back();

    Forge(0);
    RingController::EquipRing(Forge(1), true);
    Do("slot-ring");
    EXPECT_EQ(Marks("panel-ring/grid", "selected"), ".x");
    Do("panel-ring/dismantle");
    EXPECT_FALSE(Shown("dismantle-question"));

    Do("panel-ring/dismantle-all");
    TapCell("choices", 0);
    Do("dismantle-many/ok");
    EXPECT_EQ(kept(), 1u);
    EXPECT_FALSE(Shown("panel-ring/dismantle-all"));
}

TEST_F(RingPanelTest, EnhancingStopsWithThePowderAndRaisesTheOffer) {
    const std::string ring = Forge(0);
    GameController::UpdateResource(ResourceType::Powder, RingModel::GetRingData(ring)->CheckEnhanceable().cost);
    std::vector<std::string> offers;
    GameController::suggestIAPEvent.Subscribe([&](const std::string& key) { offers.push_back(key); });

    // Grey goes over the button and every picture on it, the powder before the price too.
    const auto grey = [] {
        return std::pair(At("panel-ring/enhance").Get<Image>()->grey(),
                         At("panel-ring/enhance/price").Get<Label>()->greyPictures());
    };
    Do("slot-ring");
    EXPECT_EQ(grey(), std::pair(false, false));
    Do("panel-ring/enhance");
    EXPECT_EQ(grey(), std::pair(true, true));
    Do("panel-ring/enhance");
    EXPECT_EQ(Text("panel-ring/grid/enhance-level"), "+1");
    EXPECT_EQ(powder(), 0);
    EXPECT_EQ(offers, std::vector<std::string>{"product-ring-essence"});
}

TEST_F(RingPanelTest, AutoSelectSparesWhatBeatsTheWornRingOrElseTheFirstStrongest) {
    const std::string middling = Forge(1);
    for (const int grade : {2, 0, 2, 1}) Forge(grade);
    Do("slot-ring");
    Do("panel-ring/dismantle-all");
    TapCell("choices", 1);
    Do("auto-select");
    EXPECT_EQ(Marks("choices", "ticked"), "x.xxx");
    Back();

    RingController::EquipRing(middling, true);
    Do("panel-ring/dismantle-all");
    Do("dismantle-many/ok");
    ASSERT_TRUE(Shown("dismantle-many"));
    Do("auto-select");
    EXPECT_EQ(Marks("choices", "ticked"), ".x.x");

    const auto& rings = RingModel::ringDatasContainer().ringDatas;
    const int refund = rings[2].GetDismantlePowder() + rings[4].GetDismantlePowder();
    Do("dismantle-many/ok");
    EXPECT_EQ(kept(), 3u);
    EXPECT_EQ(powder(), refund);
    EXPECT_EQ(Text("dismantle-result/reward/amount"), "x" + std::to_string(refund));
}

// A damaged save's ring without an id has no cell: however strong, it does not stand in for the strongest listed one.
TEST_F(RingPanelTest, AutoSelectSparesTheStrongestListedRing) {
    Forge(0);
    Forge(1);
    RingDataContainer rings = RingModel::ringDatasContainer();
    RingData unlisted = rings.ringDatas.back();
    unlisted.ringDataID.clear();
    unlisted.ringLevel = 50;
    rings.ringDatas.push_back(unlisted);
    RingModel::SetRingDatasContainer(rings);

    Do("slot-ring");
    Do("panel-ring/dismantle-all");
    Do("auto-select");
    EXPECT_EQ(Marks("choices", "ticked"), "x.");
}

// The powder of a dismantle flies to the panel's counter as every resource does, from the top bar's flights.
TEST_F(RingPanelTest, DismantledPowderFliesWithTheTopBarsResources) {
    Layouts::Define("test/top-bar", R"(<canvas><include layout="hud/top-bar"/></canvas>)");
    Layouts::Instantiate("test/top-bar", Scene::root());
    for (int grade = 0; grade < 3; ++grade) Forge(grade);
    Do("slot-ring");
    Do("panel-ring/dismantle-all");
    TapCell("choices", 0);
    Do("dismantle-many/ok");
    ASSERT_TRUE(Shown("dismantle-result"));
    Do("dismantle-result/button-close");
    Headless::Run(0.3);

    const Node& flights = At("top-bar/zone-2");
    EXPECT_GT(flights.childCount(), 0);
    Headless::Run(2);
    EXPECT_EQ(flights.childCount(), 0);
}

// The name takes its grade's text colour, on every grade shown.
TEST_F(RingPanelTest, TheNameOnTheCardTakesItsGradesColour) {
    Forge(0);
    Forge(4);
    Do("slot-ring");
    std::vector<Color> seen;
    for (int index = 0; index < 2; ++index) {
        TapCell("panel-ring/grid", index);
        seen.push_back(At("ring-card/ring-name-text").Get<Label>()->color());
    }
    const Color low = UIConfig::Get().GetRarityTextColor(ItemRarity::Common);
    const Color high = UIConfig::Get().GetRarityTextColor(static_cast<ItemRarity>(4));
    EXPECT_TRUE((seen == std::vector{low, high}) || (seen == std::vector{high, low}));
}

// A ring stands at its picture's own size on the card and in the grid, and so does the card's grade mark. The
// question before a dismantle asks in words alone.
TEST_F(RingPanelTest, TheCardAndTheGridShowRingsAtTheirOwnSizeAndTheQuestionNone) {
    Forge(0);
    Forge(1);
    Do("slot-ring");
    const auto native = [](const Node& icon) {
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << icon.path();
    };
    native(At("ring-card/picture/icon"));
    native(At("ring-card/ring-rarity-icon"));
    native(*Cell("panel-ring/grid", 1).Find("icon"));
    Do("panel-ring/dismantle");
    ASSERT_TRUE(Shown("dismantle-question"));
    EXPECT_TRUE(At("dismantle-question").GetAllInChildren<RingCell>().empty());
}

TEST_F(RingPanelTest, AConfirmedRingGoesEvenWhenThePanelIsLeftAtOnce) {
    const std::string first = Forge(0);
    Forge(1);
    Do("slot-ring");
    TapCell("panel-ring/grid", 1);
    Do("panel-ring/dismantle");
    Back();
    EXPECT_EQ(kept(), 2u);

    Do("panel-ring/dismantle");
    Tap("dismantle-question/ok");
    Back();
    ASSERT_FALSE(Shown("panel-ring"));
    ASSERT_EQ(kept(), 1u);
    EXPECT_TRUE(RingModel::GetRingData(first));

    Do("slot-ring");
    EXPECT_EQ(Marks("panel-ring/grid", "selected"), "x");
    EXPECT_FALSE(Shown("dismantle-question") || Shown("dismantle-result"));
}

// A second tap on an answer while its window shrinks is heard as every tap is, but the first answer alone is acted on.
TEST_F(RingPanelTest, ASecondTapOnAShrinkingWindowSoundsButAnswersOnce) {
    for (int grade = 0; grade < 3; ++grade) Forge(grade);
    Do("slot-ring");
    // Quick taps, so that the first click still sounds as the second is counted.
    const auto heardOnEachTap = [](std::string_view answer) {
        Hold(answer, 0);
        const size_t first = SoundManager::heldEffectCount();
        Hold(answer, 0);
        const bool heard = SoundManager::heldEffectCount() == first + 1;
        Headless::Run(0.35);
        return heard;
    };

    Do("panel-ring/dismantle");
    EXPECT_TRUE(heardOnEachTap("dismantle-question/ok"));
    EXPECT_EQ(kept(), 2u);
    EXPECT_TRUE(heardOnEachTap("dismantle-result/button-close"));
    EXPECT_FALSE(Shown("dismantle-result"));

    Do("panel-ring/dismantle-all");
    TapCell("choices", 0);
    EXPECT_TRUE(heardOnEachTap("dismantle-many/ok"));
    EXPECT_EQ(kept(), 1u);
    EXPECT_TRUE(Shown("dismantle-result"));
}

// A damaged save may hold two rings under one id, the first without a definition: the panel lists the other and
// still opens.
TEST_F(RingPanelTest, TwoSavedRingsUnderOneIdStillOpenThePanel) {
    Forge(1);
    RingDataContainer rings = RingModel::ringDatasContainer();
    RingData lost = rings.ringDatas.back();
    lost.ringID = "gone";
    rings.ringDatas.insert(rings.ringDatas.begin(), lost);
    RingModel::SetRingDatasContainer(rings);
    Do("slot-ring");
    EXPECT_TRUE(Shown("panel-ring"));
    EXPECT_EQ(At("panel-ring/grid/content").childCount(), 1);
}

// A ring's options are made afresh with each ring shown, but their list stays scrolled where it was left; they go
// with the panel.
TEST_F(RingPanelTest, TheOptionsStayWhereTheyWereScrolledAndGoWithThePanel) {
    for (int ring = 0; ring < 2; ++ring) {
        RingController::CreateNewRing(1, 1);
        for (int option = 0; option < 12; ++option) {
            RingController::AddRingOption(
                {.optionType = RingOptionType::BonusStats, .impactStats = PlayerStats::BossDamage, .intercept = 5});
        }
        RingController::CollectRing(*RingModel::currentRing);
    }
    Do("slot-ring");
    Node& options = At("ring-card/options").Get<ScrollView>()->content();
    options.SetAnchoredPosition({0, 60});
    TapCell("panel-ring/grid", 1);
    EXPECT_EQ(options.anchoredPosition().y, 60);
    EXPECT_EQ(options.children().size(), 12u);
    Back();
    EXPECT_TRUE(options.children().empty());
}

// The skill line and the option lines are words and a value: no icon of the skill or the option stands before them,
// while the ATK line keeps the one the card draws for it.
TEST_F(RingPanelTest, TheSkillAndOptionLinesCarryNoIconOfTheirOwn) {
    RingController::CreateNewRing(1, 1);
    RingController::AddRingOption(
        {.optionType = RingOptionType::BonusStats, .impactStats = PlayerStats::BossDamage, .intercept = 5});
    RingController::CollectRing(*RingModel::currentRing);
    Do("slot-ring");
    EXPECT_EQ(At("ring-card/atk/title").Get<Label>()->icon(), "stats/atk");
    EXPECT_EQ(At("ring-card/skill/title").Get<Label>()->icon(), "");
    const Label& option = *Cell("ring-card/options", 0).Find("title")->Get<Label>();
    EXPECT_FALSE(option.text().empty());
    EXPECT_EQ(option.icon(), "");
}

// A ring's level and its full enhance read as the game writes them, in Spanish too.
TEST_F(RingPanelTest, TheLevelAndTheFullEnhanceReadAsWrittenInSpanish) {
    Localization::SetLocale(Localization::IndexOf("es"));
    Forge(0, 7);
    RingDataContainer rings = RingModel::ringDatasContainer();
    rings.ringDatas[0].ringEnhanceLevel = RingCell::MAX_ENHANCE_LEVEL;
    RingModel::SetRingDatasContainer(rings);
    Do("slot-ring");
    EXPECT_EQ(Text("panel-ring/grid/enhance-level"), "MAX");
    EXPECT_EQ(Text("panel-ring/grid/level"), "Lv 7");
    Localization::SetLocale(Localization::IndexOf("en"));
}

class ToyPanelTest : public TrinketPanelTest {
protected:
    static constexpr const char* TOYS = "panel-toy/dialog/grid";
    static constexpr const char* CHOICES = "fuse-panel/grid";

    static std::vector<ToyHandle> Give(const std::string& toyID, int count = 1) {
        std::vector<ToyHandle> toys;
        while (count-- > 0) toys.push_back(ToyController::CreateToy(*ToyModel::toyConfig->GetToy(toyID)));
        return toys;
    }
    static void Choose(int index) {
        TapCell(CHOICES, index);
        Do("info-panel/ok");
    }
    static size_t kept() { return ToyModel::toyDataContainer().toyDatas.size(); }
};

// The panel counts the toys but keeps no clockwork counter of its own.
TEST_F(ToyPanelTest, TheFooterCountsToysWithoutAClockworkCounter) {
    Do("slot-toy");
    EXPECT_EQ(At("panel-toy").GetAllInChildren<ResourceDisplay>().size(), 0u);
}

TEST_F(ToyPanelTest, TheNameOnTheCardTakesItsRaritysColour) {
    Give("toy-common-1");
    Give("toy-rare-1");
    Do("slot-toy");
    std::vector<Color> seen;
    for (int index = 0; index < 2; ++index) {
        TapCell(TOYS, index);
        seen.push_back(At("toy-card/toy-name").Get<Label>()->color());
    }
    const Color common = UIConfig::Get().GetRarityTextColor(ItemRarity::Common);
    const Color rare = UIConfig::Get().GetRarityTextColor(ItemRarity::Rare);
    EXPECT_TRUE((seen == std::vector{common, rare}) || (seen == std::vector{rare, common}));
}

// An open buff slot names its stat in words alone; a closed one carries the padlock of things still locked.
TEST_F(ToyPanelTest, BuffRowsNameTheirStatWithoutAnIcon) {
    Give("toy-rare-1");
    Do("slot-toy");
    const auto title = [](int row) { return At("toy-card/buffs").child(row).Find("title")->Get<Label>(); };
    EXPECT_FALSE(title(0)->text().empty());
    EXPECT_EQ(title(0)->icon(), "");
    EXPECT_EQ(title(1)->icon(), "ui/lock-grey");
}

TEST_F(ToyPanelTest, EnhanceMaxBuysWhatIsAffordableAndSelectingDoesNotLock) {
    const auto toys = Give("toy-rare-1", 2);
    ToyController::ActivateToyLock(toys[1], true);
    int lockEvents = 0;
    ToyController::activateToyLockEvent.Subscribe([&](const ToyHandle&, bool) { ++lockEvents; });
    Do("slot-toy");
    TapCell(TOYS, 1);
    TapCell(TOYS, 0);
    EXPECT_EQ(lockEvents, 0);
    Do("lock-toggle");
    EXPECT_EQ(Marks(TOYS, "lock"), "xx");

    GameController::UpdateResource(ResourceType::Clockwork,
                                   toys[0]->GetEnhanceCostByLevel(1) + toys[0]->GetEnhanceCostByLevel(2) + 1);
    Do("enhance-max");
    Do("panel-toy/enhance");
    EXPECT_EQ(toys[0]->toyEnhanceLevel, 3);
    EXPECT_EQ(MainModel::GetResource(ResourceType::Clockwork), 1);
}

TEST_F(ToyPanelTest, TakingAToyFromAnotherHeroAsksFirstAndSurvivesLeaving) {
    const auto toys = Give("toy-rare-1", 2);
    ToyController::EquipToy(toys[1]->toyDataID, "character-2", true);
    Do("slot-toy");
    TapCell(TOYS, 1);
    Do("panel-toy/equip");
    // The question is the same whoever wears the toy: it names no hero.
    EXPECT_EQ(Text("equip-question/text").find("Corwin"), std::string::npos);
    Do("equip-question/cancel");
    EXPECT_EQ(ToyModel::GetEquippedToy("character-2"), toys[1]);

    Do("panel-toy/equip");
    Tap("equip-question/ok");
    Back();
    EXPECT_EQ(ToyModel::GetEquippedToy(CharacterModel::currentCharacter()), toys[1]);
    EXPECT_FALSE(ToyModel::GetEquippedToy("character-2"));

    // A summon while the panel is closed reaches no cell.
    Give("toy-epic-1");
    Do("slot-toy");
    EXPECT_EQ(Marks(TOYS, "selected"), "x..");
}

// The cells are made afresh at each opening, but the list stays scrolled where it was left.
TEST_F(ToyPanelTest, TheListOpensWhereItWasLeft) {
    Give("toy-common-1", 40);
    Do("slot-toy");
    Node& content = At(TOYS).Get<ScrollView>()->content();
    content.SetAnchoredPosition({0, 300});
    Back();
    Do("slot-toy");
    EXPECT_EQ(content.anchoredPosition().y, 300);
}

TEST_F(ToyPanelTest, OnlyUnwornToysOfTheTargetsRarityAreOfferedAsMaterial) {
    const auto commons = Give("toy-common-1", 5);
    Give("toy-mythic-1", 2);
    ToyController::EquipToy(commons[1]->toyDataID, "character-2", true);
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    EXPECT_EQ(Marks(CHOICES, "mask"), "xx...xx");

    Choose(2);
    Do("fuse-panel/fuse");
    EXPECT_EQ(kept(), 7u);
    Choose(3);
    EXPECT_EQ(Marks(CHOICES, "mask"), "xxxxxxx");
    Do("material-1");
    EXPECT_EQ(Marks(CHOICES, "mask"), "xx.x.xx");

    // The common toy left in the second slot must not come free for a target of another rarity.
    Do("target-socket");
    EXPECT_EQ(Marks(CHOICES, "mask"), ".......");
    EXPECT_FALSE(Shown("material-1"));
    Choose(5);
    EXPECT_EQ(Marks(CHOICES, "mask"), "xxxxxx.");
    EXPECT_EQ(Marks(CHOICES, "tick"), ".....x.");
    EXPECT_FALSE(Shown("material-2"));
}

// The fuse panel's window grows from the scale it was left at: shrunk as its layout holds it the first time, shrunk
// again after a closing.
TEST_F(ToyPanelTest, TheFuseWindowGrowsFromWhereItWasLeft) {
    Give("toy-common-1", 3);
    Do("slot-toy");
    Node& window = At("fuse-panel/window");
    Tap("panel-toy/dialog/fuse");
    Headless::Run(0.05);
    EXPECT_LT(window.scale().x, 0.9f);
    Headless::Run(0.3);
    EXPECT_FLOAT_EQ(window.scale().x, 1);

    Headless::Run(0.3);
    Back();
    ASSERT_FALSE(Shown("fuse-panel"));
    Tap("panel-toy/dialog/fuse");
    Headless::Run(0.05);
    EXPECT_LT(window.scale().x, 0.9f);
    Headless::Run(0.3);
    EXPECT_FLOAT_EQ(window.scale().x, 1);
}

// Clearing the target of a full fuse greys Fuse at once, and a tap on it then spends nothing.
TEST_F(ToyPanelTest, ClearingTheTargetOfAFullFuseLeavesNothingToFuse) {
    Give("toy-common-1", 4);
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    const auto fuseGrey = [] { return At("fuse-panel/fuse").Get<Image>()->grey(); };
    for (int cell = 1; fuseGrey() && cell < 4; ++cell) Choose(cell);
    ASSERT_FALSE(fuseGrey());

    Do("target-socket");
    EXPECT_TRUE(fuseGrey());
    Headless::Run(0.5);
    Do("fuse-panel/fuse");
    EXPECT_EQ(kept(), 4u);
}

TEST_F(ToyPanelTest, ThePreviewKeepsItsLightWhiteAndStandsEmptyWithoutATarget) {
    Give("toy-rare-1", 2);
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    ASSERT_TRUE(Shown("preview/result"));
    const Color light = At("preview/result/picture/light").Get<Image>()->color();
    EXPECT_EQ((std::array{light.r, light.g, light.b}), (std::array{1.f, 1.f, 1.f}));

    Do("target-socket");
    EXPECT_FALSE(Shown("preview/result"));
    EXPECT_FALSE(At("preview").FindDescendant("hint"));
}

TEST_F(ToyPanelTest, TheBenchShowsToysAtTheirOwnSizeAndTheGridOpensAtItsTop) {
    Give("toy-common-1", 3);
    const auto rares = Give("toy-rare-1", 24);
    ToyController::ActivateToyLock(rares[0], true);
    rares[0]->toyEnhanceLevel = 2;
    Do("slot-toy");
    TapCell(TOYS, 26);
    Do("panel-toy/dialog/fuse");
    Headless::Run(0.5);
    // The target is the last toy, far down the grid; the grid stays where it begins.
    EXPECT_NEAR(At(CHOICES).Get<ScrollView>()->normalizedPosition().y, 1, 1e-3);

    // A choice's card names the toy, its bonuses and its hero, but not its level or its lock.
    TapCell(CHOICES, 3);
    EXPECT_TRUE(Shown("info-panel/toy-card/toy-name"));
    EXPECT_FALSE(Shown("info-panel/toy-card/picture/level"));
    EXPECT_FALSE(Shown("info-panel/toy-card/picture/lock"));
    Do("info-panel/ok");
    for (const char* icon : {"preview/result/picture/icon", "target-socket/filled/icon", "material-1/filled/icon"}) {
        EXPECT_EQ(At(icon).size(), At(icon).Get<Image>()->nativeSize()) << icon;
    }
}

// A choice's card names its tied hero in the card's own colour: the current hero stands out on the toy panel only.
TEST_F(ToyPanelTest, AChoicesCardNamesItsHeroInOneColour) {
    Give("toy-common-1");
    Give("toy-common-2");
    Give("toy-common-1");
    ASSERT_EQ(ToyModel::toyConfig->GetToy("toy-common-2")->bonusUniqueSkillCharacterID,
              CharacterModel::currentCharacter());
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    std::vector<Color> seen;
    for (int index : {1, 2}) {
        TapCell(CHOICES, index);
        seen.push_back(At("info-panel/toy-card/grade/hero").Get<Label>()->color());
        Do("info-panel/cancel");
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// The toy panel and the fuse panel show a toy at its picture's own size, in their grids and on their cards.
TEST_F(ToyPanelTest, TheGridsAndTheCardsShowToysAtTheirOwnSize) {
    Give("toy-common-1", 3);
    Do("slot-toy");
    const auto native = [](const Node& icon) {
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << icon.path();
    };
    native(*Cell(TOYS, 1).Find("icon"));
    native(At("panel-toy/dialog/body/toy-card/picture/icon"));
    Do("panel-toy/dialog/fuse");
    TapCell(CHOICES, 1);
    native(*Cell(CHOICES, 2).Find("icon"));
    native(At("info-panel/toy-card/picture/icon"));
}

TEST_F(ToyPanelTest, AFuseHappensOnceAndShowsInTheHerosSlot) {
    const auto toys = Give("toy-common-1", 3);
    ToyController::EquipToy(toys[0]->toyDataID, CharacterModel::currentCharacter(), true);
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    Choose(1);
    Choose(2);
    At("fuse-panel/fuse").Get<Button>()->Click();
    At("fuse-panel/fuse").Get<Button>()->Click();
    Headless::Run(0.4);

    EXPECT_EQ(toys[0]->GetToy()->rarity, ItemRarity::Uncommon);
    EXPECT_EQ(Marks(TOYS, "selected"), "x");
    EXPECT_EQ(Text("toy-single/rarity/last"), "Common");
    EXPECT_EQ(At("slot-toy/icon").Get<Image>()->sprite(), toys[0]->GetToy()->itemIcon);
    // The result shows the toy at its picture's own size.
    EXPECT_EQ(At("toy-single/toy/icon").size(), At("toy-single/toy/icon").Get<Image>()->nativeSize());
}

// The preview names the hero of the toy it promises, as the result and the toy panel do once the fuse is made.
TEST_F(ToyPanelTest, ThePreviewNamesTheHeroOfTheToyItPromises) {
    const auto toys = Give("toy-common-1", 3);
    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    Choose(1);
    Choose(2);
    const std::string name = Text("preview/result/facts/toy-name");
    const std::string hero = Text("preview/result/facts/hero");
    Do("fuse-panel/fuse");
    Headless::Run(0.4);

    EXPECT_EQ(Text("toy-single/target-toy-name-text"), name);
    EXPECT_EQ(Text("toy-single/target-character-text"), hero);
    EXPECT_EQ(Text("panel-toy/dialog/body/toy-card/grade/hero"), hero);
    EXPECT_EQ(hero, " " + ToyLook::TiedHero(*toys[0]->GetToy())->characterName);
}

// The result of a fuse of several toys shows each at its picture's own size.
TEST_F(ToyPanelTest, TheResultOfSeveralFusesShowsToysAtTheirOwnSize) {
    const auto native = [](const Node& icon) {
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << icon.path();
    };
    Give("toy-common-1", 9);
    for (const char* step : {"slot-toy", "panel-toy/dialog/fuse", "fuse-panel/fuse-all", "rarities/common"}) Do(step);
    for (const char* step : {"fuse-all-panel/start", "warning/ok"}) Do(step);
    ASSERT_TRUE(Shown("toy-multiple"));
    int icons = 0;
    At("toy-multiple/container").Visit([&](Node& node) {
        if (node.name() == "icon" && ++icons) native(node);
    });
    EXPECT_EQ(icons, 3);
}

TEST_F(ToyPanelTest, FuseAllTakesOnlyFreeToysInTheOrderTicked) {
    const auto commons = Give("toy-common-1", 9);
    const auto mythics = Give("toy-mythic-1", 2);
    Give("toy-rare-1");
    ToyController::ActivateToyLock(commons[0], true);
    ToyController::EquipToy(commons[2]->toyDataID, "character-2", true);

    const ToyFusePlan plan = ToyFusePlan::ForAll({ItemRarity::Mythic, ItemRarity::Rare, ItemRarity::Common});
    EXPECT_EQ(plan.fusedToys, (std::vector{mythics[0], commons[1], commons[3]}));
    EXPECT_EQ(plan.materials, (std::vector{mythics[1], commons[4], commons[5], commons[6], commons[7]}));

    Do("slot-toy");
    Do("panel-toy/dialog/fuse");
    // The button only opens the panel; the panel's own buttons are the ones heard.
    const size_t playing = SoundManager::heldEffectCount();
    Tap("fuse-panel/fuse-all");
    EXPECT_EQ(SoundManager::heldEffectCount(), playing);
    Headless::Run(0.35);
    // Nothing but the rarity rows and the answers: no counts, no note, and the start button keeps its colour.
    EXPECT_FALSE(At("rarities/common").FindDescendant("outcome"));
    EXPECT_FALSE(At("fuse-all-panel/window").FindDescendant("hint"));
    EXPECT_FALSE(At("fuse-all-panel/start").Get<Image>()->grey());
    for (const char* row : {"rarities/rare", "fuse-all-panel/start"}) Do(row);
    EXPECT_FALSE(Shown("fuse-all-panel/warning"));
    for (const char* step : {"rarities/mythic", "fuse-all-panel/start", "warning/ok"}) Do(step);
    EXPECT_EQ(kept(), 11u);
    EXPECT_EQ(Text("toy-single/rarity/last"), "Mythic");
}

TEST_F(ToyPanelTest, TheBackKeyLeavesOnePanelAtATime) {
    Give("toy-common-1", 3);
    for (const char* step : {"slot-toy", "panel-toy/dialog/fuse"}) Do(step);
    TapCell(CHOICES, 1);
    Back();
    EXPECT_FALSE(Shown("info-panel"));

    for (const char* step : {"fuse-panel/fuse-all", "rarities/common", "fuse-all-panel/start"}) Do(step);
    for (const char* panel : {"fuse-all-panel/warning", "fuse-all-panel", "fuse-panel", "panel-toy"}) {
        EXPECT_TRUE(Shown(panel)) << panel;
        Back();
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    EXPECT_EQ(kept(), 3u);
}

// A toy's level and its top level read as the game writes them, in Spanish too: a cell shows the level, the card
// of a toy at its top "MAX".
TEST_F(ToyPanelTest, LevelsAndTheTopLevelReadAsWrittenInSpanish) {
    Localization::SetLocale(Localization::IndexOf("es"));
    const auto toys = Give("toy-rare-1", 2);
    toys[0]->toyEnhanceLevel = 2;
    toys[1]->toyEnhanceLevel = toys[1]->GetMaxLevel();
    Do("slot-toy");
    std::vector<std::string> cells, cards;
    for (int index = 0; index < 2; ++index) {
        cells.push_back(Cell(TOYS, index).Find("level")->Get<Label>()->text());
        TapCell(TOYS, index);
        cards.push_back(Text("toy-card/level"));
    }
    std::vector<std::string> levels{"Lv 2", "Lv " + std::to_string(toys[1]->GetMaxLevel())};
    for (auto* texts : {&cells, &cards, &levels}) std::ranges::sort(*texts);
    EXPECT_EQ(cells, levels);
    EXPECT_EQ(cards, (std::vector<std::string>{"Lv 2", "MAX"}));
    Localization::SetLocale(Localization::IndexOf("en"));
}

}  // namespace
