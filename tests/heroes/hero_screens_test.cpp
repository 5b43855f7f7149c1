/*
 * Drives the hero screens through layouts built from inline XML, then checks the models, resources
 * and nodes they leave behind. Open puts a layout into the scene, Find and Click reach its nodes
 * by name, and Headless::Step or Run moves time on for what answers later. Remote rows and saved
 * text are set before the layout opens, so that the screen starts from them. A few tests need no
 * layout and call HeroTraining or AdHeroCampaign directly.
 */
#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/render/canvas.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "heroes/campaign/ad_hero_campaign.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/hero_training.h"
#include "heroes/roster/views/character_ui_manager.h"
#include "heroes/roster/views/owned_effect_displays.h"
#include "services/remote_config.h"
#include "store/iap_manager.h"
#include "support/battle_fixture.h"

namespace {

class HeroScreensTest : public BattleFixture {
protected:
    // The layout is defined anew under one name, instantiated below the scene's root and given a
    // step, so that its components have run before a test looks at them.
    static void Open(std::string_view xml) {
        Layouts::Define("test/heroes", xml);
        Layouts::Instantiate("test/heroes", Scene::root());
        Headless::Step();
    }
    // Searches the whole scene and dereferences the result, so the node must exist. Where a name
    // can occur in more than one place, such as equip, tests search below a known parent instead.
    static Node& Find(std::string_view name) { return *Scene::root().FindDescendant(name); }
    // Calls the button itself, without a pointer or a position; the named node must carry a
    // Button.
    static void Click(std::string_view name) { Find(name).Get<Button>()->Click(); }
    static double Held(ResourceType type) { return MainModel::GetResource(type); }

    // The rows go in before the layout opens, because the campaign button decides from them
    // whether there is anything to offer. The modals layout is there to hold the popup that the
    // button opens.
    static void OpenCampaign(std::vector<WatchAdsGetHero> rows) {
        RemoteConfig::watchAdsGetHeroConfig.data = std::move(rows);
        Open(R"(<canvas><include layout="heroes/campaign/button"/><include layout="screen/modals"/></canvas>)");
    }
};

TEST_F(HeroScreensTest, ExperienceBeyondTheCapIsBankedAndPaysGrandPointsAfterThePromotion) {
    const Character& hero = *CharacterModel::GetCurrentCharacter();
    GameController::UpdateResource(ResourceType::EXPShard, 2);
    // Experience for level 102 goes in at once, yet the level stops at 100 until a promotion lifts
    // the cap.
    CharacterModel::IncreaseCharacterExp(hero.characterID, hero.GetExpToReach(102));

    HeroTraining::SpendShard(hero);
    EXPECT_EQ(CharacterModel::CharacterLevel(hero.characterID), 100);
    // One common point for each level from 2 to 100 makes 99.
    EXPECT_EQ(Held(ResourceType::CommonMasteryPoint), 99);

    const CharacterPromotion& price = *HeroTraining::NextPromotion(hero);
    GameController::UpdateTotalCoin(price.coin);
    // The coins alone do not buy the promotion, and the refusal must leave them in place: the next
    // call succeeds with the same coins, and afterwards both purses are empty.
    EXPECT_FALSE(HeroTraining::BuyPromotion(hero));
    GameController::UpdateResource(ResourceType::Tear, price.tear);
    EXPECT_TRUE(HeroTraining::BuyPromotion(hero));
    EXPECT_EQ(Held(ResourceType::Coin) + Held(ResourceType::Tear), 0);

    HeroTraining::SpendShard(hero);
    EXPECT_EQ(CharacterModel::CharacterLevel(hero.characterID), 102);
    // Levels 101 and 102, reached after the promotion, pay the other kind of point, one each. The
    // two shards went one to each call of SpendShard.
    EXPECT_EQ(Held(ResourceType::PromotionMasteryPoint), 2);
    EXPECT_EQ(Held(ResourceType::EXPShard), 0);
}

TEST_F(HeroScreensTest, AShardGivesMoreWithTheExperienceBonus) {
    // The bonus is a percentage on the base of 50: 10 gives 50 * 1.10 = 55. A bonus of 1 gives
    // 50.5, which must come out as 50, since experience is counted in whole points.
    for (const auto [bonus, exp] : {std::pair{0, 50}, {10, 55}, {50, 75}, {1, 50}}) {
        MainModel::totalStats[PlayerStats::ExperienceAcquisition] = bonus;
        EXPECT_EQ(HeroTraining::ExpPerShard(), exp) << bonus;
    }
}

TEST_F(HeroScreensTest, EveryFigureOfAHeroFollowsItsEquippingAndItsAwakeningAtOnce) {
    // The field comes first because the player's figure in battle is one of the three places whose
    // skin is compared.
    OpenField();
    Open(R"(<node><include layout="screen/bottom-bar"/><canvas name="first-zone"><node name="block-input"/>
        <node name="popups" anchor="fill"><include layout="equipment/hero-popup"/></node></canvas></node>)");
    AwaitFoe();
    CharacterModel::CollectCharacter("character-2");
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    // A list cell pictures its hero by the avatar alone, with no figure beside it.
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        const Node& cell = *Find("hero-list").FindDescendant(hero.characterID);
        EXPECT_EQ(cell.GetInChildren<Skeleton>(), nullptr) << hero.characterID;
        EXPECT_EQ(cell.FindDescendant("avatar")->Get<Image>()->sprite(), hero.GetAvatarIcon());
    }

