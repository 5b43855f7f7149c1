#include <map>

#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "core/scene/ui_stack_manager.h"
#include "core/unlocks.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "events/guide/event_guide_model.h"
#include "modes/core/mode_controller.h"
#include "platform/platform.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "quests/main/quest_model.h"
#include "rewards/diamond_membership/views/premium_shop_cells.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_popup.h"
#include "store/offers/offer_rules.h"
#include "store/shop/views/iap_product_ui.h"
#include "store/summon/reward_boxes.h"
#include "support/game_fixture.h"

namespace {

class OffersTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        Layouts::Define("test/offers",
                        R"(<canvas><include layout="offers/all"/><include layout="summon/reward-box"/></canvas>)");
        Layouts::Instantiate("test/offers", Scene::root());
        Headless::Step();
    }

    static Node& Find(std::string_view name) { return *Scene::root().FindDescendant(name); }
    static IAPSuggestionPopup& Offer(std::string_view name) { return *Find(name).Get<IAPSuggestionPopup>(); }
    static bool Shown(std::string_view offer) { return In(offer, "panel").active(); }
    // A node of an offer by the names along its path, steps skipped: "card-1/buy".
    static Node& In(std::string_view offer, std::string_view path) {
        Node* node = &Find(offer);
        for (size_t start = 0; node && start <= path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            node = node->FindDescendant(path.substr(start, end - start));
            start = end + 1;
        }
        if (!node) throw std::runtime_error(std::string(path) + " is not in " + std::string(offer));
        return *node;
    }
    static void Click(std::string_view offer, std::string_view button) { In(offer, button).Get<Button>()->Click(); }
    static bool Stacked() { return !UIStackManager::stackPopup.IsEmpty(); }
    static std::string Text(std::string_view offer, std::string_view label) {
        return In(offer, label).Get<Label>()->text();
    }
    static double Held(ResourceType type) { return MainModel::GetResource(type); }
    // The player takes whatever the store offers, on the frame after it was asked.
    static void BuyEverything() {
        Platform::Get().purchaseScreen = [](const PurchaseRequest&, auto onAnswer) { onAnswer(true); };
    }
};

TEST_F(OffersTest, AnOfferClosesOnlyOnceItsPartsHaveScaledIn) {
    GameController::SuggestIAP("product-monthly-fork");
    ASSERT_TRUE(Shown("fork-offer"));
    EXPECT_TRUE(Stacked());

    // Art, text, one card and the link: closable 0.2 s plus 0.1 s per part after the showing.
    Headless::Run(0.5);
    UIStackManager::PeekPopup();
    EXPECT_TRUE(Shown("fork-offer"));
    Headless::Run(0.15);
    ASSERT_TRUE(Offer("fork-offer").canClose());
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Stacked());
    EXPECT_FALSE(Offer("fork-offer").canClose());
    Headless::Run(0.25);
    EXPECT_FALSE(Shown("fork-offer"));
}

// The premium pass offer's two cards scale in as any offer's parts do, and out again before its panel goes.
TEST_F(OffersTest, ThePremiumPassOfferScalesInAndOutAsEveryOfferDoes) {
    BattlePassModel::currentBattlePassId = "battle-pass-1";
    GameController::SuggestIAP("product-premium-pass");
    ASSERT_TRUE(Shown("premium-pass-offer"));

    // Two cards: closable 0.2 s plus 0.1 s per card after the showing.
    Headless::Run(0.3);
    UIStackManager::PeekPopup();
    EXPECT_TRUE(Stacked());
    Headless::Run(0.15);
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Stacked());
    EXPECT_TRUE(Shown("premium-pass-offer"));
    Headless::Run(0.25);
    EXPECT_FALSE(Shown("premium-pass-offer"));
}

TEST_F(OffersTest, RaisingAnOpenOfferAgainKeepsOneEntryOnTheBackStack) {
    GameController::SuggestIAP("product-monthly-accessory");
    Headless::Run(1);
    GameController::SuggestIAP("product-monthly-accessory");
    EXPECT_TRUE(Stacked());
    // The scale-in starts over.
    Headless::Step();
    EXPECT_LT(Find("monthly-accessory-offer").FindDescendant("art")->scale().x, 1.0f);
    Headless::Run(1);
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Stacked());
}

