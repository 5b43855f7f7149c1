#include <fmt/format.h>

#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/localization/localization.h"
#include "engine/render/draw_order.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/text/rich_text.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/legion/legion_option_ui_item.h"
#include "modes/legion/legion_owed.h"
#include "store/summon/reward_boxes.h"
#include "support/battle_fixture.h"
#include "ui/ui_config.h"

namespace {

using Modal = SecondZonePopupType;

// The shipped dungeon screen, the modal layer and the reward boxes over the battle field.
class LegionLeagueScreensTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        MainModel::aspect = 1;
        GameController::onSceneTransitionEvent.Subscribe(
            [](float seconds, const Action& done) { Tween::DelayedCall(&Scene::root(), seconds, done); });
        Layouts::Define("test-legion-league", R"(<node><include layout="battle/field"/>
            <canvas><include layout="battle/hud"/></canvas>
            <canvas name="first-zone"><node name="popups" anchor="fill"><include layout="modes/screen"/></node></canvas>
            <include layout="screen/modals"/><canvas name="overlays"><include layout="summon/reward-box"/></canvas></node>)");
        Load();
    }

    static void Load() {
        Scene::LoadNow("test-legion-league");
        // As once the stat list has opened in the game, which lets the frame's writes through.
        MainModel::canSaveCoinAndStatsLevel = true;
        Run(0.1);
    }

    static int Level() { return ModeModel::modeLevels().Get(PlayMode::Legion); }
    // A legion run with a ring of that rarity whose first wave ends on an option of that kind, which the popup then
    // replays.
    static void ReplayAnOption(RingOptionType kind, int rarity) {
        ModeModel::currentLevelLegion = 0;
        GameController::StartMode(PlayMode::Legion, 0);
        Run(0.5);
        RingController::CreateNewRing(rarity, 1);
        const auto& options = RingModel::ringConfig->ringOptions;
        const auto option = std::ranges::find(options, kind, &RingOption::optionType);
        ASSERT_NE(option, options.end());
        ModeModel::historyOptionLegion = {static_cast<int>(option - options.begin())};
        ModeModel::currentChooseOptionLegion = *option;
        GameLogic::instance().currentMode()->WaveComplete();
    }
    // A box waits in the queue or is being revealed.
    static int BoxesOwed() {
        const Node* reveal = Scene::root().FindDescendant("reward-box");
        const bool showing = reveal && reveal->FindDescendant("bg")->active();
        return static_cast<int>(RewardBoxes::queue().size()) + (showing ? 1 : 0);
    }

    // The option popup that a legion run at its first difficulty opens once its first wave is cleared.
    Node* OptionsAfterTheFirstWave() {
        ModeModel::currentLevelLegion = 0;
        GameController::StartMode(PlayMode::Legion, 0);
        Run(0.5);
        RingController::CreateNewRing(0, 1);
        GameLogic::instance().currentMode()->WaveComplete();
        Run(0.3);
        return Scene::root().FindDescendant("legion-options");
    }

    // A ring of fifteen options, as a run that took its last option before the last wave leaves it.
    static void ForgeFullRing() {
        RingController::CreateNewRing(0, 1);
        for (int i = 0; i < 14; ++i) RingController::AddRingOption({RingOptionType::BonusStats, PlayerStats::HP, 1, 1});
        RingController::AddRingBattleOption({PlayerStats::ATK, 5, 5, 5});
        RingController::CollectRing(*RingModel::currentRing);
    }
};

// The heroes who fell are drawn with the grey copies of their portraits, which the art has for every portrait.
TEST_F(LegionLeagueScreensTest, TheFallenOfTheSquadShowInGrey) {
    GameController::OpenPopup(PopupType::ModeSelection);
    Run(0.5);
    ModeModel::currentCharacterSelectLegion = {"character-1", "character-2", "character-3"};
    ModeModel::currentCharacterLegion = 2;
    ModeController::UpdateLegionCharacter(1);
    const std::string line = Scene::root().FindDescendant("squad")->Get<Label>()->text();
    std::vector<std::string> sprites;
    for (size_t at = line.find("name=\""); at != std::string::npos; at = line.find("name=\"", at + 1)) {
        const size_t start = at + 6;
        sprites.push_back(line.substr(start, line.find('"', start) - start));
    }
    ASSERT_EQ(sprites.size(), 3u) << line;
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i].ends_with("-grayscale"), i < 2) << sprites[i];
        EXPECT_NE(InlinePicture::Find(sprites[i]), nullptr) << sprites[i];
    }
}