    // Looks up the nodes and their skeletons again on each call, so it stays valid if a screen
    // replaces a figure. The three places are the player in battle, the current hero's picture and
    // the roster.
    const auto expectSkin = [](std::string_view skin) {
        for (Node* place : {&logic().player()->node(), &Find("current-hero"), &Find("roster")}) {
            EXPECT_EQ(place->GetInChildren<Skeleton>()->skins().at(0), skin) << place->name();
        }
    };
    Click("character-2");
    // Equip is searched for below the roster so that the button pressed is the roster's own.
    Find("roster").FindDescendant("equip")->Get<Button>()->Click();
    expectSkin("corwin");
    // Taken as a copy before the awakening; the last check needs the old avatar to prove that the
    // icon changed and was not merely equal to itself.
    const SpriteName before = Find("character-2").FindDescendant("avatar")->Get<Image>()->sprite();
    // No evolution target is set here: the node falls to the hero just equipped, whose skin then
    // gains the _upgrade ending in all three places without a step in between.
    EvolutionController::NodeCompleted(EvolutionConstant::HERO_NODE_NAME, EvolutionType::Awaken);
    expectSkin("corwin_upgrade");
    const Character& corwin = *CharacterModel::characterConfig->GetCharacter("character-2");
    EXPECT_EQ(Find("character-2").FindDescendant("avatar")->Get<Image>()->sprite(), corwin.GetAvatarIcon());
    EXPECT_NE(before, corwin.GetAvatarIcon());
}

