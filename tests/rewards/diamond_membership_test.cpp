#include <algorithm>

#include "core/data_key.h"
#include "core/resource_config.h"
#include "engine/app/headless.h"
#include "engine/assets/data_node.h"
#include "engine/time/clock.h"
#include "equipment/items/gear_config.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "quests/main/quest_model.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/diamond_membership/shop_premium_config.h"
#include "rewards/diamond_membership/views/premium_shop_cells.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "store/iap_manager.h"
#include "support/hud_fixture.h"

namespace {

using Model = DiamondMembershipModel;

class DiamondMembershipTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        QuestModel::totalQuestCompleted.Set(70);
        MainModel::highestStage.Set(360);
        GameController::showReceiveResourceEvent.Subscribe(
            [this](const ReceivedResources& lines, const std::string&) { overlays.push_back(lines); });
    }
    static double Diamonds() { return MainModel::GetResource(ResourceType::Diamond); }
    static double DaysLeft() { return (Model::endTimeDiamondMembership() - Clock::Now()).totalDays(); }

    std::vector<ReceivedResources> overlays;
};

// One grant pays 2000 diamonds once, today's 200 among them, and starts 28 days from now; a grant while a term
// runs starts a new one instead of adding to it.
TEST_F(DiamondMembershipTest, AGrantPaysOnceAndStartsAFreshTerm) {
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    EXPECT_EQ(Diamonds(), 2000);
    EXPECT_TRUE(Model::HasDiamondMembership());
    EXPECT_TRUE(Model::hasClaimDaily());
    EXPECT_DOUBLE_EQ(DaysLeft(), 28);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0], (ReceivedResources{{ResourceType::Diamond, 1800}, {ResourceType::Diamond, 200}}));

    Clock::Advance(8 * 86'400);
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    EXPECT_EQ(Diamonds(), 4000);
    EXPECT_DOUBLE_EQ(DaysLeft(), 28);
}