TEST_F(LegionLeagueScreensTest, AFallInTheLastWaveIsNoFullClearEvenWithFifteenOptions) {
    ModeModel::currentLevelLegion = Level();
    ModeModel::legionFullClear = false;
    ForgeFullRing();
    GameController::OpenSecondZonePopup(Modal::LegionWin, false);
    Run(3);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(LegionOwed::boxOwed());
    Node* popup = Scene::root().FindDescendant("legion-win");
    ASSERT_TRUE(popup);
    popup->SendMessage("ClaimOnClick");
    Run(1);
    EXPECT_EQ(BoxesOwed(), 0);
}

TEST_F(LegionLeagueScreensTest, AFullClearLeftByAKillPaysItsBoxAtTheNextStartOnce) {
    ModeModel::currentLevelLegion = Level();
    ModeModel::legionFullClear = true;
    ForgeFullRing();
    GameController::OpenSecondZonePopup(Modal::LegionWin, false);
    Run(1);
    EXPECT_EQ(Level(), 5);
    EXPECT_EQ(ModeModel::modeSweepLevels().Get(PlayMode::Legion), 4);
    EXPECT_EQ(BoxesOwed(), 0);

    Kill();
    EXPECT_EQ(Level(), 5);
    Load();
    Run(1);
    EXPECT_EQ(BoxesOwed(), 1);
    EXPECT_FALSE(LegionOwed::boxOwed());
}

// A full clear spends its entry and keeps its ring in one frame; the level it raises and the box it owes go with them,
// so that a kill in the frames before the result popup is made finds all of it or none of it at the next start.
TEST_F(LegionLeagueScreensTest, AKillJustAfterAFullClearFindsTheEntryTheRingTheLevelAndTheBoxTogether) {
    const auto entries = [] { return ModeModel::CountEntries(PlayMode::Legion); };
    for (const int frames : {0, 1, 2, 3, 12, 60}) {
        SCOPED_TRACE(fmt::format("killed {} frames after the key was spent", frames));
        // As the scene's transition plays it; a kill forgets the fixture's listener.
        GameController::onSceneTransitionEvent.Subscribe(
            [](float seconds, const Action& done) { Tween::DelayedCall(&Scene::root(), seconds, done); });
        GameController::OpenPopup(PopupType::ModeSelection);
        Run(0.1);
        GameController::UpdateResource(ResourceType::LegionTicket, 1, true);
        const int level = Level();
        ModeModel::currentLevelLegion = level;
        GameController::StartMode(PlayMode::Legion, level);
        Run(0.5);
        RingController::CreateNewRing(0, level + 1);
        for (int i = 0; i < 14; ++i) RingController::AddRingOption({RingOptionType::BonusStats, PlayerStats::HP, 1, 1});
        RingController::AddRingBattleOption({PlayerStats::ATK, 5, 5, 5});
        const int before = entries();
        const size_t rings = RingModel::ringDatasContainer().ringDatas.size();

        // The last wave cleared, as the battle reports it.
        GameLogic::instance().currentMode()->WinStage();
        for (int frame = 0; frame < 600 && entries() == before; ++frame) Headless::Step();
        ASSERT_EQ(entries(), before - 1);
        for (int frame = 0; frame < frames; ++frame) Headless::Step();
        Kill();
        Load();
        GameController::OpenPopup(PopupType::ModeSelection);
        Run(1);
        EXPECT_EQ(entries(), before - 1);
        EXPECT_EQ(RingModel::ringDatasContainer().ringDatas.size(), rings + 1);
        EXPECT_EQ(Level(), level + 5);
        EXPECT_EQ(ModeModel::modeSweepLevels().Get(PlayMode::Legion), level + 4);
        EXPECT_EQ(BoxesOwed(), 1);
        EXPECT_FALSE(LegionOwed::boxOwed());
        RewardBoxes::queue.Set({});
        Load();
    }
}

