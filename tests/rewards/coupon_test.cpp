/*
 * Boots a headless game on a small coupon table and checks what redeeming a code pays, records and
 * reports. Balances, the received-code list and the save gate are static state of MainModel, so
 * the tests read results there and use a restart or kill to see what was stored.
 */
#include "build_settings.h"
#include "engine/app/headless.h"
#include "rewards/coupons/coupon_controller.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"

namespace {

using Status = CouponController::Status;

class CouponTest : public BootedGameFixture {
protected:
    void Configure() override {
        // Type 101 pays gems and 100 pays coins, while 99 is a type the game does not know, so
        // GIFT yields 30 gems, 400 coins and nothing for its middle row.
        RemoteConfig::couponRemoteConfig.data = {
            {"GIFT", 101, 30}, {"GIFT", 99, 5}, {"GIFT", 100, 400}, {"VOID", 99, 5}, {"A,B", 101, 1000}};
    }
};

TEST_F(CouponTest, ACodePaysItsKnownRowsOnceAcrossRestarts) {
    MainModel::canSaveCoinAndStatsLevel = true;
    EXPECT_EQ(CouponController::Redeem("GIFT").rewards.size(), 2u);
    Restart();
    EXPECT_EQ(CouponController::Redeem("GIFT").status, Status::AlreadyUsed);
    EXPECT_EQ(MainModel::totalGem(), 30);
    EXPECT_EQ(MainModel::totalCoin(), 400);
    // The code is stored once per paid row, hence twice for three configured rows.
    EXPECT_EQ(SavedText("coupons-code-received"), "GIFT,GIFT");
}

// A code redeemed while the save gate is shut (the second after a wave's end) is on the device with its frame.
TEST_F(CouponTest, ARedeemedCodeIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    MainModel::canSaveCoinAndStatsLevel = false;
    CouponController::Redeem("GIFT");
    Headless::Step();
    Kill();
    EXPECT_EQ(MainModel::totalGem(), 30);
    EXPECT_EQ(MainModel::totalCoin(), 400);
    EXPECT_EQ(CouponController::Redeem("GIFT").status, Status::AlreadyUsed);
}

// The display has each reward before it is credited: the gems' row before any credit, the coins' after the gems.
TEST_F(CouponTest, EachRewardGoesToTheDisplayBeforeItIsCredited) {
    std::vector<std::pair<double, double>> heldWhenShown;
    CouponController::Redeem("GIFT", [&](const CouponReward&) {
        heldWhenShown.emplace_back(static_cast<double>(MainModel::totalGem()),
                                   static_cast<double>(MainModel::totalCoin()));
    });
    // Two entries also show that the unknown row never reaches the callback.
    EXPECT_EQ(heldWhenShown, (std::vector<std::pair<double, double>>{{0, 0}, {30, 0}}));
}

TEST_F(CouponTest, OtherTextsPayAndRecordNothing) {
    // Matching is exact in case and spaces, and A,B is refused although configured; a comma
    // separates entries in the saved list.
    for (const char* code : {"gift", "GIFT ", "A,B"}) {
        EXPECT_EQ(CouponController::Redeem(code).status, Status::Unknown) << code;
    }
    // A code with only unknown rows is accepted, yet leaves no record.
    EXPECT_EQ(CouponController::Redeem("VOID").status, Status::Accepted);
    EXPECT_FALSE(MainModel::canActiveCheat);

    CouponController::Redeem(BuildSettings::CHEAT_CODE);
    EXPECT_TRUE(MainModel::canActiveCheat);
    EXPECT_EQ(MainModel::totalGem(), 0);
    EXPECT_TRUE(MainModel::couponsCodeReceived().empty());
}

}  // namespace
