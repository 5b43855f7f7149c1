/*
 * Drives the hero popup's trait and mastery tabs and the evolution popup by taps in headless time,
 * then compares what shows with the models. TreeScreensTest builds the screen and sends the taps;
 * TraitScreenTest adds a fixed roll rarity, a set balance and a check of the bonuses against the
 * slots; EvolutionScreenTest opens its popup through GameController. The trait tests set rates and
 * points before the popup opens, and waits follow the taps whose animations have to play. Kill and
 * Restart end a game, and the models read back must match those before.
 */
#include <map>
#include <string>
#include <vector>

#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/evolution/views/evolution_node_ui.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"

namespace {

// The shipped hero popup, bottom bar and modal layer, without the battle.
class TreeScreensTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        QuestModel::SetQuestCompleted(70);
    }

    // Puts the shipped layouts under the scene root and runs one step, so that the nodes have had
    // a frame before a tap looks up their rectangles. Each call adds another screen: the loops
    // that build it again go through Kill or Restart first.
    static void BuildScreen() {
        Layouts::Define("test/trees", R"(<node>
            <include layout="screen/bottom-bar"/>
            <canvas name="first-zone" order="30"><dim name="block-input" active="false"/>
              <node name="popups" anchor="fill" inset="0 130 0 160"><include layout="equipment/hero-popup"/></node>
            </canvas>
            <include layout="screen/modals"/></node>)");
        Layouts::Instantiate("test/trees", Scene::root());
        Headless::Step();
    }

    static void OpenTab(std::string_view toggle) {
        BuildScreen();
        Tap("nav-hero");
        Headless::Run(0.6);
        Tap(toggle);
        Headless::Run(0.7);
    }

    static bool Shown(std::string_view name) { return Scene::FindByName(name); }

    // Sends a press and a release at the middle of the node through the input, so a node lying
    // over it may take the tap. ASSERT_TRUE returns from this helper alone when the node is
    // missing: the test is marked as failed but its next lines still run.
    static void Tap(std::string_view name) {
        const Node* target = Scene::FindByName(name);
        ASSERT_TRUE(target) << name;
        const Vec2 point = target->worldRect().center();
        Input::Handle({RawInput::Kind::Press, point});
        Input::Handle({RawInput::Kind::Release, point});
        Headless::Step();
    }
};

class TraitScreenTest : public TreeScreensTest {
protected:
    // The shipped traits, with every roll of one rarity.
    static void AlwaysRoll(TraitRariy rarity) {
        // Works on a copy, so the loaded table keeps its rates. ConfigLoader holds on to the copy
        // because the model goes on using it after this function returns.
        TraitConfig* config = ConfigLoader::instance().Keep(TraitConfig(*TraitModel::config));
        config->rarityAppearRates.assign(ValuesOf<TraitRariy>().size(), 0);
        config->rarityAppearRates[static_cast<int>(rarity)] = 100;
        TraitModel::Init(*config);
    }

    static void OpenTraits(TraitRariy rarity, double points) {
        AlwaysRoll(rarity);
        MainModel::canSaveCoinAndStatsLevel = true;
        // UpdateResource adds to the balance, so the difference brings it to exactly the wanted
        // points, whatever an earlier pass of a loop left.
        GameController::UpdateResource(ResourceType::TraitPoint, points - Points());
        OpenTab("toggle-traits");
    }

    static void StartAutoRoll() {
        Tap("trait-auto");
        Headless::Run(0.4);
        Tap("confirm");
    }

    static double Points() { return MainModel::GetResource(ResourceType::TraitPoint); }