// The replay of a grade increase shows the popup's letter one grade back until its star reaches the ring; the
// forged ring's preview keeps the ring's own grade meanwhile.
TEST_F(LegionLeagueScreensTest, TheReplaysGradeLetterLeavesThePreviewAtTheRingsOwnGrade) {
    ASSERT_NO_FATAL_FAILURE(ReplayAnOption(RingOptionType::GradeIncrease, 2));
    ASSERT_EQ(RingModel::currentRing->ringRarity, 3);
    Run(0.3);
    const Node& popup = *Scene::root().FindDescendant("legion-options");
    const auto letter = [&](const char* name) { return popup.FindDescendant(name)->Get<Image>()->sprite(); };
    EXPECT_EQ(letter("ring-grade"), "items/rings/grade-c");
    EXPECT_EQ(popup.FindDescendant("preview-hero")->FindDescendant("grade")->Get<Image>()->sprite(),
              "items/rings/grade-b");
    Run(1.5);
    EXPECT_EQ(letter("ring-grade"), "items/rings/grade-b");
}

// The replay holds the popup for a second, while the track's fill moves on beside it; then the new offer comes.
TEST_F(LegionLeagueScreensTest, TheReplayHoldsTheOfferBackForASecond) {
    ASSERT_NO_FATAL_FAILURE(ReplayAnOption(RingOptionType::BonusStats, 0));
    Run(0.3);
    const Node& close = *Scene::root().FindDescendant("legion-options")->FindDescendant("close");
    EXPECT_FALSE(close.active());
    Run(0.9);
    EXPECT_TRUE(close.active());
}

// The replayed ring option's star flies up to the ring over the popup and its cards, in sight all the way.
TEST_F(LegionLeagueScreensTest, TheReplayedOptionsStarFliesOverThePopup) {
    ASSERT_NO_FATAL_FAILURE(ReplayAnOption(RingOptionType::BonusStats, 0));
    Run(0.5);
    const Node& popup = *Scene::root().FindDescendant("legion-options");
    const Node* card = popup.FindDescendant("option");
    ASSERT_NE(card, nullptr);
    const Node* star = nullptr;
    for (int index = 0; index < card->childCount(); ++index)
        if (card->child(index).name() == "star" && card->child(index).active()) star = &card->child(index);
    ASSERT_NE(star, nullptr);
    const std::span<const DrawItem> items = DrawOrder::Collect();
    const auto place = [&](const Node& node) {
        return std::ranges::find(items, &node, &DrawItem::node) - items.begin();
    };
    ASSERT_LT(place(*star), std::ssize(items));
    EXPECT_GT(place(*star), place(*card->FindDescendant("frame")));
    EXPECT_GT(place(*star), place(*popup.FindDescendant("panel")));
}

// An inner panel puts the popup on top of the back-key stack while it is open, so that the key closes it; once it
// has closed, the popup is still on the stack, as it was before the panel opened, and either panel can open again.
TEST_F(LegionLeagueScreensTest, AnInnerPanelHoldsTheBackKeyWhileItIsOpen) {
    Node* popup = OptionsAfterTheFirstWave();
    ASSERT_NE(popup, nullptr);
    // The ring opens the preview, the popup's close the warning.
    for (const auto [opener, panel] : {std::pair{"ring", "preview"}, std::pair{"close", "warning"}}) {
        SCOPED_TRACE(panel);
        popup->FindDescendant(opener)->Get<Button>()->Click();
        Run(0.5);
        ASSERT_TRUE(popup->FindDescendant(panel)->active());
        EXPECT_EQ(UIStackManager::stackPopup.Peek().get(), popup);
        UIStackManager::PeekPopup();
        Run(0.1);
        EXPECT_FALSE(popup->FindDescendant(panel)->active());
        ASSERT_FALSE(UIStackManager::stackPopup.IsEmpty());
        EXPECT_EQ(UIStackManager::stackPopup.Peek().get(), popup);
    }
}

