#pragma once

#include <functional>
#include <string>

#include "rewards/reward_grant.h"

// The screen that asks for a pack. The pack is paid by the store's grant whether or not the screen is still open;
// the screen only chooses where the icons fly and may add its own display once the pack is paid.
struct PackSeller {
    RewardOptions options;
    // Called after the contents are paid and booked, and only while whatever it captures lives: wrap it in Guard.
    std::function<void(const std::string& productId)> paid;
    // Called before the contents are paid, with the same care: the screen's own steps that come ahead of the pay.
    std::function<void(const std::string& productId)> beforePay;
};