TEST_F(HeroScreensTest, TheRosterTellsPricesByTheirColourShowsEveryCellsLevelsAndEquipsWithoutALeap) {
    Open(R"(<node><include layout="screen/bottom-bar"/><canvas name="first-zone"><node name="block-input"/>
        <node name="popups" anchor="fill"><include layout="equipment/hero-popup"/></node></canvas></node>)");
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    Node& roster = Find("roster");
    // Gives false for a node that is missing as well as for one hidden by itself or by a parent,
    // so it can be asked about parts that the roster may not have built.
    const auto shown = [&](std::string_view name) {
        const Node* node = roster.FindDescendant(name);
        return node && node->activeInScene();
    };

    // Without a shard or the gems, only the prices turn red: the buttons keep their look, and still answer.
    EXPECT_FALSE(roster.FindDescendant("level-up")->Get<Image>()->grey());
    // Choosing a hero not yet owned brings up the buy button in place of the equip path; the
    // ASSERT stops the test here, since the checks after it mean nothing without that button.
    Click("character-2");
    ASSERT_TRUE(shown("buy"));
    EXPECT_FALSE(roster.FindDescendant("buy")->Get<Image>()->grey());
    EXPECT_FALSE(shown("unowned"));
    // A hero not yet owned shows its levels under the lock, as every cell does.
    Node& cell = *Find("hero-list").FindDescendant("character-2");
    for (const char* text : {"level-text", "promote-level-text"}) {
        EXPECT_TRUE(cell.FindDescendant(text)->activeInScene()) << text;
        EXPECT_EQ(cell.FindDescendant(text)->Get<Label>()->text(), "0") << text;
    }

    // The hero is given directly, without gems, so that equip can be pressed next.
    CharacterController::CollectCharacter("character-2");
    roster.FindDescendant("equip")->Get<Button>()->Click();
    ASSERT_TRUE(CharacterModel::IsCurrentCharacter("character-2"));
    // Fetched after equipping, so that the figure checked is the new hero's. It must already be in
    // its idle animation, with no leap played first.
    const Skeleton& figure = *roster.GetInChildren<Skeleton>();
    EXPECT_EQ(figure.animationName(), CharacterModel::GetCurrentCharacter()->animationIdle);
}

// Closing the popup over the roster cuts the reveals short, which could never close again, but leaves the promotion
// panel and the tips, which open afresh, to come back with it.
TEST_F(HeroScreensTest, TheRosterComesBackWithItsTipsButWithoutACutOffReveal) {
    Open(R"(<node><include layout="screen/bottom-bar"/><canvas name="first-zone"><node name="block-input"/>
        <node name="popups" anchor="fill"><include layout="equipment/hero-popup"/></node></canvas></node>)");
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    Click("tips");
    const CharacterBonusEffect& effect = *CharacterModel::GetCurrentCharacter()->GetOwnedEffect(1);
    // Raised by hand with the second owned effect, which opens the reveal without any level being
    // gained.
    CharacterController::activateCharacterBonusEffectEvent.Raise(&effect);
    Headless::Step();
    // Both must be showing before the popup closes; otherwise the reveal's absence at the end
    // would prove nothing.
    ASSERT_TRUE(Find("hero-tips").activeInScene());
    ASSERT_TRUE(Find("effect-unlocked").activeInScene());

    GameController::ClosePopup(PopupType::CharacterEquipment);
    // A second is left for the popup to finish closing before it is opened again.
    Headless::Run(1);
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    Headless::Step();
    EXPECT_TRUE(Find("hero-tips").activeInScene());
    EXPECT_FALSE(Find("effect-unlocked").activeInScene());
}

// The point a level brings rises and fades from the start, at the tweens' own pace.
TEST_F(HeroScreensTest, ALevelsPointFadesAsItRises) {
    Open(R"(<node><include layout="screen/bottom-bar"/><canvas name="first-zone"><node name="block-input"/>
        <node name="popups" anchor="fill"><include layout="equipment/hero-popup"/></node></canvas></node>)");
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    // Goes through the controller, which pays the level's mastery point and so sets off the
    // floating figure.
    CharacterController::IncreaseCharacterLevel(CharacterModel::currentCharacter(), 1);
    Headless::Run(0.25);
    const CanvasGroup* floater = nullptr;
    for (const auto& child : Find("item-mastery-bonus-container").children()) {
        // Inactive children are passed over; of the active ones the last is kept. If none is
        // active the pointer stays null and the ASSERT below stops the test.
        if (child->active()) floater = child->Get<CanvasGroup>();
    }
    ASSERT_NE(floater, nullptr);
    // A quarter of a second in, more than half of the opacity must be gone, which a fade that
    // waits for the rise would not reach in time.
    EXPECT_LT(floater->alpha(), 0.5f);
}