// Raised again under another offer, an offer comes back on top of the back stack and takes the next back key.
TEST_F(OffersTest, RaisingAnOfferAgainPutsItBackOnTopOfTheBackStack) {
    GameController::SuggestIAP("product-monthly-fork");
    GameController::SuggestIAP("product-monthly-accessory");
    GameController::SuggestIAP("product-monthly-fork");
    Headless::Run(1);
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Offer("fork-offer").canClose());
    EXPECT_TRUE(Offer("monthly-accessory-offer").canClose());

    // The pass and membership offers alike.
    BattlePassModel::currentBattlePassId = "battle-pass-1";
    for (const auto& [key, offer] :
         {std::pair{"product-premium-pass", "premium-pass-offer"}, std::pair{"product-vip-sweep", "vip-offer"}}) {
        SCOPED_TRACE(offer);
        GameController::SuggestIAP(key);
        GameController::SuggestIAP("product-monthly-fork");
        GameController::SuggestIAP(key);
        Headless::Run(1);
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
        EXPECT_FALSE(Shown(offer));
        EXPECT_TRUE(Shown("fork-offer"));
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
    }
}

TEST_F(OffersTest, OnlyTheOwnerOfAKeyAnswersIt) {
    for (const char* key : {"product-unknown", "product-premium-pass"}) GameController::SuggestIAP(key);
    EXPECT_FALSE(Stacked());
    GameController::SuggestIAP("product-weekly-accessory");
    EXPECT_TRUE(Shown("weekly-accessory-offer"));
    EXPECT_FALSE(Shown("monthly-accessory-offer"));
}

TEST_F(OffersTest, EveryModeWithoutKeysOpensExactlyOneKeyOffer) {
    const char* offers[] = {"key-offer-1", "key-offer-2", "key-offer-3", "secret-room-offer"};
    const std::pair<PlayMode, const char*> cases[] = {
        {PlayMode::BossRush, "key-offer-1"},    {PlayMode::GoldRush, "key-offer-1"},
        {PlayMode::DwarvenKing, "key-offer-1"}, {PlayMode::VillageRaid, "key-offer-2"},
        {PlayMode::Legion, "key-offer-3"},      {PlayMode::SecretUndeadRoom, "secret-room-offer"}};
    for (const auto& [mode, owner] : cases) {
        ModeController::NotEnoughKey(mode);
        for (const char* offer : offers) EXPECT_EQ(Shown(offer), offer == std::string(owner)) << NameOf(mode);
        Headless::Run(1);
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
    }
    EXPECT_FALSE(Stacked());
}

TEST_F(OffersTest, AGatedOfferStaysShutUntilItsRuleHolds) {
    GameController::SuggestIAP("product-ring-essence");
    EXPECT_FALSE(Shown("ring-essence-offer"));
    EXPECT_FALSE(Stacked());
    QuestModel::totalQuestCompleted.Set(12);
    GameController::SuggestIAP("product-ring-essence");
    EXPECT_TRUE(Shown("ring-essence-offer"));
}

TEST_F(OffersTest, AVideoPaysItsBonusOnceADayAndTheHeroOffersOnceForGood) {
    MainModel::RemoveAdForever();
    GameController::SuggestIAP("product-daily-bomb");
    Headless::Run(1);
    ASSERT_TRUE(Find("bomb-offer").FindDescendant("ad-box")->active());
    EXPECT_TRUE(Find("bomb-offer").FindDescendant("text-get")->active());
    const int bombs = CastleModel::GetCardTicket(FlipCardMode::Bomb);
    Click("bomb-offer", "watch");
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Bomb), bombs + 15);
    EXPECT_EQ(MainModel::dailyBombAdWatched(), 1);
    EXPECT_FALSE(Stacked());
    Headless::Run(1);
    GameController::SuggestIAP("product-daily-bomb");
    EXPECT_FALSE(Find("bomb-offer").FindDescendant("ad-box")->active());

    QuestModel::totalQuestCompleted.Set(12);
    MainModel::character18AdWatched.Set(1);
    MainModel::RenewDailyAdIAPSuggestion();
    EXPECT_EQ(MainModel::dailyBombAdWatched(), 0);
    GameController::SuggestIAP("product-character-18");
    EXPECT_TRUE(Shown("hero-offer"));
    EXPECT_FALSE(Find("hero-offer").FindDescendant("ad-box")->active());
}

