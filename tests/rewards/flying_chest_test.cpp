#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/app/headless.h"
#include "engine/scene/scene.h"
#include "rewards/flying_chest/views/popup_flying_chest.h"
#include "support/hud_fixture.h"

namespace {

class FlyingChestTest : public HudFixture {};

// The popup pays what it showed, even when a new flight has drawn another reward meanwhile, and pays it once.
TEST_F(FlyingChestTest, APopupPaysItsOwnRewardOnce) {
    MainModel::removeAdForever.Set(true);  // the reward follows the tap at once
    MainModel::totalGem.Set(0);
    Open(R"(<include layout="rewards/flying-chest"/><include layout="screen/modals"/>)");
    MainModel::flyingChestData = {2, 600};
    GameController::OpenSecondZonePopup(SecondZonePopupType::FlyingChest, false);
    Headless::Run(0.5);
    Node* popup = Scene::root().FindDescendant("flying-chest-popup");
    ASSERT_TRUE(popup);
    MainModel::flyingChestData = {0, 1200};
    std::vector<FlyingChestType> claims;
    Subscription heard = PopupFlyingChest::claimFlyingChestEvent.Subscribe(
        [&claims](FlyingChestType type, double) { claims.push_back(type); });

    popup->SendMessage("ClaimOnClick");
    popup->SendMessage("ClaimOnClick");
    Headless::Run(0.5);
    heard.End();
    EXPECT_EQ(claims, std::vector{FlyingChestType::Blessing});
    EXPECT_EQ(MainModel::flyingChestSkillCooldownRemainTime(), 600);
    EXPECT_EQ(MainModel::totalGem(), 0);
    EXPECT_FLOAT_EQ(MainModel::allBonusStats(StatsSource::Blessing)[PlayerStats::SkillCooldown], -40);

    // The boost ends after its seconds of play and hands its bonus back.
    Headless::Run(601);
    EXPECT_EQ(MainModel::flyingChestSkillCooldownRemainTime(), 0);
    EXPECT_FLOAT_EQ(MainModel::allBonusStats(StatsSource::Blessing)[PlayerStats::SkillCooldown], 0);
}

// Gems and coins of a chest fly under the popups, in the battle's own zone, from the popup.
TEST_F(FlyingChestTest, GemsAndCoinsFlyUnderThePopups) {
    MainModel::removeAdForever.Set(true);
    Open(R"(<include layout="rewards/flying-chest"/><include layout="screen/modals"/>)");
    std::vector<std::pair<ResourceType, CurrencyEffectPosition>> flights;
    GameController::updateResourceUiEvent.Subscribe(
        [&](ResourceType resource, Vec2, std::optional<Vec2>, double, const Action&, CurrencyEffectPosition zone) {
            flights.emplace_back(resource, zone);
        });
    for (const auto& [type, resource] : {std::pair{0, ResourceType::Gem}, std::pair{1, ResourceType::Coin}}) {
        flights.clear();
        MainModel::flyingChestData = {type, 500};
        GameController::OpenSecondZonePopup(SecondZonePopupType::FlyingChest, false);
        Headless::Run(0.5);
        Node* popup = Scene::root().FindDescendant("flying-chest-popup");
        ASSERT_TRUE(popup);
        popup->SendMessage("ClaimOnClick");
        Headless::Run(0.5);
        ASSERT_EQ(flights.size(), 1u) << type;
        EXPECT_EQ(flights[0].first, resource);
        EXPECT_EQ(flights[0].second, CurrencyEffectPosition::Zone1) << type;
    }
}

// A chest waiting at home between flights gives nothing: its tap opens no popup.
TEST_F(FlyingChestTest, AChestAtHomeOpensNothing) {
    Open(R"(<include layout="rewards/flying-chest"/><include layout="screen/modals"/>)");
    Node* chest = Scene::root().FindDescendant("flying-chest");
    ASSERT_TRUE(chest);
    chest->SendMessage("OnClick");
    Headless::Run(0.5);
    EXPECT_FALSE(Scene::root().FindDescendant("flying-chest-popup"));
}

}  // namespace