// Held, the level-up button takes one shard at the press, waits, then repeats until it is let go or the shards run
// out; a hold that ran dry does not come back when a shard arrives.
TEST_F(HeroScreensTest, AHeldLevelUpButtonRepeatsAfterItsWaitAndStopsOnReleaseOrEmptyPurse) {
    Open(R"(<node><include layout="screen/bottom-bar"/><canvas name="first-zone"><node name="block-input"/>
        <node name="popups" anchor="fill"><include layout="equipment/hero-popup"/></node></canvas></node>)");
    GameController::OpenPopup(PopupType::CharacterEquipment);
    Click("open-roster");
    // Found by its type, because the press and release handlers are called on the component
    // itself.
    Component& roster = *Scene::root().GetInChildren<CharacterUIManager>();
    // No experience from a shard, so that no level and no panel that it opens cuts the hold short.
    MainModel::totalStats[PlayerStats::ExperienceAcquisition] = -100;
    GameController::UpdateResource(ResourceType::EXPShard, 20);

    roster.Call("OnPointerEnterButtonUpgrade");
    // The first shard goes at the press itself, with no time run: 20 becomes 19. At 0.25 seconds
    // the wait is still on and the count has not moved.
    EXPECT_EQ(Held(ResourceType::EXPShard), 19);
    Headless::Run(0.25);
    EXPECT_EQ(Held(ResourceType::EXPShard), 19);
    Headless::Run(0.2);
    const double held = Held(ResourceType::EXPShard);
    // By 0.45 seconds repeats have begun, so fewer than 19 are left. The lower bound of 10 catches
    // a repeat that runs far too fast and would empty the purse at once.
    EXPECT_LT(held, 19);
    EXPECT_GT(held, 10);
    roster.Call("OnPointerExitButtonUpgrade");
    // Longer than the 0.2 seconds in which the repeats showed above, so a hold that outlived its
    // release would take shards here.
    Headless::Run(0.3);
    EXPECT_EQ(Held(ResourceType::EXPShard), held);

    roster.Call("OnPointerEnterButtonUpgrade");
    // Two seconds are enough to use up what the first hold left, and the button is not released.
    // The shard added afterwards must stay, because the hold ended when the purse ran dry.
    Headless::Run(2);
    EXPECT_EQ(Held(ResourceType::EXPShard), 0);
    GameController::UpdateResource(ResourceType::EXPShard, 1);
    Headless::Run(0.5);
    EXPECT_EQ(Held(ResourceType::EXPShard), 1);
}

TEST_F(HeroScreensTest, TheFirstPurchasePanelWaitsBehindARevealAndGivesItsHeroOnce) {
    Open(
        R"(<canvas><include layout="heroes/roster/first-purchase"/><include layout="heroes/roster/reveal"/></canvas>)");
    // Both flags are set so that the welcome button finds a first purchase already made.
    IAPManager::firstPurchase.Set(true);
    IAPManager::tempFirstPurchase = true;
    // Collecting a hero puts up the reveal, which has to be there before the welcome click for the
    // panel to wait behind it.
    CharacterController::CollectCharacter("character-2");
    Click("welcome");
    EXPECT_FALSE(Find("shown").active());
    // Stands in for the reveal's closing: the stack moves on and the waiting panel comes up.
    UIStackManager::PeekPopup();
    ASSERT_TRUE(Find("shown").active());

    Click("receive");
    EXPECT_TRUE(CharacterModel::firstPurchaseCharacterCollected());
    // Receiving gives a hero, so a popup is up again after the click and the stack has to be moved
    // on once more.
    EXPECT_TRUE(MainModel::hasCustomZonePopupDisplayed);
    UIStackManager::PeekPopup();
    // Asked for again after its hero was given, the panel must stay down and leave no popup marked
    // as displayed.
    CharacterController::ShowFirstPurchase();
    EXPECT_FALSE(Find("shown").active());
    EXPECT_FALSE(MainModel::hasCustomZonePopupDisplayed);
}