// A pointer that comes onto a card while it still springs into view stops the reveal: the card settles pressed.
TEST_F(LegionLeagueScreensTest, ACardHoveredDuringItsRevealSettlesPressed) {
    Node* popup = OptionsAfterTheFirstWave();
    ASSERT_NE(popup, nullptr);
    Node* card = popup->FindDescendant("option");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Get<LegionOptionUIItem>(), nullptr);
    card->Get<LegionOptionUIItem>()->PlayFade();
    Run(0.05);
    card->Get<Button>()->OnPointerEnter({});
    Run(0.5);
    EXPECT_FLOAT_EQ(card->scale().x, 0.95f);
}

// The replay of an offer after a ring option was taken shows its battle options with the values that were drawn.
TEST_F(LegionLeagueScreensTest, TheReplayShowsTheBattleValuesOfThePreviousDraw) {
    // Ring and battle options alike in the offer.
    auto* legion = ModeModel::config->GetModeConfig<LegionConfig>(PlayMode::Legion);
    const RandomRateLegionOption rates = legion->legionOptionRandomRate;
    legion->legionOptionRandomRate.firstRandomRate = 0.5f;
    struct Restore {
        LegionConfig* legion;
        RandomRateLegionOption rates;
        ~Restore() { legion->legionOptionRandomRate = rates; }
    } restore{legion, rates};
    ModeModel::currentLevelLegion = 0;
    GameController::StartMode(PlayMode::Legion, 0);
    Run(0.5);
    RingController::CreateNewRing(0, 1);
    const auto cards = [] {
        std::vector<Node*> shown;
        for (const auto& card : Scene::root().FindDescendant("legion-options")->FindDescendant("cards")->children())
            if (card->active()) shown.push_back(card.get());
        return shown;
    };
    const auto texts = [&] {
        std::vector<std::string> lines;
        for (Node* card : cards()) lines.push_back(card->FindDescendant("description")->Get<Label>()->text());
        return lines;
    };
    GameLogic::instance().currentMode()->WaveComplete();
    Run(1.5);
    const std::vector<std::string> drawn = texts();
    const auto isBattle = [](Node* card) {
        return std::holds_alternative<RingBattleOption>(card->Get<LegionOptionUIItem>()->RingConfig());
    };
    const std::vector<Node*> offer = cards();
    ASSERT_TRUE(std::ranges::any_of(offer, isBattle));
    const auto ring = std::ranges::find_if(offer, [&](Node* card) { return !isBattle(card); });
    ASSERT_NE(ring, offer.end());
    (*ring)->Get<LegionOptionUIItem>()->ChooseOptionOnclick();
    Run(2);
    GameLogic::instance().currentMode()->WaveComplete();
    Run(0.3);
    EXPECT_EQ(texts(), drawn);
}

// A ring without ring options (none at all, or a battle option alone) lists no line, and the claim still comes.
TEST_F(LegionLeagueScreensTest, AResultOfARingWithoutRingOptionsListsNothingAndStillOffersTheClaim) {
    for (const bool battleOption : {false, true}) {
        SCOPED_TRACE(battleOption ? "a battle option" : "no option");
        ModeModel::currentLevelLegion = Level();
        ModeModel::legionFullClear = false;
        RingController::CreateNewRing(0, 1);
        if (battleOption) RingController::AddRingBattleOption({PlayerStats::ATK, 5, 5, 5});
        RingController::CollectRing(*RingModel::currentRing);
        GameController::OpenSecondZonePopup(Modal::LegionWin, false);
        Run(3);
        const Node& win = *Scene::root().FindDescendant("legion-win");
        EXPECT_TRUE(win.FindDescendant("options")->FindDescendant("content")->children().empty());
        EXPECT_TRUE(win.FindDescendant("claim")->activeInScene());
        Load();
    }
}

