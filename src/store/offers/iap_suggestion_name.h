/*
 * Holds the keys as compile-time text, with no state or logic. A raised key reaches its offer
 * through an exact comparison with a std::string, so one differing character leaves that offer
 * closed. Two of these constants compared directly with == would compare pointers, not text.
 */
#pragma once

// The keys that features raise with GameController::SuggestIAP when the player lacks something. Each has exactly
// one offer that answers it.
struct IAPSuggestionName {
    static constexpr const char* PRODUCT_ASTROLOGY = "product-astrology";
    static constexpr const char* PRODUCT_CHARACTER_18 = "product-character-18";
    static constexpr const char* PRODUCT_DAILY_BOMB = "product-daily-bomb";
    static constexpr const char* PRODUCT_DAILY_CARD = "product-daily-card";
    static constexpr const char* PRODUCT_WEEKLY_DRILL = "product-weekly-drill";
    static constexpr const char* PRODUCT_WEEKLY_MINE_CUBE = "product-weekly-mine-cube";
    static constexpr const char* PRODUCT_MONTHLY_FORK = "product-monthly-fork";
    static constexpr const char* PRODUCT_WEEKLY_TRAIT = "product-weekly-trait";
    static constexpr const char* PRODUCT_PROMOTION_PACK = "product-promotion-pack";
    static constexpr const char* PRODUCT_RING_ESSENCE = "product-ring-essence";
    static constexpr const char* PRODUCT_MONTHLY_ACCESSORY = "product-monthly-accessory";
    static constexpr const char* PRODUCT_WEEKLY_ACCESSORY = "product-weekly-accessory";
    static constexpr const char* PRODUCT_PREMIUM_PASS = "product-premium-pass";
    // Begins with the whole of PRODUCT_PREMIUM_PASS. The premium pass offer tests for equality, so
    // this key does not open it; a prefix test would.
    static constexpr const char* PRODUCT_PREMIUM_PASS_EVENT_GUIDE = "product-premium-pass-event-guide";
    static constexpr const char* PRODUCT_VIP_SWEEP = "product-vip-sweep";
};
