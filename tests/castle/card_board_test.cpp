/*
 * Checks the card board in two layers. The patterns, kinds, amounts and the chest weapon are asked
 * for directly, mostly with the roll passed in, so an outcome can be fixed or every roll counted.
 * The later tests open the popup and step frames with Headless::Run, because the flip, the icon,
 * the sounds and the video button follow the running screen. The short waits there are part of
 * what is tested.
 */
#include <map>
#include <utility>

#include "castle/cards/card_draw.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/cards/views/card_quick_flipping.h"
#include "castle/cards/views/card_selecter.h"
#include "castle/cards/views/popup_castle_card.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "services/sound_manager.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

TEST(CardBoardTest, EachToolTurnsItsPatternWithinTheCardsThatAreThere) {
    const std::vector<int> full{4, 4, 4, 4};
    struct Case {
        FlipCardMode mode;
        int row, column;
        // Number of cards dealt in each row; a column at or past it does not exist.
        std::vector<int> rows;
        Cells expected;
    };
    // The cells are expected row by row and then by column, as the comparison minds the order. A
    // bomb takes the card and its four neighbours, a drill the whole row and column. In the drill
    // case at 0,3 the rows 1 and 3 hold 2 and 3 cards, so below the first row only row 2 has a
    // column 3.
    const Case cases[] = {
        {FlipCardMode::Pickaxe, 2, 1, full, {{2, 1}}},
        {FlipCardMode::Bomb, 0, 0, full, {{0, 0}, {0, 1}, {1, 0}}},
        {FlipCardMode::Bomb, 1, 2, full, {{0, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 2}}},
        {FlipCardMode::Drill, 1, 2, full, {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 2}}},
        // A row that is still short of cards is passed over where it has none.
        {FlipCardMode::Drill, 0, 3, {4, 2, 4, 3}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, 3}}},
        {FlipCardMode::Bomb, 2, 3, {4, 4, 4, 2}, {{1, 3}, {2, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.mode) << " " << c.row << "," << c.column);
        EXPECT_EQ(PopupCastleCard::Pattern(c.mode, c.row, c.column, c.rows), c.expected);
    }
}

class CardDrawTest : public BootedGameFixture {};

// Every roll from 0 to 99 once: the first kind wins one roll more and the last one fewer, as the board always drew.
TEST_F(CardDrawTest, TheKindsFollowTheirRatesWithTheFirstFavoured) {
    const CardConfig& config = *CastleModel::cardConfig;
    std::map<CardType, int> hits;
    for (int roll = 0; roll < 100; ++roll) hits[CardDraw::PickKind(config, roll)->cardType] += 1;
    int total = 0;
    for (size_t i = 0; i < config.listCards.size(); ++i) {
        const CardInfo& card = config.listCards[i];
        // A roll equal to the running sum still counts: a first rate of 10 takes 0 to 10, eleven
        // rolls. The last kind pays for it, because its sum ends at 100 and the rolls at 99.
        const int bias = i == 0 ? 1 : i + 1 == config.listCards.size() ? -1 : 0;
        EXPECT_EQ(hits[card.cardType], card.rate + bias) << NameOf(card.cardType);
        total += card.rate;
    }
    EXPECT_EQ(total, 100);

    const CardConfig zeroFirst =
        Table<CardConfig>(R"({"listCards": [{"cardType": "Gem", "rate": 0}, {"cardType": "Null", "rate": 100}]})");
    // Because roll 0 equals a sum of 0, a first kind with no rate still wins that roll.
    EXPECT_EQ(CardDraw::PickKind(zeroFirst, 0)->cardType, CardType::Gem);
}

TEST_F(CardDrawTest, AnAmountTableShortOfAHundredPaysNothingOnTheRollsItLeavesOut) {
    const CardConfig half = Table<CardConfig>(R"({"listCards": [{"cardType": "Gem", "rate": 100,
        "caseValues": [{"flipTimeCondition": 0, "valueWithRate": [{"value": 5, "rate": 50}]}]}]})");
    // The roll is the last argument: 20 is within the rate of 50, and 80 is past it. A negative
    // rate is refused already when the table is read.
    EXPECT_EQ(CardDraw::PickAmount(half.listCards.front(), 0, 20), 5);
    EXPECT_EQ(CardDraw::PickAmount(half.listCards.front(), 0, 80), 0);
    EXPECT_ANY_THROW(Table<CardConfig>(R"({"listCards": [{"cardType": "Gem", "rate": 100,
        "caseValues": [{"flipTimeCondition": 0, "valueWithRate": [{"value": 5, "rate": -1}]}]}]})"));
}

