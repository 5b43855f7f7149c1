#pragma once

#include <string>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "rewards/diamond_membership/shop_premium_config.h"

struct DiamondMembershipConstant {
    static constexpr const char* KEY_TIME_END_DIAMOND_MEMBERSHIP = "time-end-diamond-membership";
    static constexpr const char* KEY_DIAMOND_MEMBERSHIP_CLAIM_DAILY = "diamond-membership-claim-daily";
    static constexpr const char* KEY_DIAMOND_MEMBERSHIP_CLAIM_DAY = "diamond-membership-claim-day";
    static constexpr const char* KEY_SHOP_PREMIUM_SLOT_BOUGHT = "shop-premium-slot-bought";
    static constexpr const char* KEY_SHOP_PREMIUM_DAILY_REFRESHED = "shop-premium-daily-refreshed";
    static constexpr const char* KEY_SHOP_PREMIUM_CURRENT_FRAGMENT_INDEX = "shop-premium-current-fragment-index";
    static constexpr const char* KEY_SHOP_PREMIUM_CURRENT_GEAR_ID = "shop-premium-current-gear-id";
};

// The diamond membership (28 days of diamonds) and the state of the premium shop that members may refresh.
class DiamondMembershipModel {
public:
    static constexpr int MEMBERSHIP_DAYS = 28;
    static constexpr int DAILY_DIAMONDS = 200;
    static constexpr int GRANT_DIAMONDS = 2000;

    static inline const ShopPremiumConfig* shopConfig = nullptr;

    // The end, in the packed form of a date and time.
    static inline Saved<int64_t> endTimeDiamondMembershipBinary{
        DiamondMembershipConstant::KEY_TIME_END_DIAMOND_MEMBERSHIP};
    // 1 once today's diamonds were paid and 0 after the roll-over. Any other text, a damaged mark, counts as paid:
    // damage never pays twice.
    static inline Saved<std::string> claimDailyMark{DiamondMembershipConstant::KEY_DIAMOND_MEMBERSHIP_CLAIM_DAILY};
    // The UTC day of the last payment, in days since the year 1. A roll-over on that same day (a damaged last login
    // makes one) keeps the mark: cleared, it would pay that day's 200 a second time.
    static inline Saved<int64_t> claimDailyDay{DiamondMembershipConstant::KEY_DIAMOND_MEMBERSHIP_CLAIM_DAY};
    static inline Saved<OrderedMap<int, int>> m_shopBoughtSlots{
        DiamondMembershipConstant::KEY_SHOP_PREMIUM_SLOT_BOUGHT};
    static inline Saved<int> dailyRefreshed{DiamondMembershipConstant::KEY_SHOP_PREMIUM_DAILY_REFRESHED};
    static inline Saved<int> currentFragmentIndex{DiamondMembershipConstant::KEY_SHOP_PREMIUM_CURRENT_FRAGMENT_INDEX};
    static inline Saved<std::string> currentGearId{DiamondMembershipConstant::KEY_SHOP_PREMIUM_CURRENT_GEAR_ID};

    // The membership's set-up and its shop's are one: it stands first, where the membership lists it, not after the
    // shop's gear roll.
    static void Init(const ShopPremiumConfig& config);

    static DateTime endTimeDiamondMembership();
    static bool HasDiamondMembership();
    // Seconds to the end of the term, negative once it has ended.
    static double SecondsLeft();
    static bool Unlocked();
    static bool hasClaimDaily();
    static bool CanClaimDaily() { return HasDiamondMembership() && !hasClaimDaily(); }

    static void UpdateEndTimeDiamondMenbership(int days);
    static void UpdateClaimDaily();

    // The shop.
    static int GetShopBoughtSlots(int slot);
    static ResourceType GetFragmentType();
    static bool CanRefresh();
    static std::string GetCurrentGearId();
    // Whether the row has something to grant now: a featured gear that the catalogue knows, a toy to draw.
    static bool CanGetItem(const AShopPremiumItem& row);
    static void RenewDaily();
    static void UpdateDailyRefreshed();
    static void UpdateShopBoughtSlots(int slot);
    // Plays the sound of a purchase and grants the row; the diamonds are taken by the caller.
    static void OnGetItem(const AShopPremiumItem& row, Vec2 start);

private:
    static void NewPeriod();
    static void GetItem(const ShopPremiumItem& row, Vec2 start);
    static void GetSpecialItem(const ShopPremiumSpecialItem& row, Vec2 start);
    static void GetToys(int count, ItemRarity rarity);
};
