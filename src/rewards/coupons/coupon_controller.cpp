#include "rewards/coupons/coupon_controller.h"

#include "build_settings.h"
#include "castle/cards/castle_controller.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"

CouponController::Outcome CouponController::Redeem(const std::string& code,
                                                   const std::function<void(const CouponReward&)>& show) {
    // A build shipped with no cheat code would otherwise open the way to the debug panel to an empty code.
    if (!code.empty() && code == BuildSettings::CHEAT_CODE) {
        MainModel::canActiveCheat = true;
        return {};
    }

    // The saved list of redeemed codes is split at commas, so it could never remember a code that holds one: that
    // code would pay again at every entry.
    const std::vector<Coupon> rows = RemoteConfig::couponRemoteConfig.GetCoupon(code);
    if (rows.empty() || code.find(',') != std::string::npos) return {Status::Unknown, {}};
    if (MainModel::IsCouponsCodeReceived(code)) return {Status::AlreadyUsed, {}};

    Outcome outcome;
    for (const Coupon& row : rows) {
        const auto resource = static_cast<ResourceType>(row.rewardType);
        if (NameOf(resource).empty()) continue;
        outcome.rewards.push_back({resource, row.rewardAmount});
        if (show) show(outcome.rewards.back());
        UpdateRerard(resource, row.rewardAmount);
        MainModel::UpdateCouponCodeReceived(code);
    }
    // Saved with this frame: a game ending before the next save would lose the rewards and the record of the code.
    RewardGrant::SaveWithThisFrame();
    return outcome;
}

void CouponController::UpdateRerard(ResourceType resource, int value) {
    switch (resource) {
        case ResourceType::CardBombTicket: return CastleController::UpdateCardTicket(FlipCardMode::Bomb, value);
        case ResourceType::CardPickaxeTicket: return CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, value);
        case ResourceType::CardDrillTicket: return CastleController::UpdateCardTicket(FlipCardMode::Drill, value);
        case ResourceType::Coin: return GameController::UpdateTotalCoin(value);
        case ResourceType::Gem: return GameController::UpdateTotalGem(value);
        default: return GameController::UpdateResource(resource, value, true);
    }
}