    // Works the bonuses out afresh from the slots and compares them stat by stat with the booked
    // ones. A value booked twice, dropped or left by a replaced trait shows up as a difference,
    // and a stat that no slot touches is expected at 0, which the maps yield for a missing key. An
    // empty slot fails the check at once, so a roll must have filled them before this is called.
    static void ExpectBonusesMatchSlots() {
        std::map<PlayerStats, double> percent, flat, ofSets;
        for (const Trait& trait : TraitModel::currentTraits()) {
            ASSERT_FALSE(trait.empty());
            const auto& record = *TraitModel::config->GetTraitConfigByType(static_cast<TraitType>(trait.type));
            (record.isBonusMainStats ? flat : percent)[record.playerStats] += record.values[trait.rarity];
        }
        for (const TraitSetConfig& set : TraitModel::config->traitSetConfigs) {
            // A set's level follows from how many slots carry it; -1 means no level and gives 0,
            // which also keeps -1 from being used as an index.
            const auto slots = std::ranges::count(TraitModel::currentTraits(), int(set.traitSet), &Trait::set);
            const int level = set.GetLevel(static_cast<int>(slots));
            EXPECT_EQ(TraitModel::traitSetLevels().at(set.traitSet), level);
            for (PlayerStats stat : set.impactStats) ofSets[stat] += level < 0 ? 0 : set.values[level];
        }
        for (PlayerStats stat : ValuesOf<PlayerStats>()) {
            EXPECT_EQ(Bonus(StatsSource::Trait, stat), percent[stat]) << NameOf(stat);
            EXPECT_EQ(Bonus(StatsSource::TraitSet, stat), ofSets[stat]) << NameOf(stat);
            EXPECT_EQ(MainModel::bonusMainStats().Get(stat), flat[stat]) << NameOf(stat);
        }
    }
};

TEST_F(TraitScreenTest, AKillInTheMiddleOfAutomaticRollingLeavesSlotsBonusesAndPriceInStep) {
    // One, four and 25 frames cut the run at different moments of a roll; the stop button on show
    // proves that it was still going.
    for (const int frames : {1, 4, 25}) {
        OpenTraits(TraitRariy::A, 1000);
        StartAutoRoll();
        for (int frame = 0; frame < frames; ++frame) Headless::Step();
        ASSERT_TRUE(Shown("trait-stop"));
        const std::vector<Trait> rolled = TraitModel::currentTraits();
        const double left = Points();

        Kill();
        EXPECT_EQ(TraitModel::currentTraits(), rolled);
        EXPECT_EQ(Points(), left);
        ExpectBonusesMatchSlots();
    }
}

// Each placement books its slot and the sets at once, so no way of ending a roll can book one twice.
TEST_F(TraitScreenTest, TheBookedBonusesAreTheSlotsAfterAFlipAStoppedRunAndARestart) {
    OpenTraits(TraitRariy::B, 1000);
    Tap("trait-roll");
    Headless::Run(1);
    ExpectBonusesMatchSlots();

    for (const int frames : {1, 6, 15}) {
        StartAutoRoll();
        for (int frame = 0; frame < frames; ++frame) Headless::Step();
        Tap("trait-stop");
        Headless::Run(0.5);
        ASSERT_TRUE(Shown("trait-auto"));
        ExpectBonusesMatchSlots();
    }

    const std::vector<Trait> rolled = TraitModel::currentTraits();
    Restart();
    EXPECT_EQ(TraitModel::currentTraits(), rolled);
    ExpectBonusesMatchSlots();
}

TEST_F(TraitScreenTest, AKillDuringTheFlipKeepsTheRollThatWasPaidFor) {
    OpenTraits(TraitRariy::C, 12);
    Tap("trait-roll");
    // The second tap falls into the flip and must neither roll nor charge: 12 - 5 = 7, where two
    // rolls would leave 2.
    Tap("trait-roll");
    Kill();
    EXPECT_EQ(Points(), 7);
    ExpectBonusesMatchSlots();
}

TEST_F(TraitScreenTest, AutomaticRollingSparesLockedSlotsAndEndsWithAnOfferWhenThePointsRunOut) {
    // Pays the first roll at 5 and three more at 10, the price with one slot locked, and leaves 9,
    // one short of a fourth.
    OpenTraits(TraitRariy::C, 5 + 3 * 10 + 9);
    std::vector<std::string> offers;
    GameController::suggestIAPEvent.Subscribe([&](const std::string& offer) { offers.push_back(offer); });
    Tap("trait-roll");
    Headless::Run(0.5);
    Tap("trait-slot");
    const Trait locked = TraitModel::currentTraits()[0];

    StartAutoRoll();
    Headless::Run(0.3);
    EXPECT_EQ(Points(), 9);
    EXPECT_EQ(offers, std::vector<std::string>{"product-weekly-trait"});
    EXPECT_EQ(TraitModel::currentTraits()[0], locked);
    EXPECT_TRUE(Shown("trait-auto") && !TraitModel::changingTrait);
    ExpectBonusesMatchSlots();
}

