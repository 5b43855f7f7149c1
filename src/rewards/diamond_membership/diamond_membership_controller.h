#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"

struct AShopPremiumItem;

class DiamondMembershipController {
public:
    // The membership was granted.
    static inline Event<> activeDiamondMenbershipEvent;
    // A new shop period began.
    static inline Event<> renewShopEvent;
    static inline Event<int> buyItemEvent;

    static void UpdateEndTimeDiamondMenbership(int days);
    // What the pack pays beyond its diamonds: today's payment is in them, and a new term of 28 days starts. The store's
    // grant calls it once, not each screen that hears the purchase, which would pay one purchase twice.
    static void GrantMembership();
    static void RenewDaily();
    static void RefreshShop();
    static void BuyItem(int slot, const AShopPremiumItem& row, Vec2 start);
};