// The season's end moves the tier once, also when reached again, and pays after a kill at the next start.
TEST_F(LegionLeagueScreensTest, TheSeasonsEndAppliesOnceAndSurvivesAKill) {
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::UpdateTrophyUserLeague(AngryGiantConstant::NAME_PLAYER_IN_LEAGUES, 1'000'000);
    AngryGiantModel::ticksSeasonal.Set(AngryGiantModel::ticksSeasonal() - 1);
    ASSERT_TRUE(AngryGiantModel::IsRenewSeasonal());
    const double gems = MainModel::totalGem();

    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeagueEnded, false);
    Run(1);
    EXPECT_TRUE(AngryGiantModel::endedSeasonal());
    EXPECT_EQ(AngryGiantModel::rankLeague(), 1);
    EXPECT_EQ(MainModel::totalGem(), gems);

    Kill();
    Load();
    const double paid = MainModel::totalGem();
    EXPECT_GT(paid, gems);

    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeagueEnded, false);
    Run(1);
    EXPECT_EQ(Scene::root().FindDescendant("league-ended"), nullptr);
    EXPECT_EQ(AngryGiantModel::rankLeague(), 1);
    Restart();
    Load();
    EXPECT_EQ(MainModel::totalGem(), paid);
}

// The end names a podium place by its medal alone and any other place by its number on the plain medal, also the
// place 0 of standings that lost the player.
TEST_F(LegionLeagueScreensTest, TheSeasonsEndWritesThePlaceFromTheFourthOn) {
    struct Case {
        int trophies;
        bool listed;
    };
    // Trophies add up: the rivals hold 1000 each, and the player that many more, none, or no row at all.
    for (const Case& c : {Case{1'000'000, true}, Case{0, true}, Case{0, false}}) {
        AngryGiantModel::RenewSeasonal();
        for (const std::string& name : AngryGiantModel::GetTopRankUserLeagues())
            AngryGiantModel::UpdateTrophyUserLeague(name, 1000);
        AngryGiantModel::UpdateTrophyUserLeague(AngryGiantConstant::NAME_PLAYER_IN_LEAGUES, c.trophies - 1000);
        if (!c.listed) {
            AngryGiantModel::userLeagues.Edit(
                [](auto& standings) { standings.erase(std::string(AngryGiantConstant::NAME_PLAYER_IN_LEAGUES)); });
        }
        AngryGiantModel::ticksSeasonal.Set(AngryGiantModel::ticksSeasonal() - 1);
        const int place = AngryGiantModel::GetLeagueEndedRewarded().place;
        ASSERT_EQ(c.listed ? place > 3 : place == 0, c.trophies == 0) << place;
        GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeagueEnded, false);
        Run(1);
        const Node& medal = *Scene::root().FindDescendant("league-ended")->FindDescendant("place");
        const bool podium = place > 0 && place < 4;
        EXPECT_EQ(medal.FindDescendant("number")->Get<Label>()->text(), podium ? "" : std::to_string(place)) << place;
        EXPECT_EQ(medal.Get<Image>()->sprite(), fmt::format("league/place-{}", podium ? place : 0)) << place;
        Load();
    }
}