// The tab prices a roll at its base cost once for itself and once more for each locked slot.
TEST_F(TraitScreenTest, EachLockedSlotAddsTheBaseCostToTheRoll) {
    OpenTraits(TraitRariy::C, 100);
    const auto price = [] { return Scene::FindByName("trait-roll")->Find("price")->Get<Label>()->text(); };
    EXPECT_EQ(price(), "<sprite name=\"item_bull\"> 5");
    Tap("trait-roll");
    Headless::Run(0.5);
    // Two locks make the price 5 + 2 x 5 = 15, and the label follows the locks without the tab
    // being opened again.
    for (int slot : {1, 3}) TraitController::ActivateTraitLock(slot, true);
    EXPECT_EQ(price(), "<sprite name=\"item_bull\"> 15");
    Tap("trait-roll");
    EXPECT_EQ(Points(), 100 - 5 - 15);
}

TEST_F(TraitScreenTest, ARareTraitEndsAutomaticRollingAndHoldsTheTabUntilItIsCelebrated) {
    OpenTraits(TraitRariy::SS, 100);
    StartAutoRoll();
    // One second is room for several automatic rolls, yet 95 points show that the first rare trait
    // ended the run. The back key, the other tab and the bottom bar are then tried under the
    // celebration and must leave the tab where it is.
    Headless::Run(1);
    UIStackManager::PeekPopup();
    Tap("toggle-mastery");
    Tap("nav-hero");
    EXPECT_TRUE(Shown("trait-auto"));
    EXPECT_EQ(Points(), 95);

    Headless::Run(1);
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Shown("traits"));
}

TEST_F(TraitScreenTest, APopupClosedUnderARollGivesTheBottomBarBack) {
    const std::pair<TraitRariy, bool> cases[] = {{TraitRariy::C, false}, {TraitRariy::C, true}, {TraitRariy::S, false}};
    for (const auto& [rarity, automatic] : cases) {
        OpenTraits(rarity, 1000);
        automatic ? StartAutoRoll() : Tap("trait-roll");
        Headless::Run(0.1);
        // Closes the popup 0.1 s into a flip, an automatic run or a celebration. The roll is
        // already booked, so the bonuses match at once.
        GameController::FakeCloseAllPopupClick();
        ExpectBonusesMatchSlots();

        Tap("nav-hero");
        Headless::Run(0.6);
        Tap("toggle-traits");
        ASSERT_TRUE(Shown("trait-auto"));
        // No half-played flip may leave the slot scaled, and the 5 points taken below show that
        // rolling is open again.
        EXPECT_EQ(Scene::FindByName("trait-slot")->scale(), Vec2(1));
        const double before = Points();
        Tap("trait-roll");
        EXPECT_EQ(Points(), before - 5);
        Restart();
    }
}

// The shown nodes under a node, by name, and its first image of a sprite.
std::vector<std::string> ShownParts(Node& root) {
    std::vector<std::string> names;
    // Names are kept with their repeats, which the count of celebrations relies on. Visit comes by
    // the root as well, hence the check.
    root.Visit([&](Node& node) {
        if (node.activeInScene() && &node != &root) names.push_back(node.name());
    });
    return names;
}

// Returns the first match in visiting order, shown or not, and throws when there is none, which
// the test below uses to prove that a sprite is absent.
Image& ImageOf(Node& root, std::string_view sprite) {
    Image* found = nullptr;
    root.Visit([&](Node& node) {
        if (Image* image = node.Get<Image>(); image && !found && image->sprite() == sprite) found = image;
    });
    if (!found) throw std::runtime_error("no image of " + std::string(sprite));
    return *found;
}

