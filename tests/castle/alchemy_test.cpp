/*
 * Checks the elixir income, the two-slot shop, the pack ratios and the way from stones to
 * fragments to a hero. Actions go through AlchemyController, and results are read back from
 * AlchemyModel, the held resources and the saved text. A sale has two halves: BuyShopItem
 * announces it through buyShopItemEvent, and a listener set up by the fixture hands the goods over
 * and takes the elixir. Without that listener a purchase here would change neither items nor
 * elixir.
 */
#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "core/game_controller.h"
#include "engine/app/headless.h"
#include "equipment/items/gear_config.h"
#include "quests/daily/daily_quest_model.h"
#include "support/line_up_fixture.h"

namespace {

using enum ResourceType;

// The income row goes by the number of characters owned: one gives 100 a day, and crafting a
// second moves it to 150. Each shop slot lists a single sellable item, so the prices 15 and 40 are
// certain on every roll.
constexpr const char* ALCHEMY = R"({
    "elexirProductionConfigs": [{"numberOfCharacter": 1, "dailyElexir": 100, "elexirCapacity": 1000},
                                {"numberOfCharacter": 2, "dailyElexir": 150, "elexirCapacity": 1000}],
    "alchemyShopSlots": [
        {"sellableItems": [{"itemType": "Resource", "resourceType": "SlimeStone", "value": 2, "elexirCost": 15}]},
        {"sellableItems": [{"itemType": "EquippableItem", "equippableItemType": "Skill", "itemRarity": "Common",
                            "resourceType": "SlimeStone", "value": 3, "elexirCost": 40}]}],
    "frames": [{"resourceType": "SlimeStone", "frameSprite": "frame"}]})";

class AlchemyTest : public LineUpFixture {
protected:
    void Configure() override {
        LineUpFixture::Configure();
        AlchemyModel::Init(Table<AlchemyConfig>(ALCHEMY));
        // What the shop cell does on hearing of its sale: hand the offer over, then charge for it.
        AlchemyController::buyShopItemEvent.Subscribe([](int slot) {
            const AlchemyItem& offer = *AlchemyModel::GetAlchemyItem(slot);
            offer.OnBuy({});
            // GetPrice is charged, not the raw elexirCost, so a pack's ratio reaches what the
            // player pays.
            GameController::UpdateResource(ResourceType::Elixir, -offer.GetPrice(), true);
        });
    }
};

TEST_F(AlchemyTest, TheDailyElixirStopsAtTheCapacity) {
    // The claim is the smaller of the day's 100 and the room left under 1000, and never negative:
    // 1000 - 950 leaves 50, and 1200 held leaves 0.
    for (const auto& [held, claimable] : {std::pair{900, 100}, {950, 50}, {1200, 0}}) {
        Give(Elixir, held - Held(Elixir));
        EXPECT_EQ(AlchemyModel::GetClaimableElixir(), claimable);
    }
    AlchemyController::ClaimDailyElixir(0);
    EXPECT_TRUE(AlchemyModel::elexirClaimed());
    AlchemyController::RenewAlchemy();
    EXPECT_FALSE(AlchemyModel::elexirClaimed());
}

// The second after a wave's end shuts the save gate; the day's elixir claimed then is on the device with its frame.
TEST_F(AlchemyTest, TheDailyElixirIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    MainModel::canSaveCoinAndStatsLevel = false;
    AlchemyController::ClaimDailyElixir(AlchemyModel::GetClaimableElixir());
    // A single step is allowed before the kill, so a write put off to a later frame would be lost
    // and fail the test.
    Headless::Step();
    Kill();
    EXPECT_TRUE(AlchemyModel::elexirClaimed());
    EXPECT_EQ(Held(Elixir), 100);
}

TEST_F(AlchemyTest, ASlotSellsOncePerRollAndOnlyTheFirstCopyIsBooked) {
    Give(Elixir, 100);
    ASSERT_LE(AlchemyModel::GetAlchemyItem(1)->GetPrice(), Held(Elixir)) << "the cell sells what the elixir reaches";
    AlchemyController::BuyShopItem(1);
    EXPECT_EQ(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::BuyAlchemyItems), 0) << "the cell's tap counts";
    Restart();
    EXPECT_EQ(AlchemyModel::GetAlchemyItem(1)->equippableItemID, "bolt");
    AlchemyController::BuyShopItem(1);
    // The drawn item and the sold mark both outlive the restart: one sale takes 100 - 40 = 60, and
    // a second would leave 20.
    EXPECT_EQ(Held(Elixir), 60);

    AlchemyController::RefreshShopItems();
    AlchemyController::BuyShopItem(1);
    // Two sales of 3 copies make 6, yet the owned bonus stays at 1, because it is booked with the
    // first copy and later copies only add to the amount.
    EXPECT_EQ(MainModel::GetEquippableItemAmount("bolt"), 6);
    EXPECT_EQ(Bonus(StatsSource::Skill, PlayerStats::ATK), 1);
}

