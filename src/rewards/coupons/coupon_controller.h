#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/types.h"

struct CouponReward {
    ResourceType resourceType = ResourceType::Coin;
    int value = 0;
};

// Pays each code of the remote coupon table once per player. This is the coupon popup's redeeming, the cheat code's
// `MainModel::canActiveCheat` with it, kept out of the popup so that a code can be redeemed and tested without one.
class CouponController {
public:
    enum class Status { Accepted, Unknown, AlreadyUsed };

    struct Outcome {
        Status status = Status::Accepted;
        // What was credited, in table order.
        std::vector<CouponReward> rewards;
    };

    // The cheat code is accepted too: it pays nothing, and opens the way to the debug panel for this run. Each reward
    // is handed to `show` before it is credited.
    static Outcome Redeem(const std::string& code, const std::function<void(const CouponReward&)>& show = {});

private:
    // The coupon popup's crediting, kept with the redeeming, which records the code as it pays.
    static void UpdateRerard(ResourceType resource, int value);
};