// Many random draws, as the board makes them, against the shipped tables.
TEST_F(CardDrawTest, ManyFlipsMatchTheShippedTables) {
    constexpr int DRAWS = 200000;
    const CardConfig& config = *CastleModel::cardConfig;
    std::map<CardType, int> kinds;
    std::map<int, int> amounts;
    const CardInfo& cubes = *CardDraw::PickKind(config, 1);
    for (int i = 0; i < DRAWS; ++i) {
        kinds[CardDraw::PickKind(config, Random::Range(0, 100))->cardType] += 1;
        amounts[CardDraw::PickAmount(cubes, 0, Random::Range(0, 100))] += 1;
    }
    for (size_t i = 0; i < config.listCards.size(); ++i) {
        const CardInfo& card = config.listCards[i];
        const int bias = i == 0 ? 1 : i + 1 == config.listCards.size() ? -1 : 0;
        // The margin 0.006 is below the 0.01 that the one-roll bias makes, so a lost bias would
        // show, and above five standard errors: at a rate of a half, 200000 draws stray by about
        // 0.0011.
        EXPECT_NEAR(kinds[card.cardType] / double(DRAWS), (card.rate + bias) / 100.0, 0.006) << NameOf(card.cardType);
    }
    const auto& table = cubes.caseValues.front().valueWithRate;
    for (size_t i = 0; i < table.size(); ++i) {
        const int bias = i == 0 ? 1 : i + 1 == table.size() ? -1 : 0;
        EXPECT_NEAR(amounts[table[i].value] / double(DRAWS), (table[i].rate + bias) / 100.0, 0.006) << table[i].value;
    }
}

TEST(CardAmountTest, TheAmountComesFromTheLastTableReached) {
    CardInfo card;
    card.caseValues = {{0, {{1, 100}}}, {50, {{2, 100}}}, {200, {{3, 30}}}};
    // A condition is met from its own number on: 49 flips still use the first table, 50 the
    // second. At 300 the third applies, and 20 is within its rate of 30.
    EXPECT_EQ(CardDraw::PickAmount(card, 1, 50), 1);
    EXPECT_EQ(CardDraw::PickAmount(card, 49, 50), 1);
    EXPECT_EQ(CardDraw::PickAmount(card, 50, 50), 2);
    EXPECT_EQ(CardDraw::PickAmount(card, 300, 20), 3);
    // Only the table reached is rolled: past its rates the card holds nothing, and so does a card before any table.
    EXPECT_EQ(CardDraw::PickAmount(card, 300, 50), 0);
    card.caseValues.front().flipTimeCondition = 10;
    EXPECT_EQ(CardDraw::PickAmount(card, 5, 50), 0);
}

TEST_F(CardDrawTest, TheChestNeverFindsTheLastWeaponOfTheList) {
    const std::vector<const Gear*> weapons = ConfigLoader::instance().gearConfig->GetGearsByType(GearType::Weapon);
    // With more than two weapons, weapons[1] is neither the first nor the last of the list.
    ASSERT_GT(weapons.size(), 2u);
    for (const Gear* weapon : weapons) ASSERT_FALSE(ModuleBridge::IsEquippableItemCollected(weapon->itemID));
    ModuleBridge::CollectEquippableItem(weapons.back()->itemID, 1);
    // The last weapon is the only one owned, and it is passed over, so there is nothing to find.
    // Once weapons[1] is owned too it is the single candidate, which makes the result certain.
    EXPECT_EQ(CardDraw::PickChestWeapon(CardSelecter::M_LIMIT_RANDOM_COLLECTION_ITEM_CHEST), nullptr);

    ModuleBridge::CollectEquippableItem(weapons[1]->itemID, 1);
    EXPECT_EQ(CardDraw::PickChestWeapon(CardSelecter::M_LIMIT_RANDOM_COLLECTION_ITEM_CHEST), weapons[1]);
}

class CardFaceTest : public HudFixture {};