// Armor offers find their item among all the gear, so a stored one that names a weapon sells that weapon.
TEST_F(AlchemyTest, AnArmorOfferThatNamesAWeaponSellsThatWeapon) {
    ConfigLoader::instance().gearConfig = &Table<GearConfig>(R"({"armors": [], "weapons": [
        {"itemID": "club", "itemIcon": "icons/sword", "impactStats": ["ATK"], "weaponStatsContainer": {"weaponStats": [
            {"level": 1, "equippedEffect": 1, "ownedEffect": 4}, {"level": 2, "equippedEffect": 2, "ownedEffect": 5, "mergeCost": 2}]}}]})");
    const AlchemyItem stones{.itemType = AlchemyItemType::Resource, .resourceType = SlimeStone, .value = 1};
    const AlchemyItem club{.itemType = AlchemyItemType::EquippableItem,
                           .equippableItemType = EquippableItemType::Armor,
                           .equippableItemID = "club",
                           .value = 1,
                           .elexirCost = 10};
    SetSavedText("alchemy-current-shop-items", AlchemyModel::CurrentShopItemsToString({{stones, club}}));
    Give(Elixir, 10);

    EXPECT_EQ(AlchemyModel::GetAlchemyItem(1)->GetIcon(), "icons/sword");
    ASSERT_LE(AlchemyModel::GetAlchemyItem(1)->GetPrice(), Held(Elixir)) << "the cell sells what the elixir reaches";
    AlchemyController::BuyShopItem(1);
    EXPECT_EQ(MainModel::GetEquippableItemAmount("club"), 1);
    // The bonus goes to the item's real kind, not to the Armor the offer claims: 4 is the club's
    // owned effect at level 1.
    EXPECT_EQ(Bonus(StatsSource::Weapon, PlayerStats::ATK), 4);
    EXPECT_EQ(Bonus(StatsSource::Armor, PlayerStats::ATK), 0);
}

TEST_F(AlchemyTest, PacksWriteFixedRatios) {
    const auto price = [](int slot = 0) { return AlchemyModel::GetAlchemyItem(slot)->GetPrice(); };
    EXPECT_EQ(price(), 15);
    EXPECT_FALSE(AlchemyModel::HasRemainRefresh());
    AlchemyController::UnlockSecondPackBonus();
    // The ratio acts like a quarter with the fraction cut: 15 * 0.25 = 3.75 gives 3, and 40 * 0.25
    // gives 10.
    EXPECT_EQ(price(), 3);
    EXPECT_EQ(price(1), 10) << "the ratio goes by the offer's resource, whatever it sells";
    AlchemyController::UnlockFirstPackBonus();
    // This unlock sets the ratio anew instead of multiplying it: 15 * 0.5 = 7.5 gives 7, whereas
    // half of the earlier price would give 1.
    EXPECT_EQ(price(), 7);
    EXPECT_EQ(AlchemyModel::GetDailyElixir(), 200);
    EXPECT_EQ(AlchemyModel::GetElixirCapacity(), 2000);

    EXPECT_TRUE(AlchemyModel::HasRemainRefresh());
    AlchemyController::RefreshShopItems();
    EXPECT_FALSE(AlchemyModel::HasRemainRefresh());
}

// A ratio damaged to the largest int makes the amounts and the stones' price the largest there are, not less.
TEST_F(AlchemyTest, ADamagedRatioKeepsTheAmountsAndThePriceWithinWholeNumbers) {
    for (auto* ratio : {&AlchemyModel::elixirProductionRatio, &AlchemyModel::elixirCapacityRatio,
                        &AlchemyModel::slimeStoneCostRatio}) {
        // As a float this is 2147483648, one above the largest int, so even an amount of 1 would
        // not fit, and a plain cast of such a product is undefined in C++.
        ratio->Set(2147483647.0F);
    }
    constexpr int MOST = std::numeric_limits<int>::max();
    EXPECT_EQ(AlchemyModel::GetDailyElixir(), MOST);
    EXPECT_EQ(AlchemyModel::GetElixirCapacity(), MOST);
    EXPECT_EQ(AlchemyModel::GetAlchemyItem(0)->GetPrice(), MOST);
}

