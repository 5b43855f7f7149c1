#include <gtest/gtest.h>

#include "core/game_controller.h"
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

}  // namespace