TEST_F(HeroScreensTest, TheRevealWindowOpensFastAndSettlesIntoTheWholeScreen) {
    Open(R"(<canvas><include layout="heroes/roster/reveal"/></canvas>)");
    // Collecting is what starts the reveal, so the quarter second is counted from here, with no
    // step before it.
    CharacterController::CollectCharacter("character-2");
    Headless::Run(0.25);
    // Halfway through its half second the window has covered three quarters of the way, as an easing-out opening does.
    EXPECT_NEAR(Find("mask").sizeDelta().x, 3800, 200);
}

TEST_F(HeroScreensTest, ACampaignRunsFromItsStartToTheEndOfItsLastDay) {
    // The first row starts and ends on 15 April 2026 and is picked, so a bare end date covers its
    // whole day and the test's clock stands on that day. The second shows that a year-first date
    // is read too. Refused are a start later that day, a campaign ended the day before, dates with
    // the day first (30 cannot be a month), an empty start, and a hero that the tables do not
    // have.
    const struct {
        WatchAdsGetHero row;
        bool picked;
    } cases[] = {
        {{0, 0, "04/15/2026", "04/15/2026", "character-2"}, true},
        {{0, 0, "2026-04-01", "4/15/2026 08:00", "character-2"}, true},
        {{0, 0, "04/15/2026 1:00 PM", "04/16/2026", "character-2"}, false},
        {{0, 0, "04/01/2026", "04/14/2026", "character-2"}, false},
        {{0, 0, "01/04/2026", "30/04/2026", "character-2"}, false},
        {{0, 0, "", "04/30/2026", "character-2"}, false},
        {{1, 1, "04/01/2026", "04/30/2026", "character-2"}, false},
        {{0, 0, "04/01/2026", "04/30/2026", "character-1"}, false},
        {{0, 0, "04/01/2026", "04/30/2026", "nobody"}, false},
    };
    for (int index = 0; const auto& [row, picked] : cases) {
        // Replaces the whole list, so each row is judged alone and an earlier one cannot be picked
        // in its place.
        RemoteConfig::watchAdsGetHeroConfig.data = {row};
        EXPECT_EQ(AdHeroCampaign::Pick().has_value(), picked) << "case " << index++;
    }
}

TEST_F(HeroScreensTest, ThePopupAsksForTheVideosOfTheRunningRow) {
    // Progress is saved as hero and count. The count of 9 belongs to another hero and must be
    // dropped: carried over, it would already exceed the 2 videos asked for.
    SetSavedText("watch-ads-get-hero", "character-3:9");
    // With ads removed, a tap on watch counts straight away, and no video has to be played in the
    // test.
    MainModel::RemoveAdForever();
    // The first row ended long ago and asks for 0 videos; the second is running and asks for 2. If
    // the popup read the first row, the hero would not need two taps.
    OpenCampaign(
        {{0, 0, "01/01/2025", "01/31/2025", "character-2", 0}, {0, 0, "04/01/2026", "04/30/2026", "character-2", 2}});
    Click("open-ad-hero");
    Headless::Run(0.1);
    EXPECT_EQ(SavedText("watch-ads-get-hero"), "character-2:0");

    Click("watch");
    EXPECT_FALSE(CharacterModel::IsCharacterCollected("character-2"));
    EXPECT_EQ(SavedText("watch-ads-get-hero"), "character-2:1");
    // The tap that counts the second video gives her.
    Click("watch");
    EXPECT_EQ(SavedText("watch-ads-get-hero"), "character-2:2");
    EXPECT_TRUE(CharacterModel::IsCharacterCollected("character-2"));
    // With the hero collected there is nothing left to offer, so the button goes too.
    EXPECT_FALSE(Find("open-ad-hero").active());
}