// The card counts down the term by the time that passes: a clock set back ten years gives none of it back.
TEST_F(DiamondMembershipTest, AClockSetBackCountsNoMoreThanATerm) {
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    Open(R"(<include layout="rewards/diamond-membership-card"/>)");
    const std::string fresh = Text("diamond-membership-card/time/text");
    EXPECT_NE(fresh.find("28 d"), std::string::npos) << fresh;
    Clock::Advance(-3650 * 86'400.0);
    Headless::Run(1.1);
    EXPECT_NEAR(Model::SecondsLeft(), 28 * 86'400 - 1.2, 0.1);
    EXPECT_EQ(Text("diamond-membership-card/time/text"), "Ends in 27 d 23 h");
    EXPECT_TRUE(Model::HasDiamondMembership());
}

TEST_F(DiamondMembershipTest, TheButtonPaysEachNewDayOnceTheScreenIsFree) {
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    Open(R"(<include layout="rewards/diamond-membership-button"/>)");
    EXPECT_TRUE(Shown("open-diamond"));
    EXPECT_FALSE(At("open-diamond/crest").Get<Image>()->grey());
    EXPECT_EQ(Diamonds(), 2000);

    Clock::Advance(86'400);
    MainModel::hasSecondZonePopupDisplayed = true;
    GameController::UpdateDailyLogin();
    Headless::Run(1);
    EXPECT_EQ(Diamonds(), 2000);
    MainModel::hasSecondZonePopupDisplayed = false;
    Headless::Run(0.1);
    EXPECT_EQ(Diamonds(), 2200);
    EXPECT_EQ(overlays.back(), (ReceivedResources{{ResourceType::Diamond, 200}}));

    // At most once a day.
    GameController::UpdateDailyLogin();
    Headless::Run(0.1);
    EXPECT_EQ(Diamonds(), 2200);

    // The end greys the crest, and no day after it pays.
    Clock::Advance(28 * 86'400);
    Headless::Run(2);
    EXPECT_TRUE(At("open-diamond/crest").Get<Image>()->grey());
    GameController::UpdateDailyLogin();
    Headless::Run(0.1);
    EXPECT_EQ(Diamonds(), 2200);
}

// The day's payment waits for the screen that the crest is made with: a panel that the same screen puts up as it is
// made holds the 200 back until it closes, rather than the crest paying while it is still being made.
TEST_F(DiamondMembershipTest, TheButtonPaysOnlyOnceTheScreenMadeWithItIsUp) {
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    Clock::Advance(86'400);
    GameController::UpdateDailyLogin();
    ASSERT_TRUE(Model::CanClaimDaily());

    Layouts::Define("test/hud", R"(<canvas><include layout="rewards/diamond-membership-button"/></canvas>)");
    Layouts::Instantiate("test/hud", Scene::root());
    MainModel::hasCustomZonePopupDisplayed = true;
    Headless::Run(0.5);
    EXPECT_EQ(Diamonds(), 2000);
    MainModel::hasCustomZonePopupDisplayed = false;
    Headless::Run(0.1);
    EXPECT_EQ(Diamonds(), 2200);
}

// A damaged claim mark counts as paid, and a damaged last login, which makes the same day roll over again, keeps
// the mark: today's 200 are paid once whatever the damage.
TEST_F(DiamondMembershipTest, DamagedKeysNeverPayTheDayTwice) {
    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    for (const char* damaged : {"garbled", "", "-7", "1e308", "2147483648"}) {
        SetSavedText(DiamondMembershipConstant::KEY_DIAMOND_MEMBERSHIP_CLAIM_DAILY, damaged);
        EXPECT_FALSE(Model::CanClaimDaily()) << damaged;
    }
    Model::UpdateClaimDaily();
    Open(R"(<include layout="rewards/diamond-membership-button"/>)");
    for (const char* damaged : {"garbled", "", "-7", "1e308"}) {
        SetSavedText(DataKey::DAILY_LOGIN_TIME, damaged);
        GameController::UpdateDailyLogin();
        Headless::Run(0.2);
        EXPECT_EQ(Diamonds(), 2000) << damaged;
    }

    // The next day pays as ever.
    Clock::Advance(86'400);
    GameController::UpdateDailyLogin();
    Headless::Run(0.2);
    EXPECT_EQ(Diamonds(), 2200);
}

TEST_F(DiamondMembershipTest, AVipGrantPaysItsListAndStartsTheMembership) {
    const double gems = MainModel::totalGem();
    IAPManager::GrantPack(IAPManager::PRODUCT_VIP_SWEEP);
    EXPECT_TRUE(VipSweepModel::hasBoughtVipSweep());
    EXPECT_EQ(MainModel::totalGem(), gems + 3000);
    EXPECT_EQ(MainModel::GetResource(ResourceType::DwarvenKingTicket), 5);
}

class PremiumShopTest : public DiamondMembershipTest {
protected:
    void SetUp() override {
        DiamondMembershipTest::SetUp();
        Open(R"(<scroll><include layout="rewards/premium-shop"/></scroll>
                <include layout="rewards/premium-offer-cell" name="offer-cell"
                         resource-type="DwarvenKingTicket" active="false"/>)");
        GameController::UpdateResource(ResourceType::Diamond, 5000);
    }
    static const ShopPremiumConfig& Config() { return *Model::shopConfig; }
    static int Specials() { return static_cast<int>(Config().shopPremiumSpecialItems.size()); }
    static Node& Regular(int index) { return *At("regulars").children()[index]; }
    static Node& Special(int index) { return *At("specials").children()[index]; }
    static void Buy(Node& cell) { cell.FindDescendant("buy")->Get<Button>()->Click(); }
};

TEST_F(PremiumShopTest, ARowSellsUpToItsLimitInAPeriodAndTheRollOverRestocksIt) {
    const ShopPremiumItem& keys = Config().shopPremiumItems[0];
    Node& cell = Regular(0);
    for (int i = 0; i < keys.maxPurchase; ++i) Buy(cell);
    EXPECT_EQ(Diamonds(), 5000 - keys.maxPurchase * keys.price);
    EXPECT_EQ(MainModel::GetResource(keys.resourceType), keys.maxPurchase * keys.amount);
    EXPECT_TRUE(cell.FindDescendant("sold-out")->active());
    EXPECT_EQ(cell.FindDescendant("left-text")->Get<Label>()->plainText(), "Left: 0");

    Buy(cell);
    EXPECT_EQ(Diamonds(), 5000 - keys.maxPurchase * keys.price);

    DiamondMembershipController::RenewDaily();
    EXPECT_FALSE(cell.FindDescendant("sold-out")->active());
    Buy(cell);
    EXPECT_EQ(MainModel::GetResource(keys.resourceType), (keys.maxPurchase + 1) * keys.amount);
}

TEST_F(PremiumShopTest, SpecialsSellOnceAndAToyBoxGivesOneToy) {
    Buy(Special(1));
    Buy(Special(1));
    EXPECT_EQ(Diamonds(), 5000 - Config().shopPremiumSpecialItems[1].price);
    EXPECT_EQ(ToyModel::toyDataContainer().toyDatas.size(), 1u);
    EXPECT_EQ(ToyModel::toyConfig->GetToy(ToyModel::toyDataContainer().toyDatas[0]->toyID)->rarity, ItemRarity::Rare);

    // The featured gear books its owned effect when it is new, and is Legendary before the mythic rule holds.
    const std::string id = Model::currentGearId();
    const Gear& gear = *ConfigLoader::instance().gearConfig->GetGear(id);
    EXPECT_EQ(gear.rarity, ItemRarity::Legendary);
    const double before = Bonus(gear.statsSource(), gear.impactStats.front());
    Buy(Special(0));
    EXPECT_TRUE(MainModel::IsEquippableItemCollected(id));
    EXPECT_GT(Bonus(gear.statsSource(), gear.impactStats.front()), before);

    MainModel::highestStage.Set(600);
    DiamondMembershipController::RenewDaily();
    EXPECT_EQ(ConfigLoader::instance().gearConfig->GetGear(Model::currentGearId())->rarity, ItemRarity::Mythic);
}

// A featured gear that the catalogue does not know is drawn again at the next start, and until then its row takes
// nothing.
TEST_F(PremiumShopTest, AnUnknownFeaturedGearIsDrawnAgainAndSellsNothing) {
    Model::currentGearId.Set("gear-that-never-was");
    Buy(Special(0));
    EXPECT_EQ(Diamonds(), 5000);

    Restart();
    EXPECT_NE(ConfigLoader::instance().gearConfig->GetGear(Model::currentGearId()), nullptr);
}

TEST_F(PremiumShopTest, TheFragmentOfTheDayFollowsItsIndex) {
    for (const auto& [index, type] : {std::pair{0, ResourceType::CharacterFragmentForest},
                                      {3, ResourceType::CharacterFragmentCastle},
                                      {7, ResourceType::CharacterFragmentForest}}) {
        Model::currentFragmentIndex.Set(index);
        EXPECT_EQ(Model::GetFragmentType(), type) << index;
    }
}

// A new period shows the fragment of the day on its row and the new featured gear on its own; the other rows keep
// their pictures.
TEST_F(PremiumShopTest, ANewPeriodShowsTheDaysFragmentAndGear) {
    const auto icon = [](Node& cell) { return cell.FindDescendant("item")->Find("icon")->Get<Image>()->sprite(); };
    const auto fragmentRow =
        std::ranges::find(Config().shopPremiumItems, ResourceType::SlimeFragment, &ShopPremiumItem::resourceType) -
        Config().shopPremiumItems.begin();
    const ResourceConfig& resources = *ConfigLoader::instance().resourceConfig;
    const std::vector<const Gear*> legendary =
        ConfigLoader::instance().gearConfig->GetGearsByRarity(ItemRarity::Legendary);
    ASSERT_GE(legendary.size(), 2u);
    for (const int index : {0, 3}) {
        Model::currentFragmentIndex.Set(index);
        Model::currentGearId.Set(legendary[index == 0 ? 0 : 1]->itemID);
        DiamondMembershipController::renewShopEvent.Raise();
        EXPECT_EQ(icon(Regular(static_cast<int>(fragmentRow))), resources.GetIconResource(Model::GetFragmentType()));
        EXPECT_EQ(icon(Special(0)), legendary[index == 0 ? 0 : 1]->GetIcon());
        EXPECT_EQ(icon(Regular(0)), Config().shopPremiumItems[0].GetIcon());
        EXPECT_EQ(icon(Special(1)), Config().shopPremiumSpecialItems[1].icon);
    }
}

TEST_F(PremiumShopTest, OnlyAMemberRefreshesAndOnlyOnceADay) {
    Node& cell = Regular(0);
    Buy(cell);
    At("refresh").Get<Button>()->Click();
    EXPECT_EQ(Model::GetShopBoughtSlots(Specials()), 1);

    IAPManager::GrantPack(IAPManager::PRODUCT_DIAMOND_MEMBERSHIP);
    At("refresh").Get<Button>()->Click();
    EXPECT_EQ(Model::GetShopBoughtSlots(Specials()), 0);
    Buy(cell);
    At("refresh").Get<Button>()->Click();
    EXPECT_EQ(Model::GetShopBoughtSlots(Specials()), 1);
}

// The cell of the key offer shares the shop's slot, and its icon, unlike the shop's, opens no description; a row the
// player has not opened yet, or none at all, is not offered.
TEST_F(PremiumShopTest, TheOfferCellSharesItsRowAndHidesALockedOne) {
    Node& offer = At("offer-cell");
    offer.Show();
    ASSERT_TRUE(offer.activeInScene());
    const auto iconTaps = [](Node& cell) {
        return std::ranges::any_of(cell.FindDescendant("item")->children(),
                                   [](const auto& child) { return child->template Get<Button>() != nullptr; });
    };
    EXPECT_TRUE(iconTaps(Regular(2)));
    EXPECT_FALSE(iconTaps(offer));
    Buy(offer);
    EXPECT_EQ(Model::GetShopBoughtSlots(Specials() + 2), 1);
    EXPECT_EQ(Regular(2).FindDescendant("left-text")->Get<Label>()->plainText(), "Left: 2");

    for (const auto& [type, quests, shown] : {std::tuple{ResourceType::CardDrillTicket, 70, true},
                                              {ResourceType::CardDrillTicket, 20, false},
                                              {ResourceType::LegionTicket, 70, false}}) {
        offer.Hide();
        QuestModel::totalQuestCompleted.Set(quests);
        offer.Get<DiamondIAPSuggestItemUI>()->InitResource(type);
        offer.Show();
        EXPECT_EQ(offer.activeInScene(), shown) << NameOf(type) << " " << quests;
    }
}

// A row may give nothing, cost nothing, allow no purchase or name no box: the row loads; a row of no purchases is
// sold out from the start and a box row of no box hands out nothing.
TEST(PremiumShopTable, TakesRowsOfNothing) {
    const auto read = [](std::string_view row) {
        ShopPremiumItem item;
        item.Read(DataNode::Parse(row));
        return item;
    };
    for (const char* row :
         {R"({"amount": 0, "price": 10, "maxPurchase": 1, "itemType": "Resource", "resourceType": "BossRushTicket"})",
          R"({"price": 0, "maxPurchase": 1, "itemType": "Resource", "resourceType": "BossRushTicket"})",
          R"({"price": 10, "maxPurchase": 0, "itemType": "Resource", "resourceType": "BossRushTicket"})",
          R"({"price": 10, "maxPurchase": 1, "itemType": "MIBoxType", "miBoxType": "None"})"}) {
        EXPECT_NO_THROW(read(row)) << row;
    }
    EXPECT_EQ(
        read(R"({"price": 0, "maxPurchase": 0, "itemType": "Resource", "resourceType": "BossRushTicket"})").maxPurchase,
        0);
}

}  // namespace
