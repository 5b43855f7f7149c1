/*
 * Drives pack purchases and grants through IAPManager and checks what reaches the player's
 * balances, the booked counts, the save and the cards on screen. ShopTest replaces the platform's
 * purchase screen with a scripted answer and collects requests and results; PackCardTest builds on
 * it with cards instantiated from small layouts defined on the spot. A bought pack travels from
 * RequestPurchase through the store's answer on a later frame to the payment, while GrantPack
 * skips the store and pays at once. So tests that use RequestPurchase must run frames before they
 * look at balances, and tests about the save must let a frame end before they kill the game.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "castle/cards/castle_model.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "platform/platform.h"
#include "quests/main/quest_model.h"
#include "rewards/reward_grant.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/remote_config.h"
#include "store/iap_manager.h"
#include "store/offers/offer_rules.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"
#include "store/shop/views/iap_product_ui.h"
#include "support/game_fixture.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// Records both ends of a purchase: what the store was asked for and how it was reported. A test
// that requests a purchase calls AnswerWith first; tests that only use GrantPack don't need it.
class ShopTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        IAPManager::purchaseResultEvent.Subscribe(
            [this](const std::string& id, bool success) { results.emplace_back(id, success); });
    }

    // The player answers the store's question on the frame after it was asked.
    void AnswerWith(bool buy) {
        // The screen answers as soon as it is called, so the delay the tests observe between
        // RequestPurchase and the payment lies on the caller's side. The request is stored before
        // the answer is given, which keeps it readable whether the player buys or cancels.
        Platform::Get().purchaseScreen = [this, buy](const PurchaseRequest& request, auto onAnswer) {
            asked.push_back(request);
            onAnswer(buy);
        };
    }

    // One entry for each reported result, in order. A cancelled purchase is reported too, with
    // false.
    std::vector<std::pair<std::string, bool>> results;
    // Grows over the whole test, so a test that clicks several buttons has to clear it between
    // clicks.
    std::vector<PurchaseRequest> asked;
};

// Checks the purchase on both sides of the store's answer: first pending and unpaid, then paid,
// booked, reported and saved.
TEST_F(ShopTest, ABoughtPackIsPaidOnALaterFrameAndBookedInItsPeriod) {
    AnswerWith(true);
    // Gems are compared as a difference, so the starting balance of a fresh game may change
    // without breaking the test.
    const double gems = MainModel::totalGem();
    IAPManager::RequestPurchase(IAPManager::PRODUCT_KEY_DAILY_1);
    EXPECT_TRUE(IAPManager::isPurchasePending());
    EXPECT_EQ(MainModel::totalGem(), gems) << "paid before the store answered";

    Headless::Run(0.1);
    EXPECT_FALSE(IAPManager::isPurchasePending());
    EXPECT_EQ(MainModel::totalGem(), gems + 3000);
    // Tickets are compared as totals, so these two lines also rely on a fresh game holding none of
    // either kind.
    EXPECT_EQ(MainModel::GetResource(ResourceType::BossRushTicket), 3);
    EXPECT_EQ(MainModel::GetResource(ResourceType::DwarvenKingTicket), 3);
    EXPECT_EQ(IAPManager::GetDailyBoughtProduct(IAPManager::PRODUCT_KEY_DAILY_1), 1);
    EXPECT_THAT(results, ElementsAre(Pair(IAPManager::PRODUCT_KEY_DAILY_1, true)));
    EXPECT_EQ(SavedText("product-bought"), IAPManager::PRODUCT_KEY_DAILY_1);

    // Asserted rather than expected, because the lines below index into the vector; the same goes
    // for the contents.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Dungeon Keys I");
    EXPECT_EQ(asked[0].price, "$0.99");
    EXPECT_EQ(asked[0].picture, "packs/key-daily-1");
    ASSERT_EQ(asked[0].contents.size(), 4u);
    EXPECT_EQ(asked[0].contents[0].icon, "resources/gem");
    EXPECT_EQ(asked[0].contents[0].text, "3000 × Gems");
}

// A refusal must still clear the way back to the caller: the result event fires with false, while
// the balance, the first-purchase flag and the saved product stay untouched.
TEST_F(ShopTest, ACancelledPackChangesNothingAndIsReportedAsNotBought) {
    AnswerWith(false);
    const double gems = MainModel::totalGem();
    IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_3);
    Headless::Run(0.1);
    EXPECT_EQ(MainModel::totalGem(), gems);
    EXPECT_FALSE(IAPManager::firstPurchase());
    EXPECT_EQ(SavedText("product-bought"), "");
    EXPECT_THAT(results, ElementsAre(Pair(IAPManager::PRODUCT_ID_GEM_3, false)));
}

// The payment belongs to the purchase and not to whoever asked for it, so it must arrive although
// the seller has gone by the time the store answers.
TEST_F(ShopTest, ThePackIsPaidOnceWhetherOrNotItsSellerIsStillThere) {
    AnswerWith(true);
    int paidCalls = 0;
    {
        // The seller's callback dies with it, as a closed page's would.
        auto seller = std::make_shared<int>(0);
        // The weak pointer expires at the end of the block, before any frame runs. Should the
        // callback still be called afterwards, it finds nothing to lock and counts nothing. The
        // counter itself lives outside the block, so the reference to it stays valid.
        PackSeller asking{.paid = [weak = std::weak_ptr(seller), &paidCalls](const std::string&) {
            if (weak.lock()) ++paidCalls;
        }};
        IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_1, asking);
        IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_1, asking);  // while one is open: ignored
    }
    // Read after both requests but before a frame has run, so it is still the unpaid balance.
    const double gems = MainModel::totalGem();
    Headless::Run(0.1);
    // One payment of 6000 for two requests: had the second request been queued instead of ignored,
    // the balance would have risen further and a second result would have been reported.
    EXPECT_EQ(MainModel::totalGem(), gems + 6000);
    EXPECT_EQ(paidCalls, 0);
    EXPECT_EQ(SavedText("product-bought"), IAPManager::PRODUCT_ID_GEM_1);
    EXPECT_EQ(results.size(), 1u);
}

// With the frame's one write, not before: a kill inside the frame loses the whole grant, which the store hands over
// again at the next start.
TEST_F(ShopTest, AGrantIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    // Shut before the grant, so the write at the end of the frame has to happen in spite of it.
    MainModel::canSaveCoinAndStatsLevel = false;
    const double gems = MainModel::totalGem();
    IAPManager::GrantPack(IAPManager::PRODUCT_BEST_RELIC);
    // The step ends the frame and with it comes the write. Killing the game without it would lose
    // the grant, and the checks below would see the old balance.
    Headless::Step();
    Kill();
    EXPECT_EQ(MainModel::totalGem(), gems + 200000);
    EXPECT_EQ(MainModel::GetResource(ResourceType::Fork), 500000);
    EXPECT_EQ(MainModel::GetResource(ResourceType::VillageRaidTicket), 100);
    EXPECT_EQ(IAPManager::GetOnceProductBought(IAPManager::PRODUCT_BEST_RELIC), 1);
    EXPECT_TRUE(IAPManager::firstPurchase());
}

// The first grant adds 200 and the second only 110, which makes 310, so the first purchase is
// worth 90 more than a repeat. The other pack then adds 600, for 910 in all.
TEST_F(ShopTest, ADiamondPackPaysItsFirstBonusOnlyOnItsFirstPurchase) {
    const auto diamonds = [] { return MainModel::GetResource(ResourceType::Diamond); };
    IAPManager::GrantPack(IAPManager::PRODUCT_ID_DIAMOND_1);
    EXPECT_EQ(diamonds(), 200);
    IAPManager::GrantPack(IAPManager::PRODUCT_ID_DIAMOND_1);
    EXPECT_EQ(diamonds(), 310);
    IAPManager::GrantPack(IAPManager::PRODUCT_ID_DIAMOND_2);
    EXPECT_EQ(diamonds(), 910);
}

// Takes one pack for each kind of content: card tickets, idle gold, items, time without ads and
// mode tickets.
TEST_F(ShopTest, PacksPayEveryKindOfContent) {
    const int pickaxes = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
    const int bombs = CastleModel::GetCardTicket(FlipCardMode::Bomb);
    IAPManager::GrantPack(IAPManager::PRODUCT_CARD_DAILY_1);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Pickaxe), pickaxes + 300);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Bomb), bombs + 30);
    // Only a lower bound, since the amount of idle gold is worked out by the game and not fixed by
    // the pack.
    EXPECT_GT(MainModel::totalCoin(), 0) << "a day of idle gold";

    IAPManager::GrantPack(IAPManager::PRODUCT_MYTHIC_PACKAGE);
    EXPECT_EQ(MainModel::GetEquippableItemAmount("weapon-21"), 2);
    EXPECT_EQ(MainModel::GetEquippableItemAmount("companion-clinker"), 2);
    // Receiving an item through a pack has to book its owned effect as well, not just raise the
    // number of copies.
    EXPECT_GT(Bonus(StatsSource::Weapon, PlayerStats::ATK), 0) << "the first copy's owned effect";

    const double adFree = MainModel::removeAdRemainTime();
    IAPManager::GrantPack(IAPManager::PRODUCT_REMOVE_AD_3);
    IAPManager::GrantPack(IAPManager::PRODUCT_REMOVE_AD_3);
    // Each grant is worth three days, and the second is added to what remains instead of
    // restarting it: 2 × 3 × 86,400 = 518,400 seconds. No frame runs in between, so the remaining
    // time can be compared exactly.
    EXPECT_EQ(MainModel::removeAdRemainTime(), adFree + 6 * 86'400);

    IAPManager::GrantPack(IAPManager::PRODUCT_KEY_MONTHLY_1);
    for (const ResourceType ticket :
         {ResourceType::BossRushTicket, ResourceType::GoldRushTicket, ResourceType::VillageRaidTicket,
          ResourceType::DwarvenKingTicket, ResourceType::LegionTicket}) {
        // These are totals, so the packs granted earlier in this test must not pay any of these
        // tickets.
        EXPECT_EQ(MainModel::GetResource(ticket), 10) << NameOf(ticket);
    }
}

// A listener on the gem event reads the booked count at the moment the gems change. Booking after
// paying would record 0 instead of 1, and paying the gems in two parts would record two entries.
TEST_F(ShopTest, PacksThatUnlockABonusAreBookedBeforeTheyPay) {
    std::vector<int> bookedWhenPaid;
    GameController::updateTotalGemEvent.Subscribe(
        [&] { bookedWhenPaid.push_back(IAPManager::GetOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_1)); });
    IAPManager::GrantPack(IAPManager::PRODUCT_LOOT_BONUS_1);
    EXPECT_THAT(bookedWhenPaid, ElementsAre(1));
}

// List ids map to plain resources or, as 103 does, to a kind of reward that is not a single
// resource. An unknown id such as 77 yields an empty optional, so callers have to check before
// using the result.
TEST(RewardTest, ListIdsNameTheirRewards) {
    EXPECT_EQ(Reward::OfListId(101, 5)->resource, ResourceType::Gem);
    EXPECT_EQ(Reward::OfListId(22, 5)->resource, ResourceType::CardPickaxeTicket);
    EXPECT_EQ(Reward::OfListId(103, 2)->kind, RewardKind::ModeTickets);
    EXPECT_EQ(Reward::OfListId(13, 5)->resource, ResourceType::Diamond);
    EXPECT_EQ(Reward::OfListId(77, 5), std::nullopt);
}

// Starts from a table that loads and then breaks one field at a time, so that a refusal can be put
// down to that field.
TEST_F(ShopTest, TheTableRefusesWhatTheStoreCannotSell) {
    const ProductConfig& shipped = *Products::config;
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(R"({"products": []})");
    for (const Product& product : shipped.products) {
        // The least a record needs: the records have no period and no contents, and the table
        // still loads. The ids come from the shipped table, so packs added there are picked up
        // here by themselves.
        table["products"].push_back({{"id", product.id}, {"name", "PACK_GEM_1"}, {"price", 1}});
    }
    // Works on a copy, so the changes don't add up from one case to the next. Assigning a field
    // the record lacks adds it, which is how period and contents get in.
    const auto with = [&](int row, const char* field, nlohmann::ordered_json value) {
        nlohmann::ordered_json changed = table;
        changed["products"][row][field] = std::move(value);
        return changed.dump();
    };
    EXPECT_NO_THROW(Table<ProductConfig>(table.dump()));
    // A record of a pack that nothing sells is only never asked for.
    nlohmann::ordered_json extra = table;
    extra["products"].push_back({{"id", "com.tinkerfall.nothing"}, {"name", "PACK_GEM_1"}, {"price", 1}});
    EXPECT_NO_THROW(Table<ProductConfig>(extra.dump()));
    // The unknown id is refused here although the extra record above was accepted: it replaces the
    // id in row 0, which leaves a sold pack without a record. The other cases are a period that
    // isn't accepted, a price of zero, an id used twice, an unknown kind of content and an amount
    // of zero.
    for (const std::string& broken :
         {with(0, "period", "Once") + "", with(0, "id", "com.tinkerfall.nothing"), with(0, "price", 0),
          with(1, "id", shipped.products[0].id), with(0, "contents", nlohmann::ordered_json::parse(R"([{"gift": 1}])")),
          with(0, "contents", nlohmann::ordered_json::parse(R"([{"resource": "Gem", "amount": 0}])"))}) {
        EXPECT_THROW(Table<ProductConfig>(broken), DataError) << broken.substr(0, 200);
    }
}

}  // namespace

namespace {

// Shows single pack cards outside their pages, so that a card's own rules can be tested without
// the page around it.
class PackCardTest : public ShopTest {
protected:
    // The attributes are pasted unchanged into the include tag, which lets a test give the card
    // the conditions a page layout would. The scene owns the card, so the reference is good only
    // as long as its node; cards from earlier calls stay in the scene beside the new one.
    IAPProductUI& Card(const std::string& productId, std::string_view attributes = "") {
        Layouts::Define("test/card",
                        fmt::format(R"(<node><include layout="shop/pack-card" name="card" {}/></node>)", attributes));
        Node& root = Layouts::Instantiate("test/card", Scene::root());
        IAPProductUI& card = *root.Find("card")->Get<IAPProductUI>();
        card.Init(productId);
        return card;
    }
    static std::string Title(const IAPProductUI& card) { return card.node().Find("title")->Get<Label>()->text(); }
};

// No frame runs between a grant and the check of the title, so the card has to refresh while the
// booking is made and not on the next frame.
TEST_F(PackCardTest, ACardCountsItsPeriodAndRenewsWithIt) {
    IAPProductUI& card = Card(IAPManager::PRODUCT_KEY_DAILY_1);
    EXPECT_EQ(Title(card), "Dungeon Keys I (0/2)");
    ASSERT_EQ(card.node().Find("contents")->childCount(), 4u);

    IAPManager::GrantPack(IAPManager::PRODUCT_KEY_DAILY_1);
    EXPECT_EQ(Title(card), "Dungeon Keys I (1/2)");
    IAPManager::GrantPack(IAPManager::PRODUCT_KEY_DAILY_1);
    EXPECT_EQ(Title(card), "Dungeon Keys I (2/2)");
    EXPECT_TRUE(card.isMaxBought());
    EXPECT_FALSE(card.node().Find("buy")->Get<Button>()->interactable());
    // Calls the handler directly, past the disabled button, to show that the handler checks the
    // allowance itself.
    card.BuyOnClick();
    EXPECT_FALSE(IAPManager::isPurchasePending()) << "a used-up allowance asks nothing";

    IAPManager::RenewDailyProduct();
    EXPECT_EQ(Title(card), "Dungeon Keys I (0/2)");
    EXPECT_TRUE(card.node().Find("buy")->Get<Button>()->interactable());
}

// The offers' cards hold up to six content cells, and their amounts read at the smallest size of text, 28: the
// start-up offer's upright cards, the lost-battle offer's wide ones and the premium pass's.
TEST_F(PackCardTest, AnOffersContentAmountsKeepTheSmallestTextSize) {
    constexpr float SMALLEST_TEXT = 28;
    std::vector<std::pair<const char*, const char*>> cards;
    for (const auto& pack : OfferRules::START_UP_PACKS) cards.emplace_back("shop/pack-card-tall", pack.productId);
    for (const auto& pack : OfferRules::LOST_BATTLE_PACKS) cards.emplace_back("shop/pack-card", pack.productId);
    for (const char* pass : {IAPManager::PRODUCT_PREMIUM_PASS, IAPManager::PRODUCT_PREMIUM_PASS_PLUS}) {
        cards.emplace_back("shop/pack-card", pass);
    }
    for (const auto& [layout, pack] : cards) {
        Layouts::Define("test/offer-card", fmt::format(R"(<node><include layout="{}" name="card"/></node>)", layout));
        Node& root = Layouts::Instantiate("test/offer-card", Scene::root());
        IAPProductUI& card = *root.Find("card")->Get<IAPProductUI>();
        card.Init(pack);
        // No frame runs in this test, so the layout is flushed by hand before text sizes are read.
        UiLayout::Flush();
        const Node& contents = *card.node().Find("contents");
        for (int i = 0; i < contents.childCount(); ++i) {
            Label& amount = *contents.child(i).Find("amount")->Get<Label>();
            // The size on screen is the font size times the scale of the label and all its
            // ancestors. A font of 35 inside a node scaled to 0.8 gives 28 and just passes; at
            // 0.75 it gives 26.25 and fails.
            float scale = 1;
            for (const Node* at = &amount.node(); at; at = at->parent()) scale *= at->scale().x;
            EXPECT_GE(amount.block().fontSize() * scale, SMALLEST_TEXT)
                << layout << " " << pack << ": " << amount.text();
        }
        // Removed at once, so that the cards don't pile up under the scene's root as the loop goes
        // on.
        root.DestroyNow();
    }
}

// After the restart a new card is built from the saved state, so the pack stays hidden only if its
// booking was saved.
TEST_F(PackCardTest, APackSoldOnceHidesForGoodOnceBought) {
    IAPProductUI& card = Card(IAPManager::PRODUCT_BEST_RELIC);
    EXPECT_TRUE(card.node().active());
    IAPManager::GrantPack(IAPManager::PRODUCT_BEST_RELIC);
    EXPECT_FALSE(card.node().active());
    Restart();
    EXPECT_FALSE(Card(IAPManager::PRODUCT_BEST_RELIC).node().active());
}

// Binding again must drop the hidden state left by the first pack and follow the bookings of the
// second, which the last grant checks.
TEST_F(PackCardTest, ACardBoundAgainShowsItsNewPack) {
    IAPProductUI& card = Card(IAPManager::PRODUCT_LOOT_BONUS_1);
    IAPManager::GrantPack(IAPManager::PRODUCT_LOOT_BONUS_1);
    EXPECT_FALSE(card.node().active());
    card.Init(IAPManager::PRODUCT_LOOT_BONUS_2);
    EXPECT_TRUE(card.node().active());
    EXPECT_EQ(Title(card), "Looting Boost II (0/1)");
    IAPManager::GrantPack(IAPManager::PRODUCT_LOOT_BONUS_2);
    EXPECT_FALSE(card.node().active());
}

// Each condition is tried on a new card, because it is given by the layout or the remote
// configuration and not by the pack.
TEST_F(PackCardTest, ACardWaitsForItsRuleForAnotherPackAndForARemoteRow) {
    IAPProductUI& later = Card(IAPManager::PRODUCT_FRAGMENT_2, R"(unlock="relics")");
    EXPECT_FALSE(later.node().active());
    // Takes the threshold from the rule itself, so the test still holds when the rule is tuned.
    // The event is then raised by hand, and the card reacts to it without a frame.
    QuestModel::SetQuestCompleted(Unlocks::Rule("relics").conditionValue);
    GameController::QuestCompleted();
    EXPECT_TRUE(later.node().active());

    // The same pack as above under another condition: the attribute holds the id of the first
    // fragment pack, and booking that pack reveals this card.
    IAPProductUI& second = Card(IAPManager::PRODUCT_FRAGMENT_2, R"(other-pack-condition="com.tinkerfall.fragment.1")");
    EXPECT_FALSE(second.node().active());
    IAPManager::GrantPack(IAPManager::PRODUCT_FRAGMENT_1);
    EXPECT_TRUE(second.node().active());

    RemoteConfig::iapConditionUnlockConfig.data = {{IAPManager::PRODUCT_FRAGMENT_1, 1, 40}};
    EXPECT_FALSE(Card(IAPManager::PRODUCT_FRAGMENT_1).node().active());
}

}  // namespace

namespace {

// Early in the game most packs of a period page are still locked. Neither a booking, which refreshes every card of
// the period, nor the period's end brings them back.
TEST_F(PackCardTest, APeriodPageShowsALockedPackNeitherAfterABookingNorAfterItsPeriod) {
    // Progress that leaves some packs of each page locked, which the assertion in the loop
    // confirms.
    QuestModel::SetQuestCompleted(20);
    MainModel::highestStage.Set(30);
    struct Page {
        const char* layout;
        const char* bought;
        void (*renew)();
    };
    for (const Page& page :
         {Page{"daily", IAPManager::PRODUCT_PROMOTION_DAILY_1, &IAPManager::RenewDailyProduct},
          Page{"weekly", IAPManager::PRODUCT_PROMOTION_WEEKLY_1, &IAPManager::RenewWeeklyProduct},
          Page{"monthly", IAPManager::PRODUCT_PROMOTION_LIMITED_1, &IAPManager::RenewMonthlyProduct}}) {
        Layouts::Define("test/page", fmt::format(R"(<canvas><include layout="shop/{}"/></canvas>)", page.layout));
        Node& root = Layouts::Instantiate("test/page", Scene::root());
        Headless::Step();
        // Has to include inactive cards, since the hidden ones are what the test is about. The
        // pointers hold until the page is destroyed at the end of the pass.
        std::vector<IAPProductUI*> cards = root.GetAllInChildren<IAPProductUI>();
        const auto shown = [&] {
            std::vector<bool> states;
            for (const IAPProductUI* card : cards) states.push_back(card->node().active());
            return states;
        };
        const std::vector<bool> locked = shown();
        // Without a locked card the comparisons below could pass without testing anything.
        ASSERT_NE(std::ranges::count(locked, false), 0) << page.layout;

        IAPManager::GrantPack(page.bought);
        // The whole list is compared, so the card of the bought pack may not disappear either.
        EXPECT_EQ(shown(), locked) << page.layout << " after a booking";
        page.renew();
        EXPECT_EQ(shown(), locked) << page.layout << " after its period";
        root.DestroyNow();
        // Lets a frame pass after the page is gone, before the next one is built under the same
        // layout name.
        Headless::Step();
    }
}

// Until the first purchase the card shows the first-purchase bonus beside the regular one, whose
// first child is the line that strikes it out. The purchase changes only the card of the pack that
// was bought.
TEST_F(PackCardTest, TheDiamondPageStrikesTheRegularBonusUntilTheFirstPurchase) {
    Layouts::Define("test/premium", R"(<node><include layout="shop/premium-page"/></node>)");
    Node& page = Layouts::Instantiate("test/premium", Scene::root());
    Headless::Run(0.05);
    Node& card = *page.FindDescendant("button-pack1");
    Label& bonus = *card.FindDescendant("bonus-value-text")->Get<Label>();
    const auto shown = [&](std::string_view name) { return card.FindDescendant(name)->activeInScene(); };
    EXPECT_EQ(card.FindDescendant("base-value-text")->Get<Label>()->text(), "x100");
    EXPECT_TRUE(shown("first-purchase-bonus-value-text"));
    EXPECT_TRUE(shown("w-text"));
    EXPECT_TRUE(bonus.node().child(0).active()) << "struck through";

    IAPManager::GrantPack(IAPManager::PRODUCT_ID_DIAMOND_1);
    EXPECT_FALSE(shown("first-purchase-bonus-value-text"));
    EXPECT_FALSE(shown("w-text"));
    EXPECT_FALSE(bonus.node().child(0).active());
    EXPECT_TRUE(page.FindDescendant("button-pack2")->FindDescendant("w-text")->active())
        << "another pack keeps its bonus";
}

// Every card of every shop page, all unlocked: its buy button asks for the card's own pack, whichever of the page's
// buy handlers the layout gives it.
TEST_F(ShopTest, EveryShopPagesBuyButtonAsksForItsOwnCardsPack) {
    // Progress far along is set before the scene loads, so that the cards are unlocked when the
    // pages open.
    QuestModel::totalQuestCompleted.Set(100'000);
    MainModel::highestStage.Set(100'000);
    // Refusing keeps the pages as they are: a bought pack could use up its allowance or hide its
    // card while the loop is still going through them.
    AnswerWith(false);
    Layouts::Define("test-summon", R"(<canvas><node name="timers" component="GameTimerManager"/>
                                      <include layout="summon/popup"/></canvas>)");
    Scene::LoadNow("test-summon");
    Headless::Run(0.1);
    GameController::OpenPopup(PopupType::Summon);
    Headless::Run(0.1);
    const std::pair<const char*, const char*> pages[] = {
        {"tab-gems", "gem-page"},    {"tab-diamonds", "premium-page"}, {"tab-special", "special-page"},
        {"tab-daily", "daily-page"}, {"tab-weekly", "weekly-page"},    {"tab-monthly", "monthly-page"}};
    for (const auto& [tab, name] : pages) {
        Scene::root().FindDescendant(tab)->Get<Button>()->Click();
        Headless::Run(0.5);
        const Node& page = *Scene::root().FindDescendant(name);
        const std::vector<IAPProductUI*> cards = page.GetAllInChildren<IAPProductUI>();
        ASSERT_FALSE(cards.empty()) << name;
        for (const IAPProductUI* card : cards) {
            // Being found is not enough, as the search also returns hidden cards; a card still
            // locked would fail here with its name.
            ASSERT_TRUE(card->isShown()) << name << " " << card->node().name();
            // Emptied for each card, so that exactly one request means this click made it and
            // entry 0 belongs to this card.
            asked.clear();
            card->node().Find("buy")->Get<Button>()->Click();
            // Long enough for the refusal to arrive. While a purchase is pending a further request
            // is ignored, so the next card's click would ask for nothing.
            Headless::Run(0.1);
            ASSERT_EQ(asked.size(), 1u) << name << " " << card->node().name();
            EXPECT_EQ(asked[0].productId, card->productId()) << name << " " << card->node().name();
        }
    }
}

// The expected gems are added up from the configuration, so the test follows changes to the rows.
TEST_F(ShopTest, TheVipPackPaysItsRowsAndStartsTheMembership) {
    ASSERT_NE(VipSweepModel::config, nullptr);
    EXPECT_FALSE(VipSweepModel::hasBoughtVipSweep());
    const double gems = MainModel::totalGem();
    IAPManager::GrantPack(IAPManager::PRODUCT_VIP_SWEEP);
    EXPECT_TRUE(VipSweepModel::hasBoughtVipSweep());
    int listGems = 0;
    for (const SweepRewardData& row : VipSweepModel::config->sweepRewardDatas) {
        // List id 101 stands for gems, as RewardTest checks. With two such rows of 500 and 300,
        // the pack would have to pay 800.
        if (row.ResourceId() == 101) listGems += row.amount;
    }
    EXPECT_EQ(MainModel::totalGem(), gems + listGems);
}

}  // namespace

// Amounts below 10,000 are written in full, so 9999 stays x9999. From 10,000 on, thousands take
// the suffix A, which makes 10,000 into x10A, and millions take B, which makes 2,500,000 into
// x2.5B. A fraction is written only when there is one.
TEST_F(ShopTest, AContentCellWritesALargeAmountInTheCountersShortForm) {
    const std::vector<std::pair<int, std::string>> cases{{3000, "x3000"},     {9999, "x9999"},    {10'000, "x10A"},
                                                         {30'000, "x30A"},    {100'000, "x100A"}, {500'000, "x500A"},
                                                         {2'500'000, "x2.5B"}};
    for (const auto& [amount, shown] : cases) {
        EXPECT_EQ(LookOf(Reward::Of(ResourceType::Fork, amount)).amount, shown) << amount;
    }
}