// The hero offer's video shards land on its shard point, as the hero pack's do; the trait offer's points on their
// counter.
TEST_F(OffersTest, AVideosBonusLandsOnTheHeroOffersShardPointAndElsewhereOnItsCounter) {
    MainModel::RemoveAdForever();
    QuestModel::totalQuestCompleted.Set(12);
    std::map<ResourceType, std::optional<Vec2>> landed;
    const Subscription flights = GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType resource, Vec2, std::optional<Vec2> to, double, const Action&, CurrencyEffectPosition) {
            landed[resource] = to;
        });
    for (const char* key : {"product-character-18", "product-weekly-trait"}) {
        GameController::SuggestIAP(key);
        Headless::Run(1);
    }
    Click("hero-offer", "watch");
    Click("trait-offer", "watch");
    ASSERT_TRUE(landed.contains(ResourceType::EXPShard) && landed.contains(ResourceType::TraitPoint));
    EXPECT_EQ(landed[ResourceType::EXPShard], In("hero-offer", "ad-box/bonus").position());
    EXPECT_EQ(landed[ResourceType::TraitPoint], std::nullopt);
}

TEST_F(OffersTest, AKeyOfferNamesTheModeThatLacksKeysAndSellsItsKeyForDiamonds) {
    ModeController::NotEnoughKey(PlayMode::VillageRaid);
    const std::string text = Text("key-offer-2", "text");
    EXPECT_EQ(text.find("/0/"), std::string::npos) << text;

    for (const auto& [mode, key] : {std::pair{PlayMode::GoldRush, ResourceType::GoldRushTicket},
                                    {PlayMode::DwarvenKing, ResourceType::DwarvenKingTicket},
                                    {PlayMode::BossRush, ResourceType::BossRushTicket}}) {
        ModeController::NotEnoughKey(mode);
        const auto* cell = In("key-offer-1", "diamond-product").Get<DiamondMembershipShopItemUI>();
        ASSERT_TRUE(cell && cell->node().active()) << NameOf(mode);
        EXPECT_EQ(cell->Config().resourceType, key) << NameOf(mode);
    }
}

TEST_F(OffersTest, TheHeroPackOnceBoughtGivesWayToThePromotionPacks) {
    BuyEverything();
    QuestModel::totalQuestCompleted.Set(12);
    GameController::SuggestIAP("product-character-18");
    Headless::Run(1);
    EXPECT_TRUE(Find("hero-offer").FindDescendant("main-icon")->active());
    EXPECT_FALSE(Find("hero-offer").FindDescendant("pack-promotions")->active());
    Click("hero-offer", "card-1/buy");
    Headless::Run(0.1);
    EXPECT_EQ(IAPManager::GetOnceProductBought(IAPManager::PRODUCT_CHARACTER_LIMITED_1), 1);
    EXPECT_FALSE(Find("hero-offer").FindDescendant("main-icon")->active());
    EXPECT_TRUE(Find("hero-offer").FindDescendant("pack-promotions")->active());
    EXPECT_TRUE(Shown("hero-offer"));
}

// A hero pack that the store hands over once the offer has closed is paid, but the closed offer does not scale in
// again behind the player's back, nor become closable while it is away.
TEST_F(OffersTest, AHeroPackGrantedAfterTheOfferClosedLeavesItClosed) {
    BuyEverything();
    QuestModel::totalQuestCompleted.Set(12);
    GameController::SuggestIAP("product-character-18");
    Headless::Run(1);
    Click("hero-offer", "card-1/buy");
    UIStackManager::PeekPopup();
    Headless::Run(1);
    EXPECT_EQ(IAPManager::GetOnceProductBought(IAPManager::PRODUCT_CHARACTER_LIMITED_1), 1);
    EXPECT_FALSE(Shown("hero-offer"));
    EXPECT_FALSE(Offer("hero-offer").canClose());
}