// Grades, set badges and set frames stand at their sprites' own size; a rare trait and a set with a level light no
// glow of their own, and the panel of sets tells each set by its frame and name, with no icon beside them.
TEST_F(TraitScreenTest, GradesBadgesAndSetFramesTakeTheirOwnSizeAndNothingGlows) {
    const TraitConfig& config = *TraitModel::config;
    const Trait rare{static_cast<int>(TraitRariy::S), static_cast<int>(TraitSet::Spark), 0};
    // Two slots of one set reach its level 0, so a rare trait and a set with a level are both
    // there when the tab opens.
    for (int slot : {0, 1}) TraitController::PlaceTrait(slot, rare);
    ASSERT_EQ(TraitModel::traitSetLevels().at(TraitSet::Spark), 0);
    OpenTab("toggle-traits");

    Node& slot = *Scene::FindByName("trait-slot");
    Image& grade = *slot.FindDescendant("rarity-icon")->Get<Image>();
    EXPECT_EQ(grade.sprite(), config.GetRarityIcon(rare.rarity));
    EXPECT_EQ(grade.node().size(), grade.nativeSize());

    Node& badges = *Scene::FindByName("trait-set-badges");
    const Image& badge = ImageOf(badges, config.GetTraitSetIcon(TraitSet::Spark));
    EXPECT_EQ(badge.node().size(), badge.nativeSize());
    for (const std::string& part : ShownParts(slot)) EXPECT_NE(part, "rare-glow");
    for (const std::string& part : ShownParts(badges)) EXPECT_NE(part, "glow");

    Tap("trait-set-badges");
    Headless::Run(0.7);
    for (const TraitSetConfig& set : config.traitSetConfigs) {
        const Image& frame = ImageOf(*Scene::FindByName("trait-sets"), set.frameSprite);
        EXPECT_EQ(frame.node().size(), frame.nativeSize()) << set.frameSprite;
        EXPECT_THROW(ImageOf(*Scene::FindByName("trait-sets"), set.setIcon), std::runtime_error) << set.setIcon;
    }
}

// The gold card over a rare trait comes and goes with the celebration's two clips: over the shake between them, and
// gone when the second ends and the tab may be left again.
TEST_F(TraitScreenTest, TheCelebrationShowsOverTheCardFromItsFirstClipToTheEndOfItsSecond) {
    OpenTraits(TraitRariy::S, 100);
    Tap("trait-roll");
    const auto celebrating = [] { return std::ranges::count(ShownParts(Scene::root()), "celebration"); };
    // One celebration for each of the five slots, since the roll makes them all rare. They stand
    // from the tap, still at 0.45 s, and are gone at 1.85 s, when changingTrait is cleared too.
    EXPECT_EQ(celebrating(), 5);
    Headless::Run(0.45);
    EXPECT_EQ(celebrating(), 5);
    EXPECT_TRUE(TraitModel::changingTrait);
    Headless::Run(1.4);
    EXPECT_EQ(celebrating(), 0);
    EXPECT_FALSE(TraitModel::changingTrait);
}

// A flip ends on the trait that its roll already booked, which books nothing again: the attack banner that the roll
// raised stays for its time rather than going as the card turns back.
TEST_F(TraitScreenTest, TheAttackBannerOfARollOutlastsTheFlip) {
    TraitConfig* config = ConfigLoader::instance().Keep(TraitConfig(*TraitModel::config));
    // With every record turned into an ATK bonus, a roll changes the attack whatever type it
    // draws, so the banner is bound to come up.
    for (TraitConfigByStats& record : config->traitConfigs) {
        record.playerStats = PlayerStats::ATK;
        record.isBonusMainStats = false;
    }
    TraitModel::Init(*config);
    MainModel::canSaveCoinAndStatsLevel = true;
    GameController::UpdateResource(ResourceType::TraitPoint, 100);
    OpenTab("toggle-traits");
    Layouts::Define("test/effects", R"(<include layout="overlays/effects"/>)");
    Layouts::Instantiate("test/effects", Scene::root());
    Headless::Step();

    const auto banner = [] { return Scene::FindByName("attack-change")->Find("bg")->activeInScene(); };
    Tap("trait-roll");
    Headless::Run(0.2);
    ASSERT_TRUE(banner());
    Headless::Run(0.5);
    EXPECT_TRUE(banner());
}