// The standings name the player "You" in every language, and the league's medals, tier badges and reward pictures
// stand at their pictures' own size, as the shop's goods do.
TEST_F(LegionLeagueScreensTest, TheLeagueShowsThePlayerAsYouAndItsBadgesAtTheirOwnSize) {
    Localization::SetLocale(Localization::IndexOf("es"));
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::UpdateTrophyUserLeague(AngryGiantConstant::NAME_PLAYER_IN_LEAGUES, 500);
    AngryGiantModel::hasShowStoreBuyCharacter = true;
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
    Run(1);
    const Node& league = *Scene::root().FindDescendant("league");
    const auto ownSize = [](const Node& node) {
        const Image& image = *node.Get<Image>();
        EXPECT_EQ(node.size(), image.nativeSize()) << image.sprite();
    };
    const Node& row = *league.FindDescendant("row");
    EXPECT_EQ(row.FindDescendant("name")->Get<Label>()->text(), "You");
    ownSize(*row.FindDescendant("place"));
    ownSize(*row.FindDescendant("tier"));
    ownSize(*league.FindDescendant("head")->FindDescendant("tier"));
    const Node& shop = *league.FindDescendant("shop");
    for (const Node* card :
         {shop.FindDescendant("seasonal-card"), shop.FindDescendant("daily")->children().front().get()})
        ownSize(*card->FindDescendant("icon"));

    Load();
    AngryGiantModel::ticksSeasonal.Set(AngryGiantModel::ticksSeasonal() - 1);
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeagueEnded, false);
    Run(1);
    const Node& ended = *Scene::root().FindDescendant("league-ended");
    ownSize(*ended.FindDescendant("place"));
    for (const char* cells : {"ended-cells", "claim-cells"}) {
        const auto& shown = ended.FindDescendant(cells)->children();
        ASSERT_FALSE(shown.empty()) << cells;
        for (const auto& cell : shown) ownSize(*cell->FindDescendant("icon"));
    }
    Localization::SetLocale(Localization::IndexOf("en"));
}

// A purchase that leaves too few parts for another card turns that card's price red at once, and gems that arrive
// while the shop is open give the paid refresh its price in the affordable colour.
TEST_F(LegionLeagueScreensTest, TheShopsPricesFollowWhatIsLeftAfterAPurchase) {
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::UpdateRefreshShop(1);
    MainModel::UpdateTotalGem(40 - MainModel::totalGem());
    std::vector<int> costs;
    for (const auto& [slot, pair] : AngryGiantModel::angryGiantShop()) costs.push_back(pair.first->partsCost);
    const auto dearest = std::ranges::max_element(costs) - costs.begin();
    GameController::UpdateResource(ResourceType::Parts, costs[dearest] - MainModel::GetResource(ResourceType::Parts));
    AngryGiantModel::hasShowStoreBuyCharacter = true;
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
    Run(1);
    Node& shop = *Scene::root().FindDescendant("league")->FindDescendant("shop");
    const auto& cards = shop.FindDescendant("daily")->children();
    const auto price = [&](size_t card) {
        return cards.at(card)->FindDescendant("buy")->FindDescendant("label")->Get<Label>()->text();
    };
    const size_t other = dearest == 0 ? 1 : 0;
    ASSERT_TRUE(price(other).find("<color=white>") != std::string::npos) << price(other);
    cards.at(dearest)->FindDescendant("buy")->Get<Button>()->Click();
    EXPECT_EQ(MainModel::GetResource(ResourceType::Parts), 0);
    EXPECT_TRUE(price(other).find("<color=red>") != std::string::npos) << price(other);

    const Label& refresh = *shop.FindDescendant("refresh")->FindDescendant("amount")->Get<Label>();
    const Color dear = refresh.color();
    GameController::UpdateTotalGem(60);
    EXPECT_NE(refresh.color(), dear);
    EXPECT_EQ(refresh.text(), "50");
}

// A damaged save's price counters, below nothing or at the largest int, neither pay gems for a refresh or an entry nor
// show a price below nothing; below nothing the entry takes the day's first price.
TEST_F(LegionLeagueScreensTest, DamagedPriceCountersChargeNoLessThanNothing) {
    for (const auto& [damaged, entryPrice] : {std::pair{"-3", "100"}, {"2147483647", "2147483600"}}) {
        SCOPED_TRACE(damaged);
        AngryGiantModel::RenewSeasonal();
        SetSavedText(AngryGiantModel::refreshCounter.key(), damaged);
        SetSavedText(AngryGiantModel::buyTicketByGemCounter.key(), damaged);
        Restart();
        Load();
        MainModel::UpdateTotalGem(1000 - MainModel::totalGem());
        AngryGiantModel::hasShowStoreBuyCharacter = true;
        GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
        Run(1);
        const Node& league = *Scene::root().FindDescendant("league");
        const std::string entry =
            league.FindDescendant("enter-gem")->FindDescendant("price")->FindDescendant("amount")->Get<Label>()->text();
        EXPECT_THAT(entry, testing::EndsWith(entryPrice));
        const std::string refresh =
            league.FindDescendant("shop")->FindDescendant("refresh")->FindDescendant("amount")->Get<Label>()->text();
        EXPECT_EQ(refresh.find('-'), std::string::npos) << refresh;
        ModeController::RefreshAngryGiantShop();
        Run(0.1);
        EXPECT_LE(MainModel::totalGem(), 1000);
        UIStackManager::PeekPopup();
        UIStackManager::PeekPopup();
        Run(1);
    }
}