TEST_F(OffersTest, TheGuidePassPaysEveryRowAndKeysAsHeldTickets) {
    BuyEverything();
    GameController::SuggestIAP("product-premium-pass-event-guide");
    Headless::Run(1);
    const Node& cells = *Find("guide-pass-offer").FindDescendant("cells");
    ASSERT_GT(cells.childCount(), 1);
    // Each cell's frame takes the colour of its row: the gems purple, the card tickets green, the heart gems red and
    // the clockwork yellow.
    std::vector<SpriteName> frames;
    for (const auto& cell : cells.children())
        if (cell->active()) frames.push_back(cell->FindDescendant("frame")->Get<Image>()->sprite());
    const auto frameOf = [&](int cell) { return frames.at(cell); };
    EXPECT_EQ(frameOf(0), ConfigLoader::instance().GetItemRarityFrame(ItemRarity::Epic));
    EXPECT_EQ(frameOf(1), ConfigLoader::instance().GetItemRarityFrame(ItemRarity::Uncommon));
    EXPECT_EQ(frameOf(8), ConfigLoader::instance().GetItemRarityFrame(ItemRarity::Mythic));
    EXPECT_EQ(frameOf(9), ConfigLoader::instance().GetItemRarityFrame(ItemRarity::Legendary));

    // Each row's icons fly from its own cell into the chest, the idle gold's coins too.
    std::vector<const Node*> shownCells;
    for (const auto& cell : cells.children())
        if (cell->active()) shownCells.push_back(cell.get());
    std::map<ResourceType, std::pair<Vec2, std::optional<Vec2>>> flights;
    GameController::updateResourceUiEvent.Subscribe([&](ResourceType resource, Vec2 from, std::optional<Vec2> to,
                                                        double, const Action&,
                                                        CurrencyEffectPosition) { flights[resource] = {from, to}; });

    Click("guide-pass-offer", "card/buy");
    for (int frame = 0; frame < 10 && !EventGuideModel::hasBoughtPremiumPass(); ++frame) Headless::Step();
    ASSERT_TRUE(EventGuideModel::hasBoughtPremiumPass());
    const Vec2 chest = Find("guide-pass-offer").FindDescendant("box")->position();
    ASSERT_EQ(shownCells.size(), 13u);
    for (const auto& [resource, row] : {std::pair{ResourceType::Gem, 0},
                                        {ResourceType::Tear, 2},
                                        {ResourceType::LegionTicket, 6},
                                        {ResourceType::Coin, 10}}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        ASSERT_TRUE(flights.contains(resource));
        EXPECT_EQ(flights[resource].first, shownCells[row]->position());
        EXPECT_EQ(flights[resource].second, chest);
    }
    EXPECT_EQ(Held(ResourceType::LegionTicket), 10);
    EXPECT_EQ(Held(ResourceType::SecretUndeadRoomTicket), 5);
    // Both box rows queue their boxes with the rest of the grant; midnight takes none of the keys.
    EXPECT_EQ(RewardBoxes::queue(), (std::vector<int>{1, 1, 2}));
    MainModel::UpdateDailyLogin();
    EXPECT_EQ(Held(ResourceType::LegionTicket), 10);

    // The chest shows for two seconds, the panel closes half a second later, and the boxes open half a second after.
    const auto revealing = [&] { return Find("reward-box").FindDescendant("bg")->active(); };
    EXPECT_TRUE(Find("guide-pass-offer").FindDescendant("box")->active());
    Headless::Run(1.95);
    EXPECT_TRUE(Find("guide-pass-offer").FindDescendant("box")->active());
    EXPECT_FALSE(revealing());
    Headless::Run(0.1);
    EXPECT_FALSE(Find("guide-pass-offer").FindDescendant("box")->active());
    // Closed at 2.5 s, and out of sight once it has scaled away.
    Headless::Run(0.85);
    EXPECT_FALSE(Shown("guide-pass-offer"));
    EXPECT_FALSE(revealing());
    // Nothing is booked for the pass: its card stays, and the owned pass refuses its button.
    EXPECT_EQ(IAPManager::GetOnceProductBought(IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE), 0);
    EXPECT_TRUE(Find("guide-pass-offer").FindDescendant("card")->active());
    Headless::Run(0.1);
    EXPECT_TRUE(revealing());

    int asked = 0;
    Platform::Get().purchaseScreen = [&](const PurchaseRequest&, auto onAnswer) {
        ++asked;
        onAnswer(true);
    };
    GameController::SuggestIAP("product-premium-pass-event-guide");
    Headless::Run(1);
    Click("guide-pass-offer", "card/buy");
    Headless::Run(0.1);
    EXPECT_EQ(asked, 0);
}