TEST_F(HeroScreensTest, ThePopupClosesWithoutACampaign) {
    OpenCampaign({});
    // Opened directly, since without a row there is no campaign to open it from. The popup has to
    // close by itself and clear the flag, or the zone would count as occupied.
    GameController::OpenSecondZonePopup(SecondZonePopupType::WatchAdsGetHero, false);
    Headless::Run(0.1);
    EXPECT_FALSE(MainModel::hasSecondZonePopupDisplayed);
}

}  // namespace

// A unique skill still out of reach is told by its lock pill alone; its icon keeps its colours.
TEST_F(HeroScreensTest, ALockedUniqueSkillKeepsItsIconInColour) {
    const Character* locked = nullptr;
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        const UnitSkill* skill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(hero.unitSkillId);
        // The lookup gives null for a hero whose skill has no record, so that is tested first. Any
        // locked hero will do; the last one found is kept.
        if (skill && CharacterModel::CharacterLevel(hero.characterID) < skill->levelUnlock) locked = &hero;
    }
    ASSERT_NE(locked, nullptr);
    Open(R"(<canvas><include layout="heroes/roster/sheet"/></canvas>)");
    // Fills the sheet directly, without the roster around it, as the tests below do.
    Find("sheet").Get<OwnedEffectSheet>()->UpdateOwnedEffectDisplay(*locked);
    Headless::Step();
    EXPECT_TRUE(Find("unique-skill").FindDescendant("unlock-condition-object")->active());
    EXPECT_FALSE(Find("unique-skill").FindDescendant("stats-icon")->Get<Image>()->grey());
}

// A level-up of the hero shown takes the grey and the lock from the tile it reaches, its text left as it was, and
// lets the unique skill's lock go at its level; another hero's level-up changes nothing.
TEST_F(HeroScreensTest, ALevelUpUnlocksTheSheetsTilesWithoutANewFill) {
    const Character& hero = *CharacterModel::GetCurrentCharacter();
    const CharacterBonusEffect& second = *hero.GetOwnedEffect(1);
    const UnitSkill* skill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(hero.unitSkillId);
    ASSERT_NE(skill, nullptr);
    // The current level must lie under both unlock levels, or the tile or the skill would start
    // out open and the later checks would pass without a change.
    ASSERT_LT(CharacterModel::CharacterLevel(hero.characterID), std::min(second.levelUnlock, skill->levelUnlock));
    Open(R"(<canvas><include layout="heroes/roster/sheet"/></canvas>)");
    Find("sheet").Get<OwnedEffectSheet>()->UpdateOwnedEffectDisplay(hero);
    // The tiles stand in the order of the owned effects, so child 1 belongs to effect 1, the
    // second of each.
    Node& tile = Find("owned-effects").child(1);
    // True only when all four signs of a lock show together: both grey images, the tile's level
    // text and the skill's lock. The checks after the level-up therefore test each sign
    // separately.
    const auto locked = [&] {
        return tile.FindDescendant("frame")->Get<Image>()->grey() &&
               tile.FindDescendant("stats-icon")->Get<Image>()->grey() &&
               tile.FindDescendant("level-unlock-text-front")->active() &&
               Find("unique-skill").FindDescendant("unlock-condition-object")->active();
    };
    const std::string text = tile.FindDescendant("stats-value-text")->Get<Label>()->text();
    ASSERT_TRUE(locked());

    const std::string other = CharacterModel::characterConfig->characters.at(1).characterID;
    CharacterController::increaseCharacterLevelEvent.Raise(other);
    // Raises the hero in one call to the higher of the two unlock levels. With unlocks at 5 and
    // 10, say, and the hero at level 1, it adds 9 levels and both locks must go.
    CharacterController::IncreaseCharacterLevel(hero.characterID, std::max(second.levelUnlock, skill->levelUnlock) -
                                                                      CharacterModel::CharacterLevel(hero.characterID));
    Headless::Step();
    EXPECT_FALSE(tile.FindDescendant("frame")->Get<Image>()->grey() ||
                 tile.FindDescendant("stats-icon")->Get<Image>()->grey());
    EXPECT_FALSE(tile.FindDescendant("level-unlock-text-front")->active());
    EXPECT_FALSE(tile.FindDescendant("unlock-condition-object")->active());
    EXPECT_FALSE(Find("unique-skill").FindDescendant("unlock-condition-object")->active());
    EXPECT_EQ(tile.FindDescendant("stats-value-text")->Get<Label>()->text(), text);
}