TEST_F(AlchemyTest, StonesBecomeFragmentsAndFragmentsAHero) {
    Give(SlimeStone, 19);
    // Ten draws of 5 fragments cost ten stones, which leaves 9 of the 19, one too few for a second
    // round.
    EXPECT_EQ(AlchemyController::BrewFragments(10, 5).size(), 10u);
    EXPECT_TRUE(AlchemyController::BrewFragments(10, 5).empty());
    double fragments = 0;
    for (ResourceType kind : AlchemyController::FRAGMENT_KINDS) {
        fragments += Held(kind);
        Give(kind, -Held(kind));
    }
    EXPECT_EQ(fragments, 50);

    // The cauldron draws from its own pool of kinds.
    Give(SlimeStone, 10);
    const std::array pool{CharacterFragmentSky};
    for (ResourceType kind : AlchemyController::BrewFragments(10, 5, pool)) EXPECT_EQ(kind, CharacterFragmentSky);
    EXPECT_EQ(Held(CharacterFragmentSky), 50);
    Give(CharacterFragmentSky, -50);

    const Character& druid = *CharacterModel::characterConfig->GetCharacter("druid");
    Give(CharacterFragmentSky, 41);
    EXPECT_FALSE(AlchemyController::CraftCharacter(druid));
    // At 2 for 1, 41 pieces buy 20 and leave 1 over, so the next exchange is refused. The 20
    // gained are just what the druid costs.
    EXPECT_EQ(AlchemyController::GetMaxExchange(CharacterFragmentSky, 2), 20);
    EXPECT_TRUE(AlchemyController::ExchangeFragments(CharacterFragmentSky, CharacterFragmentForest, 20, 2));
    EXPECT_FALSE(AlchemyController::ExchangeFragments(CharacterFragmentSky, CharacterFragmentForest, 1, 2));
    EXPECT_TRUE(AlchemyController::CraftCharacter(druid));
    EXPECT_EQ(Held(CharacterFragmentForest), 0);
    EXPECT_EQ(AlchemyModel::GetDailyElixir(), 150);
}

TEST_F(AlchemyTest, TheShopDocumentListsItsOffersInOrderAndAnEmptyShopNoList) {
    const std::string empty = AlchemyModel::CurrentShopItemsToString({});
    EXPECT_EQ(empty.find("<items"), std::string::npos) << empty;
    EXPECT_TRUE(AlchemyModel::StringToCurrentShopItems(empty).items.empty());

    const std::string shop = AlchemyModel::CurrentShopItemsToString(AlchemyModel::currentShopItems());
    EXPECT_NE(shop.find("encoding=\"utf-16\""), std::string::npos) << shop;
    size_t at = 0;
    // Each search starts where the last one hit, which proves the order; neighbours in the list
    // must differ, or one place would match twice. The bracket after a value ends it, so 2 cannot
    // match 20.
    for (const char* element :
         {"<items>", "<AlchemyItem>", "<itemType>Resource<", "<resourceType>SlimeStone<", "<itemRarity>",
          "<equippableItemType>", "<value>2<", "<elexirCost>15<", "<AlchemyItem>", "<itemType>EquippableItem<"}) {
        at = shop.find(element, at);
        ASSERT_NE(at, std::string::npos) << element << " in order in " << shop;
    }
}

TEST_F(AlchemyTest, AnUnreadableShopIsSetAsideAndRolledAnew) {
    SetSavedText("alchemy-current-shop-items", "<Other/>");
    // This read does the work: it finds a foreign root, puts the old text under the second key,
    // rolls one offer per slot and saves them under the usual key.
    EXPECT_EQ(AlchemyModel::currentShopItems().items.size(), 2u);
    EXPECT_EQ(SavedText("alchemy-current-shop-items-unreadable"), "<Other/>");
    EXPECT_NE(SavedText("alchemy-current-shop-items").find("<resourceType>SlimeStone<"), std::string::npos);
}

}  // namespace