TEST_F(OffersTest, TwoGuidePassRowsOfOneResourceEachFlyFromTheirOwnCell) {
    BuyEverything();
    // The same resource in two rows of the pass, the first and the last.
    EventGuideConfig guide = *EventGuideModel::config;
    const EventGuideConfig* shipped = EventGuideModel::config;
    guide.premiumRewardDatas = {{.rewardType = EventGuideRewardPropertyType::Tear, .rewardAmount = 5},
                                {.rewardType = EventGuideRewardPropertyType::Elixir, .rewardAmount = 6},
                                {.rewardType = EventGuideRewardPropertyType::Tear, .rewardAmount = 7}};
    EventGuideModel::Init(guide);
    GameController::SuggestIAP("product-premium-pass-event-guide");
    Headless::Run(1);
    std::vector<const Node*> cells;
    for (const auto& cell : Find("guide-pass-offer").FindDescendant("cells")->children())
        if (cell->active()) cells.push_back(cell.get());
    ASSERT_EQ(cells.size(), 3u);
    std::vector<Vec2> tears;
    const Subscription watching = GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType resource, Vec2 from, std::optional<Vec2>, double, const Action&, CurrencyEffectPosition) {
            if (resource == ResourceType::Tear) tears.push_back(from);
        });
    Click("guide-pass-offer", "card/buy");
    for (int frame = 0; frame < 10 && !EventGuideModel::hasBoughtPremiumPass(); ++frame) Headless::Step();
    EventGuideModel::Init(*shipped);
    EXPECT_EQ(tears, (std::vector<Vec2>{cells[0]->position(), cells[2]->position()}));
}
TEST_F(OffersTest, TheVipOfferShowsTheMembershipOnceItRuns) {
    GameController::SuggestIAP("product-vip-sweep");
    EXPECT_TRUE(MainModel::hasIAPSuggestionDisplayed);
    EXPECT_EQ(Find("vip-offer").FindDescendant("issued-cells")->childCount(),
              static_cast<int>(VipSweepModel::config->sweepRewardDatas.size()));
    EXPECT_TRUE(Find("vip-offer").FindDescendant("card")->active());
    EXPECT_NE(Text("vip-offer", "window/ribbon/title").find(": 28d"), std::string::npos);

    VipSweepController::UpdateVipSweep();
    EXPECT_FALSE(Find("vip-offer").FindDescendant("card")->active());
    EXPECT_TRUE(Find("vip-offer").FindDescendant("frame-timer")->active());
    for (const auto& [left, shown] :
         {std::pair{TimeSpan::FromHours(27), "1 d 3 h"}, {TimeSpan::FromMinutes(5 * 60 + 7), "5 h 7 m"}}) {
        VipSweepController::updateCustomTimerEvent.Raise(left);
        EXPECT_NE(Text("vip-offer", "time-remaining-text").find(shown), std::string::npos) << shown;
    }
    // It closes at once, while its parts still scale in.
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Shown("vip-offer"));
    EXPECT_FALSE(MainModel::hasIAPSuggestionDisplayed);
}