TEST_F(TreeScreensTest, AMasteryResetIsCheckedAgainWhenItIsConfirmed) {
    // Sets the gems to exactly 30 before the tab opens; the reset costs 10, as the 20 left at the
    // end show.
    MainModel::UpdateTotalGem(30 - MainModel::totalGem());
    SetSavedText(MasteryConstant::KEY_COMMON_MASTERY, "common-atk-1:5;common-hp-1:3");
    OpenTab("toggle-mastery");
    const auto ask = [] {
        Tap("mastery-reset");
        Headless::Run(0.5);
    };

    ask();
    // The gems drop to 9 while the dialog is open, so the confirm must look at the balance again:
    // nothing is taken and the node keeps its level.
    MainModel::UpdateTotalGem(-21);
    Tap("confirm");
    EXPECT_EQ(MainModel::totalGem(), 9);
    EXPECT_EQ(MasteryModel::GetCommonNodeLevel("common-hp-1"), 3);

    MainModel::UpdateTotalGem(21);
    ask();
    Button& confirm = *Scene::FindByName("confirm")->Get<Button>();
    // Clicks the button directly, twice with no frame between, which Tap cannot do as it runs a
    // step. The price may be taken once: 30 - 10 = 20.
    confirm.Click();
    confirm.Click();
    EXPECT_EQ(MainModel::totalGem(), 20);
    EXPECT_EQ(MainModel::GetResource(ResourceType::CommonMasteryPoint), 3);
}

// A checkpoint wears no mark of its own, and a node that cannot be bought shows its bonus alone.
TEST_F(TreeScreensTest, ACheckpointLooksLikeAnyNodeAndALockedNodeShowsOnlyItsBonus) {
    OpenTab("toggle-mastery");
    const Mastery& tree = MasteryModel::GetCurrentMastery(MasteryTab::Common);
    const MasteryNode& checkpoint = *tree.GetNode("common-aspd-1");
    const MasteryNode& plain = *tree.GetNode("common-damage-of-basic-attack-1");
    ASSERT_TRUE(checkpoint.IsNodeRequired() && !plain.IsNodeRequired());
    const auto emblem = [](const MasteryNode& node) {
        return ShownParts(*Scene::FindByName(node.GetName())->FindDescendant("emblem"));
    };
    EXPECT_EQ(emblem(checkpoint), emblem(plain));

    MasteryController::SelectMasteryNode(&checkpoint);
    Headless::Step();
    std::vector<std::string> texts;
    // Gathers the labels on show under the lock display; a price or a hint there would make a
    // second entry.
    Scene::FindByName("lock-display")->Visit([&](Node& node) {
        if (const Label* label = node.Get<Label>(); label && node.activeInScene()) texts.push_back(label->text());
    });
    EXPECT_EQ(texts, std::vector<std::string>{checkpoint.GetDescription(1, true)});
}

class EvolutionScreenTest : public TreeScreensTest {
protected:
    void SetUp() override {
        TreeScreensTest::SetUp();
        BuildScreen();
    }

    static void Open() {
        EvolutionModel::UpdateFirstNodeTarget();
        GameController::OpenSecondZonePopup(SecondZonePopupType::Evolution);
        Headless::Run(0.4);
    }

    static void Close() {
        UIStackManager::PeekPopup();
        Headless::Run(0.4);
    }

    // The selection border hangs under the selected cell, so its parent's name tells which one it
    // is.
    static std::string Selected() { return Scene::FindByName("border-selected")->parent()->name(); }
    static EvolutionNodeUI& Cell(std::string_view name) { return *Scene::FindByName(name)->Get<EvolutionNodeUI>(); }

    // The texts on show under a node.
    static std::vector<std::string> Texts(std::string_view under) {
        std::vector<std::string> texts;
        for (Label* label : Scene::FindByName(under)->GetAllInChildren<Label>()) {
            // plainText leaves out markup such as a sprite tag, so a price reads as bare digits.
            if (label->node().activeInScene() && !label->plainText().empty()) texts.push_back(label->plainText());
        }
        return texts;
    }
};

