#include <gtest/gtest.h>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/saved.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/text/text_block.h"
#include "engine/ui/label.h"
#include "support/game_fixture.h"

namespace {

class AlchemyShopCellTest : public BootedGameFixture {};

// An offer the player cannot pay shows its price in red, and the elixir icon before it keeps its own colours.
TEST_F(AlchemyShopCellTest, AnUnaffordablePriceIsRedButItsElixirIconIsNot) {
    Layouts::Instantiate("screen/modals", Scene::root());
    GameController::OpenSecondZonePopup(SecondZonePopupType::Alchemy, false);
    Headless::Run(0.5);
    Node* page = Scene::FindByName("shop-page");
    ASSERT_NE(page, nullptr);
    Node* cost = page->FindDescendant("cost");
    ASSERT_NE(cost, nullptr);
    Label* label = cost->FindDescendant("text")->Get<Label>();
    ASSERT_NE(label, nullptr);
    int pictures = 0, digits = 0;
    for (const RichText::Symbol& symbol : label->block().text().symbols) {
        if (symbol.picture >= 0) {
            ++pictures;
            EXPECT_FALSE(symbol.color.has_value());
        } else if (symbol.character >= U'0' && symbol.character <= U'9') {
            ++digits;
            ASSERT_TRUE(symbol.color.has_value());
            EXPECT_EQ(*symbol.color, (Color{1, 0, 0, 1}));
        }
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_GT(digits, 0);
}

// A save from a shop of fewer slots leaves the later cells empty and hidden; the new day's offers fill them, and
// what they sell is handed over and charged like any other.
TEST_F(AlchemyShopCellTest, ACellEmptyWhenTheShopOpenedSellsTheOfferItGetsLater) {
    CurrentShopItemsContainer shop = AlchemyModel::currentShopItems();
    ASSERT_GT(shop.items.size(), 1u);
    shop.items.resize(1);
    SavedStore::Write<std::string>(AlchemyConstant::KEY_ALCHEMY_CURRENT_SHOP_ITEMS,
                                   AlchemyModel::CurrentShopItemsToString(shop));
    SavedStore::DropCaches();
    GameController::UpdateResource(ResourceType::Elixir, 100000, false);
    Layouts::Instantiate("screen/modals", Scene::root());
    GameController::OpenSecondZonePopup(SecondZonePopupType::Alchemy, false);
    Headless::Run(0.5);
    Node& offers = *Scene::FindByName("shop-page")->FindDescendant("offers");
    ASSERT_GT(offers.children().size(), 1u);
    Node& cell = offers.child(1);
    EXPECT_FALSE(cell.active());

    AlchemyController::RenewAlchemy();
    Headless::Run(0.1);
    ASSERT_TRUE(cell.active());
    const int price = AlchemyModel::GetAlchemyItem(1)->GetPrice();
    const double held = MainModel::GetResource(ResourceType::Elixir);
    cell.SendMessage("OnClick");
    Headless::Run(0.1);
    EXPECT_TRUE(AlchemyModel::IsSlotBought(1));
    EXPECT_EQ(MainModel::GetResource(ResourceType::Elixir), held - price);
    EXPECT_TRUE(cell.FindDescendant("sold-out")->active());
}

// A tab tapped while the frame still slides to the one before stops no slide: the first slide still ends in its
// punch, which shows while the frame is on its way to the second tab.
TEST_F(AlchemyShopCellTest, ATabTappedDuringTheFramesSlideLeavesThatSlidesPunch) {
    Layouts::Instantiate("screen/modals", Scene::root());
    GameController::OpenSecondZonePopup(SecondZonePopupType::Alchemy, false);
    Headless::Run(1);
    Node& popup = *Scene::FindByName("alchemy");
    const Node& frame = *popup.FindDescendant("selected-tab");
    popup.SendMessage("TabOnClick", 1);
    Headless::Run(0.15);
    popup.SendMessage("TabOnClick", 2);
    Headless::Run(0.05);
    EXPECT_FLOAT_EQ(frame.scale().x, 1.15f);
    bool punched = false;
    for (int frames = 0; frames < 6; ++frames) {
        Headless::Run(1.0 / 60);
        punched = punched || std::abs(frame.scale().x - 1.15f) > 0.001f;
    }
    EXPECT_TRUE(punched);

    // However soon the next tab is tapped, each punch swings back to the selected scale.
    for (const double gap : {0.15, 0.05}) {
        popup.SendMessage("TabOnClick", 0);
        Headless::Run(1);
        popup.SendMessage("TabOnClick", 1);
        Headless::Run(gap);
        popup.SendMessage("TabOnClick", 2);
        Headless::Run(1);
        EXPECT_NEAR(frame.scale().x, 1.15f, 1e-4) << gap;
    }
}

}  // namespace