// Every card of every offer, all unlocked: its buy button asks for the card's own pack, whichever of the offer's buy
// handlers the layout gives it. The start-up and lost-battle offers bind only the cards they choose, so here each
// card is bound to its row of the offer's table.
TEST_F(OffersTest, EveryOffersBuyButtonAsksForItsOwnCardsPack) {
    std::vector<std::string> asked;
    Platform::Get().purchaseScreen = [&](const PurchaseRequest& request, auto onAnswer) {
        asked.push_back(request.productId);
        onAnswer(false);
    };
    QuestModel::totalQuestCompleted.Set(100'000);
    MainModel::highestStage.Set(100'000);
    GameController::QuestCompleted();
    const auto expectOwnPack = [&](const IAPProductUI& card, std::string_view where) {
        ASSERT_TRUE(card.isShown()) << where << " " << card.node().name();
        asked.clear();
        card.node().Find("buy")->Get<Button>()->Click();
        Headless::Run(0.1);
        EXPECT_EQ(asked, std::vector<std::string>{card.productId()}) << where << " " << card.node().name();
    };
    // The guide's pass lays out its cells, where the icons of its rows start, as it shows.
    GameController::SuggestIAP("product-premium-pass-event-guide");
    Headless::Run(1);
    for (const IAPProductUI* card : Find("offers").GetAllInChildren<IAPProductUI>()) {
        expectOwnPack(*card, card->node().parent()->name());
    }

    Layouts::Define("test/modals", R"(<canvas><include layout="screen/modals"/></canvas>)");
    Layouts::Instantiate("test/modals", Scene::root());
    const auto everyCard = [&](SecondZonePopupType type, const char* offer,
                               std::span<const OfferRules::PackData> rows) {
        GameController::OpenSecondZonePopup(type, false);
        Headless::Step();
        for (size_t i = 0; i < rows.size(); ++i) {
            IAPProductUI& card = *In(offer, fmt::format("card-{}", i + 1)).Get<IAPProductUI>();
            card.Init(rows[i].productId);
            expectOwnPack(card, offer);
        }
        GameController::CloseSecondZonePopup(type, false);
        Headless::Step();
    };
    everyCard(SecondZonePopupType::SuggestLogin, "suggest-login", OfferRules::START_UP_PACKS);
    everyCard(SecondZonePopupType::SuggestLose, "suggest-lose", OfferRules::LOST_BATTLE_PACKS);

    // The guide's pass, once bought, is not asked for again.
    EventGuideModel::hasBoughtPremiumPass.Set(true);
    asked.clear();
    Click("guide-pass-offer", "card/buy");
    Headless::Run(0.1);
    EXPECT_TRUE(asked.empty());
}

TEST_F(OffersTest, TheStartUpOfferShowsItsGroupAndReportsWhatItSells) {
    BuyEverything();
    Layouts::Define("test/modals", R"(<canvas><include layout="screen/modals"/></canvas>)");
    Layouts::Instantiate("test/modals", Scene::root());
    RemoteConfig::iapShowSuggestLoginConfig.data = {{0, 99, {9, 5, 3, 0, 7}}};
    GameController::OpenSecondZonePopup(SecondZonePopupType::SuggestLogin, false);
    Headless::Step();
    const auto shown = [](std::string_view card) { return In("suggest-login", card).active(); };
    EXPECT_TRUE(shown("card-6") && shown("card-4") && shown("card-1"));
    EXPECT_FALSE(shown("card-8"));
    EXPECT_NE(SavedText("time-last-open-suggest-login"), "0");

    // Closing waits for the cards; a pack bought then is reported with the offer.
    Click("suggest-login", "close");
    EXPECT_TRUE(MainModel::hasSecondZonePopupDisplayed);
    Headless::Run(1);
    Click("suggest-login", "card-4/buy");
    Headless::Run(0.1);
    EXPECT_EQ(IAPManager::GetDailyBoughtProduct(IAPManager::PRODUCT_DAILY_ADVENTURE), 1);
    const std::vector<std::string> events = TrackingManager::QueuedEventNames();
    EXPECT_NE(std::ranges::find(events, "IAP_LOGIN_OR_LOSE_BUY"), events.end());
    UIStackManager::PeekPopup();
    Headless::Run(1);
    EXPECT_FALSE(MainModel::hasSecondZonePopupDisplayed);
    EXPECT_TRUE(TrackingManager::placementIAPLoginLose.empty());
}

// Each way out of the lost-battle offer shows from the moment the screen it leads to opens, and not before.
TEST_F(OffersTest, TheLostBattleShortcutsShowWithTheFeaturesTheyLeadTo) {
    Layouts::Define("test/modals", R"(<canvas><include layout="screen/modals"/></canvas>)");
    Layouts::Instantiate("test/modals", Scene::root());
    const auto reach = [](const UnlockRule& rule, int value) {
        if (rule.conditionType == UnlockConditionType::QuestCompleted) QuestModel::totalQuestCompleted.Set(value);
        if (rule.conditionType == UnlockConditionType::Difficulty) MainModel::highestStage.Set(value);
    };
    for (const auto& [way, feature] :
         {std::pair{"way-summon", "summon"}, {"way-relic", "relics"}, {"way-treasure", "treasures"}}) {
        const UnlockRule& rule = Unlocks::Rule(feature);
        for (const int value : {rule.conditionValue - 1, rule.conditionValue}) {
            reach(rule, value);
            GameController::OpenSecondZonePopup(SecondZonePopupType::SuggestLose, false);
            Headless::Step();
            EXPECT_EQ(In("suggest-lose", way).active(), value == rule.conditionValue) << way << " at " << value;
            GameController::CloseSecondZonePopup(SecondZonePopupType::SuggestLose, false);
            Headless::Step();
        }
        reach(rule, 0);
    }
}

TEST_F(OffersTest, TheDailyPageBooksCardTicketsQuietlyAndTheCardOfferWithTheBoardsEvent) {
    BuyEverything();
    QuestModel::totalQuestCompleted.Set(60);
    // Below the top of the screen, as in the summon popup, so that the page's middle is not the screen's.
    Layouts::Define("test/daily",
                    R"(<canvas><node anchor="fill" inset="0 300 0 0"><include layout="shop/daily"/></node></canvas>)");
    Layouts::Instantiate("test/daily", Scene::root());
    Headless::Step();
    int events = 0;
    CastleController::updateCardTicketEvent.Subscribe([&](FlipCardMode) { ++events; });
    const int pickaxes = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
    std::vector<Vec2> starts;
    GameController::updateResourceUiEvent.Subscribe([&](ResourceType, Vec2 start, std::optional<Vec2>, double,
                                                        const Action&,
                                                        CurrencyEffectPosition) { starts.push_back(start); });

    Click("daily-page", "card-2/buy");
    Headless::Run(0.1);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Pickaxe), pickaxes + 300);
    EXPECT_EQ(events, 0);
    // Every icon of a page's pack starts from the middle of the screen.
    EXPECT_EQ(starts, std::vector<Vec2>(4, Vec2{0, 0}));
    EXPECT_EQ(IAPManager::GetDailyBoughtProduct(IAPManager::PRODUCT_CARD_DAILY_1), 1);

    GameController::SuggestIAP("product-daily-card");
    Headless::Run(1);
    Click("card-offer", "card-1/buy");
    Headless::Run(0.1);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Pickaxe), pickaxes + 600);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(IAPManager::GetDailyBoughtProduct(IAPManager::PRODUCT_CARD_DAILY_1), 2);
}

}  // namespace

// Any pack granted while the start-up or lost-battle offer stands open is reported with it, also one bought past a
// way out that left the offer's placement set; none is reported once it is empty.
TEST_F(OffersTest, APackGrantedWhileTheOfferPlacementIsSetIsReportedWithIt) {
    const auto reported = [] {
        return std::ranges::count(TrackingManager::QueuedEventNames(), "IAP_LOGIN_OR_LOSE_BUY");
    };
    TrackingManager::placementIAPLoginLose = "iap_suggest_lose";
    IAPManager::GrantPack(IAPManager::PRODUCT_DAILY_ADVENTURE);
    EXPECT_EQ(reported(), 1);
    TrackingManager::placementIAPLoginLose.clear();
    IAPManager::GrantPack(IAPManager::PRODUCT_DAILY_ADVENTURE);
    EXPECT_EQ(reported(), 1);
}