TEST_F(EvolutionScreenTest, OpensCentredOnTheLatestPurchaseOrOnTheHeroWhenNothingOrAllIsBought) {
    const std::vector<EvolutionCell>& cells = EvolutionModel::GetTree()->cells;
    for (const size_t bought : {size_t{0}, size_t{7}, cells.size()}) {
        // Begins at the first cell again, so the passes repeat earlier purchases. After seven,
        // cell 6 is the latest; with none or all bought the selection falls on cell 0, the hero.
        for (size_t i = 0; i < bought; ++i) EvolutionController::NodeCompleted(cells[i].nodeName, cells[i].type);
        Open();
        EXPECT_EQ(Selected(), cells[bought == 7 ? 6 : 0].nodeName);
        const Vec2 middle = Scene::FindByName("tree")->position();
        EXPECT_LT(glm::distance(Cell(Selected()).node().position(), middle), 1);
        Close();
    }
}

TEST_F(EvolutionScreenTest, TheAwakeningTakesItsPriceChangesTheLookMidwayAndOpensTheNeighbours) {
    const EvolutionNodeCost cost = EvolutionModel::GetNodeCost(EvolutionType::Awaken);
    GameController::UpdateResource(EvolutionModel::GetFragmentType(), cost.fragment);
    // One shard short, the tap must not start the awakening; the shard added later makes the price
    // exact, so both balances end at 0.
    GameController::UpdateResource(ResourceType::EXPShard, cost.expShard - 1);
    Open();
    Tap("evolve");
    EXPECT_FALSE(Shown("awakening"));

    GameController::UpdateResource(ResourceType::EXPShard, 1);
    Tap("evolve");
    EXPECT_EQ(EvolutionModel::GetFragmentResource() + EvolutionModel::GetExpShardResource(), 0);
    const Skeleton& figure = *Scene::FindByName("awakening")->GetInChildren<Skeleton>();
    // The look changes between 3.3 s and 3.7 s. Taps at about 3.7 s and 4.8 s come before the hint
    // and are ignored; at about 5.7 s the hint is there and a tap closes the awakening.
    Headless::Run(3.3);
    EXPECT_EQ(figure.skins().at(0), "tansy");
    Headless::Run(0.4);
    EXPECT_EQ(figure.skins().at(0), "tansy_upgrade");
    Tap("awakening");
    ASSERT_TRUE(Shown("awakening"));
    // The bars part again for a second before the hero settles and the hint comes.
    Headless::Run(1.1);
    Tap("awakening");
    ASSERT_TRUE(Shown("awakening"));
    Headless::Run(0.9);
    EXPECT_EQ(Texts("awakening"), std::vector<std::string>{"Tap to continue"});
    Tap("awakening");

    EXPECT_FALSE(Shown("awakening"));
    // The awakening opens AtkChar-1 but not AtkFragment-1: unlocking reaches the neighbours and
    // does not run on through the tree.
    EXPECT_TRUE(Cell("AtkChar-1").CanUnlock());
    EXPECT_FALSE(Cell("AtkFragment-1").CanUnlock());
}

// The awakening stands on top of the back-key stack while it shows: the key does nothing over it, before the hint
// and after, and the evolution popup stays open beneath until a tap on the hint takes the awakening away.
TEST_F(EvolutionScreenTest, TheBackKeyDoesNothingOverTheAwakening) {
    const EvolutionNodeCost cost = EvolutionModel::GetNodeCost(EvolutionType::Awaken);
    GameController::UpdateResource(EvolutionModel::GetFragmentType(), cost.fragment);
    GameController::UpdateResource(ResourceType::EXPShard, cost.expShard);
    Open();
    Tap("evolve");
    const auto top = [] {
        return UIStackManager::stackPopup.IsEmpty() ? nullptr : UIStackManager::stackPopup.Peek().get();
    };
    // The first wait tries the back key before the hint. The second comes on top of the first
    // pass, at about 6.2 s in all, and tries it after the hint.
    for (const float wait : {0.5f, 5.3f}) {
        Headless::Run(wait);
        ASSERT_TRUE(Shown("awakening"));
        EXPECT_EQ(top(), Scene::FindByName("awakening"));
        UIStackManager::PeekPopup();
        Headless::Run(0.4);
        EXPECT_TRUE(Shown("awakening"));
        EXPECT_TRUE(Shown("tree"));
    }
    EXPECT_EQ(Texts("awakening"), std::vector<std::string>{"Tap to continue"});
    Tap("awakening");
    EXPECT_FALSE(Shown("awakening"));
    // The awakening has left the stack, so the next back key reaches the evolution popup and
    // closes it.
    EXPECT_NE(top(), Scene::FindByName("awakening"));
    Close();
    EXPECT_FALSE(Shown("tree"));
}