// A hero without a unique skill leaves the skill tile as the hero before it left it, through its own level-ups too.
TEST_F(HeroScreensTest, AHeroWithoutAUniqueSkillLeavesTheSkillTileAsItWas) {
    const Character& hero = *CharacterModel::GetCurrentCharacter();
    const UnitSkill* skill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(hero.unitSkillId);
    ASSERT_NE(skill, nullptr);
    ASSERT_LT(CharacterModel::CharacterLevel(hero.characterID), skill->levelUnlock);
    // Static, so that it outlives the test body should the sheet still hold its address. It is
    // assigned below rather than initialised, because a static's initialiser runs just once. It
    // keeps the hero's characterID, so the level-up further down counts as its own.
    static Character skillless;
    skillless = hero;
    skillless.unitSkillId = "";
    Open(R"(<canvas><include layout="heroes/roster/sheet"/></canvas>)");
    Find("sheet").Get<OwnedEffectSheet>()->UpdateOwnedEffectDisplay(hero);
    Node& tile = Find("unique-skill");
    const std::string description = tile.FindDescendant("description-text")->Get<Label>()->text();

    Find("sheet").Get<OwnedEffectSheet>()->UpdateOwnedEffectDisplay(skillless);
    // Brings the hero exactly to the level that would open the first hero's skill. The lock left
    // on the tile must stay, since the hero now shown has no such skill.
    CharacterController::IncreaseCharacterLevel(hero.characterID,
                                                skill->levelUnlock - CharacterModel::CharacterLevel(hero.characterID));
    Headless::Step();
    EXPECT_EQ(tile.FindDescendant("description-text")->Get<Label>()->text(), description);
    EXPECT_TRUE(tile.FindDescendant("unlock-condition-object")->active());
}

// A mastery branch is cut from the board's template, one for each name in the node's list of parents; a cell keeps
// no template of its own.
TEST_F(HeroScreensTest, MasteryBranchesComeFromTheBoardOnePerParent) {
    Open(R"(<canvas><include layout="mastery/board" mastery-tab="Common" points="CommonMasteryPoint"/></canvas>)");
    Headless::Step();
    Node& board = Find("board");
    // Looks for the template on the board itself; the branches inside cells carry the same name,
    // so a search through all descendants could find one of those instead.
    ASSERT_NE(board.Find("line-sample"), nullptr);
    const Mastery& tree = MasteryModel::GetCurrentMastery(MasteryTab::Common);
    // The highest generation is included, so the bound is <= and not <.
    for (int generation = 0; generation <= tree.GetMaxGeneration(); ++generation) {
        for (const MasteryNode* masteryNode : tree.GetNodesSameGeneration(generation)) {
            const Node& cell = *board.FindDescendant(masteryNode->GetName());
            size_t lines = 0;
            for (const auto& child : cell.children()) {
                // Branches keep the template's name, which is how they are told from a cell's
                // other children. An inactive one would be a template left in the cell.
                if (child->name() != "line-sample") continue;
                EXPECT_TRUE(child->active()) << masteryNode->GetName();
                ++lines;
            }
            // A node without parents must have no branch at all, and one with two parents must
            // have two.
            EXPECT_EQ(lines, masteryNode->GetParents().size()) << masteryNode->GetName();
        }
    }
}
