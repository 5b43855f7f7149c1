/*
 * Checks how the league shop is written to and read from text, what it offers when it renews, and
 * where bought items end up. The text test works on the conversion functions alone, while the
 * others boot the game, because renewing and buying go through shared model state and remote
 * settings.
 */
#include "core/main_model.h"
#include "engine/assets/data_files.h"
#include "heroes/roster/character_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/angry_giant/angry_giant_shop.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"

namespace {

using League = AngryGiantModel;

// Leaves the item type at its default, with which OnBuy grants `value` units of the resource.
AngryGiantItem Resource(ResourceType type, int value) {
    AngryGiantItem item;
    item.resourceType = type;
    item.value = value;
    item.partsCost = 10;
    return item;
}

TEST(LeagueShopText, BothShopsReadBackWhatTheyWrote) {
    AngryGiantItem weapon;
    weapon.itemType = AngryGiantItemType::EquippableItem;
    weapon.itemRarity = ItemRarity::Epic;
    weapon.equippableItemID = "weapon-3";
    weapon.hours = 1.5f;
    weapon.value = 2;
    const DailyShop daily{{0, {Resource(ResourceType::Powder, 120), true}}, {1, {weapon, false}}};
    const std::string text = DailyShopToString(daily);
    // Two entries give one separator, so it stands between entries and not after the last.
    EXPECT_EQ(std::ranges::count(text, ';'), 1);
    EXPECT_EQ(StringToDailyShop(text), daily);
    EXPECT_TRUE(StringToDailyShop("").empty());

    // An empty seasonal slot that is not sold is written as empty text, and empty text reads back
    // as that same slot.
    EXPECT_EQ(SeasonalShopToString({std::nullopt, false}), "");
    EXPECT_EQ(StringToSeasonalShop(""), (ShopPair{std::nullopt, false}));
    const ShopPair sold{weapon, true};
    // The sold flag comes last, after the item, as "#1".
    EXPECT_TRUE(SeasonalShopToString(sold).ends_with("#1"));
    EXPECT_EQ(StringToSeasonalShop(SeasonalShopToString(sold)), sold);
    EXPECT_THROW(StringToDailyShop("0#{}"), std::exception);
    // A damaged save's idle gold hours that no whole number holds.
    for (const char* hours : {"1e39", "3e9", "-3e9"}) {
        // 1e39 is beyond the largest float, about 3.4e38, while 3e9 and -3e9 fit a float but not a
        // 32-bit int. The doubled braces print as single ones, so the text read is
        // {"hours":3e9}#0.
        EXPECT_THROW(StringToSeasonalShop(fmt::format(R"({{"hours":{}}}#0)", hours)), std::exception) << hours;
    }
}

class LeagueShopTest : public BootedGameFixture {};

TEST_F(LeagueShopTest, TheSeasonalSlotOffersTheFirstMissingHeroElseSomethingElse) {
    // With the first listed hero owned, the slot has to pass over it and offer the second.
    CharacterModel::CollectCharacter("character-2");
    RemoteConfig::seasonalHeroShopRemoteConfig.characterIds = {{"character-2", "character-10"}};
    League::RenewSeasonal();
    EXPECT_TRUE(League::IsCharacterInSeasonal("character-10"));
    EXPECT_FALSE(League::IsBuyCharacterInShop("character-10"));
    // Marks the seasonal slot as sold, so the hero on offer now counts as bought there.
    League::UpdateShop(true, -1, true);
    EXPECT_TRUE(League::IsBuyCharacterInShop("character-10"));

    RemoteConfig::seasonalHeroShopRemoteConfig.characterIds = {{"character-2"}};
    // The one listed hero is owned by now, so the slot must fall back to another kind of item. The
    // draw is repeated twenty times because a single one could miss a hero by luck.
    for (int draw = 0; draw < 20; ++draw) {
        League::RenewShopSlot();
        ASSERT_TRUE(League::angryGiantSeasonalShop().first);
        EXPECT_NE(League::angryGiantSeasonalShop().first->itemType, AngryGiantItemType::Character);
    }
    EXPECT_EQ(League::angryGiantShop().size(), League::config->angryGiantDailyShops.size());
    // The remote settings are static and outlive the test, so the hero list is cleared for the
    // tests that follow.
    RemoteConfig::seasonalHeroShopRemoteConfig = {};
}

TEST_F(LeagueShopTest, ATableThatCanOnlyOfferHeroesIsRefused) {
    const std::string heroesOnly = R"({"sellableItems": [{"itemType": "Character", "value": 1, "partsCost": 5}]})";
    std::string table = DataFiles::Read("config/angry-giant-data-config.json");
    const size_t from =
        table.find("\"angryGiantSeasonalShop\": ") + std::string_view("\"angryGiantSeasonalShop\": ").size();
    // Swaps the seasonal table's value for the list of heroes: the cut runs from just after the
    // key to the first "]}", and the 2 takes in those two characters so the JSON stays balanced.
    table.replace(from, table.find("]}", from) + 2 - from, heroesOnly);
    // Once the player owns the heroes, such a table would leave the slot nothing to draw, so it is
    // refused on loading.
    EXPECT_THROW(Table<AngryGiantDataConfig>(table), DataError);
}

// Gems and coins reach their own totals; a bundle of mode keys gives each of its five kinds.
TEST_F(LeagueShopTest, BoughtItemsArriveWhereTheyBelong) {
    Resource(ResourceType::Gem, 60).OnBuy({0, 0});
    EXPECT_EQ(MainModel::totalGem(), 60);
    Resource(ResourceType::Coin, 70).OnBuy({0, 0});
    EXPECT_EQ(MainModel::totalCoin(), 70);
    // Buying 2 gives 2 of each kind below, ten keys in all, and the bundle's own count stays at 0.
    Resource(ResourceType::BGVDLTicket, 2).OnBuy({0, 0});
    for (const ResourceType ticket :
         {ResourceType::BossRushTicket, ResourceType::GoldRushTicket, ResourceType::DwarvenKingTicket,
          ResourceType::VillageRaidTicket, ResourceType::LegionTicket}) {
        EXPECT_EQ(MainModel::GetResource(ticket), 2) << NameOf(ticket);
    }
    EXPECT_EQ(MainModel::GetResource(ResourceType::BGVDLTicket), 0);
    Resource(ResourceType::Powder, 20).OnBuy({0, 0});
    EXPECT_EQ(MainModel::GetResource(ResourceType::Powder), 20);
}

}  // namespace