TEST_F(EvolutionScreenTest, TheDetailShowsTheCellsIconAtItsOwnSizeAndOnlyWhatItSells) {
    Open();
    // No heading of the hero's name above the tree.
    for (const std::string& text : Texts("panel")) EXPECT_NE(text, "Tansy");

    // A cell, the scale of its picture in the detail, and the texts of its sale in order: for the
    // hero both prices and the button's label, for a locked cell the two prices alone.
    struct Case {
        const char* cell;
        float scale;
        std::vector<std::string> sale;
    };
    for (const auto& [cell, scale, sale] :
         {Case{"char-awaken", 0.5f, {"50", "100", "Evolve"}}, Case{"AtkChar-1", 0.75f, {"15", "30"}}}) {
        SCOPED_TRACE(cell);
        Tap(cell);
        const Image& icon = *Cell(cell).node().Find("icon")->Get<Image>();
        const Image& detail = *Scene::FindByName("icon-node-selected")->Get<Image>();
        EXPECT_EQ(icon.node().size(), icon.nativeSize());
        EXPECT_EQ(detail.sprite(), icon.sprite());
        EXPECT_EQ(detail.node().size(), detail.nativeSize());
        EXPECT_FLOAT_EQ(detail.node().scale().x, scale);
        // The picture reads in its frame as in the tree: at least half the frame across, the hero's portrait too.
        EXPECT_GE(detail.node().size().x * scale, Scene::FindByName("frame-node-selected")->size().x / 2);
        // A locked cell shows its price and no hint; the hero's for sale has the one label of the button.
        EXPECT_EQ(Texts("frame-unlock"), sale);
    }
}

TEST_F(EvolutionScreenTest, ABoughtCellPulsesWithNoBurstOfItsOwnAndTheBranchesStayAsLaid) {
    EvolutionController::NodeCompleted(EvolutionConstant::HERO_NODE_NAME, EvolutionType::Awaken);
    Open();
    const EvolutionNodeCost cost = Cell("AtkChar-1").Cost();
    GameController::UpdateResource(EvolutionModel::GetFragmentType(), cost.fragment);
    GameController::UpdateResource(ResourceType::EXPShard, cost.expShard);
    Tap("AtkChar-1");
    Headless::Run(0.2);
    Tap("evolve");
    ASSERT_TRUE(Cell("AtkChar-1").IsCompleted());
    Headless::Run(0.1);
    const ParticleSystem* burst = Cell("AtkChar-1").node().GetInChildren<ParticleSystem>();
    EXPECT_TRUE(!burst || !burst->node().active());
    for (const Image* branch : Scene::FindByName("branch-layer")->GetAllInChildren<Image>()) {
        EXPECT_EQ(branch->sprite(), "mastery/branch");
    }
}

TEST_F(EvolutionScreenTest, ThePulsesOfTwoQuickPurchasesDieOut) {
    EvolutionController::NodeCompleted(EvolutionConstant::HERO_NODE_NAME, EvolutionType::Awaken);
    Open();
    // The count is taken before the purchases, as the open popup may hold tweens of its own. Two
    // cells are then unlocked with no frame between; the pulses must be running at 0.3 s and gone
    // by 1.8 s, back to exactly this count.
    const size_t tweensAtRest = Tween::count();
    for (const char* name : {"AtkChar-1", "HpChar-1"}) {
        EvolutionController::NodeCompleted(name, Cell(name).type());
        Cell(name).UnlockNode();
    }
    Headless::Run(0.3);
    EXPECT_GT(Tween::count(), tweensAtRest);
    Headless::Run(1.5);
    EXPECT_EQ(Tween::count(), tweensAtRest);
}

}  // namespace