// A turned card shows what it holds at the picture's own size, whichever kind it drew.
TEST_F(CardFaceTest, TheIconOfATurnedCardTakesItsNativeSize) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, false);
    Headless::Run(2.5);
    // One card from each row is turned, since the kind is drawn by chance and one picture alone
    // would prove little.
    for (int i = 0; i < 4; ++i) {
        Node& row = At("castle-card/row-" + std::to_string(i));
        ASSERT_GT(row.childCount(), 0);
        CardSelecter& card = *row.child(0).Get<CardSelecter>();
        card.FlipCard();
        Headless::Run(0.08);
        const Image& icon = *row.child(0).FindDescendant("icon")->Get<Image>();
        EXPECT_EQ(icon.node().size(), icon.nativeSize()) << i;
    }
}

// The video for pickaxes is offered only while none are left and fewer than two were watched today; each one pays
// 15 pickaxes and counts.
TEST_F(CardFaceTest, TheVideoPaysFifteenPickaxesTwiceADayWhenNoneAreLeft) {
    MainModel::removeAdForever.Set(true);  // the reward follows the tap at once
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, false);
    Headless::Run(2.5);
    const auto pickaxes = [] { return CastleModel::GetCardTicket(FlipCardMode::Pickaxe); };
    // The rounds build on each other: the second video is watched with one already counted, and
    // the third round finds no pickaxes left but the day's videos used up.
    for (int watched : {0, 1, 2}) {
        SCOPED_TRACE(watched);
        // The offer needs an empty count, so the pickaxes the last video paid are taken away
        // first.
        CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, -pickaxes());
        Headless::Run(0.1);
        ASSERT_EQ(Shown("castle-card/footer/video"), watched < 2);
        if (watched == 2) break;
        Tap("castle-card/footer/video");
        Headless::Run(0.1);
        EXPECT_EQ(pickaxes(), 15);
        EXPECT_EQ(CastleModel::cardWatchAdToday(), watched + 1);
        EXPECT_FALSE(Shown("castle-card/footer/video"));
    }
}

// Each close of the quick-flip panel plays its sound and shrinks it, a second one while it shrinks too; it is gone
// once the last shrink ends.
TEST_F(CardFaceTest, EveryCloseOfTheQuickFlipPanelSoundsAndShrinksIt) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, false);
    Headless::Run(2.5);
    Node& panel = At("castle-card/quick-flip");
    panel.Show();
    Headless::Run(0.2);
    CardQuickFlipping& quick = *panel.Get<CardQuickFlipping>();
    const size_t playing = SoundManager::heldEffectCount();
    quick.CloseOnClick();
    Headless::Run(0.05);
    EXPECT_EQ(SoundManager::heldEffectCount(), playing + 1);
    // The back button comes 0.05 seconds into the shrink, so the first sound is still held and the
    // count is two above the start.
    quick.OnAndroidBack();
    EXPECT_EQ(SoundManager::heldEffectCount(), playing + 2);
    Headless::Run(0.5);
    EXPECT_FALSE(panel.active());
}

// An empty card under the pickaxe sounds once its face shows, not as it starts to turn; under the bomb it is silent.
TEST_F(CardFaceTest, AnEmptyCardSoundsUnderThePickaxeOnceItHasTurned) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, false);
    Headless::Run(2.5);
    const CardConfig empty = Table<CardConfig>(R"({"listCards": [{"cardType": "Null", "rate": 100}]})");
    // The model now points at a local table. It has to be put back before the test returns, so the
    // checks up to there are EXPECT, which go on after a failure, and not ASSERT, which would
    // leave early.
    const CardConfig* const dealt = std::exchange(CastleModel::cardConfig, &empty);
    Node& row = At("castle-card/row-0");
    for (FlipCardMode mode : {FlipCardMode::Pickaxe, FlipCardMode::Bomb}) {
        SCOPED_TRACE(NameOf(mode));
        CastleModel::UpdateFlipCardMode(mode);
        const size_t playing = SoundManager::heldEffectCount();
        row.child(0).Get<CardSelecter>()->FlipCard();
        Headless::Run(0.05);
        EXPECT_EQ(SoundManager::heldEffectCount(), playing);
        Headless::Run(0.1);
        EXPECT_EQ(SoundManager::heldEffectCount(), playing + (mode == FlipCardMode::Pickaxe ? 1 : 0));
        // Lets the turn and its sound run out, so that no old effect ends during the next count.
        Headless::Run(1.5);
    }
    CastleModel::cardConfig = dealt;
}

}  // namespace