// A card keeps the layout's frame but for an item of a rarity, which shows that rarity's frame, through redraws.
TEST_F(LegionLeagueScreensTest, TheShopsCardsFrameOnlyItemsOfARarity) {
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::hasShowStoreBuyCharacter = true;
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
    Run(1);
    const auto& cards = Scene::root().FindDescendant("league")->FindDescendant("daily")->children();
    bool rarityThenPlain = false;
    std::vector<std::string> before(cards.size());
    for (int draw = 0; draw < 8; ++draw) {
        const DailyShop shop = AngryGiantModel::angryGiantShop();
        for (size_t card = 0; card < cards.size(); ++card) {
            const AngryGiantItem& item = *shop.at(static_cast<int>(card)).first;
            const std::string frame = cards[card]->FindDescendant("frame")->Get<Image>()->sprite();
            const bool rarity = item.itemType == AngryGiantItemType::EquippableItem;
            EXPECT_EQ(frame, rarity ? std::string(ConfigLoader::instance().uiConfig->GetRarityFrame(item.itemRarity))
                                    : "ui/frame-common")
                << "draw " << draw << " card " << card;
            rarityThenPlain |= !rarity && before[card] != "" && before[card] != "ui/frame-common";
            before[card] = frame;
        }
        AngryGiantModel::refreshCounter.Set(0);
        ModeController::RefreshAngryGiantShop();
        Run(0.1);
    }
    EXPECT_TRUE(rarityThenPlain);
}

// Gems bought while the league is open show in its counter and in the gem entry's price colour at once.
TEST_F(LegionLeagueScreensTest, TheLeaguesGemCounterAndGemEntryFollowGemsGained) {
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::hasShowStoreBuyCharacter = true;
    MainModel::UpdateTotalGem(-MainModel::totalGem());
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
    Run(1);
    const Node& league = *Scene::root().FindDescendant("league");
    const Label& gems = *league.FindDescendant("gems")->FindDescendant("amount")->Get<Label>();
    const Label& entry =
        *league.FindDescendant("enter-gem")->FindDescendant("price")->FindDescendant("amount")->Get<Label>();
    ASSERT_EQ(gems.text(), "0");
    ASSERT_TRUE(entry.text().find("<color=red>") != std::string::npos) << entry.text();
    GameController::UpdateTotalGem(5000);
    EXPECT_EQ(gems.text(), GameUtils::DoubleToString(5000));
    EXPECT_TRUE(entry.text().find("<color=white>") != std::string::npos) << entry.text();
}

}  // namespace

// The back key closes the league's shop and leaves the screen on top of the stack, so that a second press closes it.
TEST_F(LegionLeagueScreensTest, TheBackKeyClosesTheLeaguesShopThenTheLeague) {
    AngryGiantModel::RenewSeasonal();
    AngryGiantModel::hasShowStoreBuyCharacter = true;
    GameController::OpenSecondZonePopup(Modal::AngryGiantNewbieLeague, false);
    Run(1);
    Node* league = Scene::root().FindDescendant("league");
    ASSERT_NE(league, nullptr);
    ASSERT_TRUE(league->FindDescendant("shop")->active());
    UIStackManager::PeekPopup();
    Run(0.1);
    EXPECT_FALSE(league->FindDescendant("shop")->active());
    ASSERT_FALSE(UIStackManager::stackPopup.IsEmpty());
    EXPECT_EQ(UIStackManager::stackPopup.Peek().get(), league);
    UIStackManager::PeekPopup();
    Run(1);
    EXPECT_EQ(Scene::root().FindDescendant("league"), nullptr);
}
