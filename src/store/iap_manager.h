#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/saved.h"
#include "core/singleton.h"
#include "engine/base/event.h"
#include "engine/base/named_enum.h"
#include "engine/base/ordered_map.h"

NAMED_ENUM(PeriodicType, None = 0, Daily, Weekly, Monthly, Once);

struct PackSeller;
struct Product;

// Sells packs and keeps the books of what was granted. RequestPurchase asks the store; when the player takes the
// pack, its contents are paid once, for the screen that asked, booked in the pack's period, and written to the device
// with that frame. purchaseResultEvent then tells every screen; none of them pays anything on it. The store holds the
// purchase until the save and every copy it would go back to hold the grant, and hands it over again at the next
// start if they never did; a token once granted is never paid again.
class IAPManager : public Singleton<IAPManager> {
public:
    // The id of every pack, by the place that sells it. Saves and the store know packs by these texts.
    // Gem page
    static constexpr const char* PRODUCT_ID_GEM_1 = "com.tinkerfall.gem.1";
    static constexpr const char* PRODUCT_ID_GEM_2 = "com.tinkerfall.gem.2";
    static constexpr const char* PRODUCT_ID_GEM_3 = "com.tinkerfall.gem.3";
    static constexpr const char* PRODUCT_ID_GEM_4 = "com.tinkerfall.gem.4";
    static constexpr const char* PRODUCT_ID_GEM_5 = "com.tinkerfall.gem.5";
    static constexpr const char* PRODUCT_ID_GEM_6 = "com.tinkerfall.gem.6";
    static constexpr const char* PRODUCT_CHARACTER_LIMITED_1 = "com.tinkerfall.character.limited.1";
    static constexpr const char* PRODUCT_RING_LIMITED_1 = "com.tinkerfall.ring.limited.1";
    static constexpr const char* PRODUCT_RING_LIMITED_2 = "com.tinkerfall.ring.limited.2";
    static constexpr const char* PRODUCT_ACCESSORY_LIMITED_1 = "com.tinkerfall.accessory.limited.1";
    static constexpr const char* PRODUCT_ASTROLOGY_LIMITED_1 = "com.tinkerfall.astrology.limited.1";
    static constexpr const char* PRODUCT_MAGIC_LIMITED_1 = "com.tinkerfall.magic.limited.1";
    static constexpr const char* PRODUCT_BEST_MAGIC_ITEM = "com.tinkerfall.best.magic.item";
    static constexpr const char* PRODUCT_ADVANCED_MAGIC_ITEM = "com.tinkerfall.advanced.magic.item";
    static constexpr const char* PRODUCT_ALCHEMY_BONUS_1 = "com.tinkerfall.alchemy.bonus.1";
    static constexpr const char* PRODUCT_ALCHEMY_BONUS_2 = "com.tinkerfall.alchemy.bonus.2";
    static constexpr const char* PRODUCT_MYTHIC_PACKAGE = "com.tinkerfall.mythic.package";
    static constexpr const char* PRODUCT_LEGENDARY_PACKAGE = "com.tinkerfall.legendary.package";
    static constexpr const char* PRODUCT_LEGENDARY_3_ITEM = "com.tinkerfall.legendary.3.item";
    static constexpr const char* PRODUCT_LEGENDARY_SKILL = "com.tinkerfall.legendary.skill";
    static constexpr const char* PRODUCT_MYTHIC_SKILL = "com.tinkerfall.mythic.skill";
    static constexpr const char* PRODUCT_FRAGMENT_1 = "com.tinkerfall.fragment.1";
    static constexpr const char* PRODUCT_FRAGMENT_2 = "com.tinkerfall.fragment.2";
    static constexpr const char* PRODUCT_BEST_RELIC = "com.tinkerfall.best.relic";
    static constexpr const char* PRODUCT_BEST_ASTROLOGY = "com.tinkerfall.best.astrology";
    static constexpr const char* PRODUCT_ADVANCED_RELIC = "com.tinkerfall.advanced.relic";
    static constexpr const char* PRODUCT_ADVANCED_ASTROLOGY = "com.tinkerfall.advanced.astrology";

    // Daily page
    static constexpr const char* PRODUCT_KEY_DAILY_1 = "com.tinkerfall.key.daily.1";
    static constexpr const char* PRODUCT_KEY_DAILY_2 = "com.tinkerfall.key.daily.2";
    static constexpr const char* PRODUCT_KEY_DAILY_3 = "com.tinkerfall.key.daily.3";
    static constexpr const char* PRODUCT_CARD_DAILY_1 = "com.tinkerfall.card.daily.1";
    static constexpr const char* PRODUCT_PROMOTION_DAILY_1 = "com.tinkerfall.promotion.daily.1";
    static constexpr const char* PRODUCT_DAILY_ADVENTURE = "com.tinkerfall.daily.adventure";
    static constexpr const char* PRODUCT_ASTROLOGY_DAILY_1 = "com.tinkerfall.astrology.daily.1";
    static constexpr const char* PRODUCT_ACCESSORY_DAILY_1 = "com.tinkerfall.accessory.daily.1";

    // Weekly page
    static constexpr const char* PRODUCT_KEY_WEEKLY_1 = "com.tinkerfall.key.weekly.1";
    static constexpr const char* PRODUCT_TRAIT_WEEKLY_1 = "com.tinkerfall.trait.weekly.1";
    static constexpr const char* PRODUCT_CARD_WEEKLY_1 = "com.tinkerfall.card.weekly.1";
    static constexpr const char* PRODUCT_PROMOTION_WEEKLY_1 = "com.tinkerfall.promotion.weekly.1";
    static constexpr const char* PRODUCT_ACCESSORY_WEEKLY_1 = "com.tinkerfall.accessory.weekly.1";
    static constexpr const char* PRODUCT_KEY_SECRET_WEEKLY_1 = "com.tinkerfall.key.secret.weekly.1";
    static constexpr const char* PRODUCT_ASTROLOGY_WEEKLY_1 = "com.tinkerfall.astrology.weekly.1";

    // Monthly page
    static constexpr const char* PRODUCT_RELIC_MONTHLY_1 = "com.tinkerfall.relic.monthly.1";
    static constexpr const char* PRODUCT_PROMOTION_LIMITED_1 = "com.tinkerfall.promotion.limited.1";
    static constexpr const char* PRODUCT_KEY_MONTHLY_1 = "com.tinkerfall.key.monthly.1";
    static constexpr const char* PRODUCT_ACCESSORY_MONTHLY_1 = "com.tinkerfall.accessory.monthly.1";
    static constexpr const char* PRODUCT_ASTROLOGY_MONTHLY_1 = "com.tinkerfall.astrology.monthly.1";
    static constexpr const char* PRODUCT_MAGIC_ITEM_MONTHLY = "com.tinkerfall.magic.item.monthly";

    // Premium page
    static constexpr const char* PRODUCT_ID_DIAMOND_1 = "com.tinkerfall.diamond.1";
    static constexpr const char* PRODUCT_ID_DIAMOND_2 = "com.tinkerfall.diamond.2";
    static constexpr const char* PRODUCT_ID_DIAMOND_3 = "com.tinkerfall.diamond.3";
    static constexpr const char* PRODUCT_ID_DIAMOND_4 = "com.tinkerfall.diamond.4";
    static constexpr const char* PRODUCT_ID_DIAMOND_5 = "com.tinkerfall.diamond.5";
    static constexpr const char* PRODUCT_ID_DIAMOND_6 = "com.tinkerfall.diamond.6";
    static constexpr const char* PRODUCT_MAGIC_POWER = "com.tinkerfall.magic.power";

    // Special page
    static constexpr const char* PRODUCT_REMOVE_AD_FOREVER = "com.tinkerfall.special.forever";
    static constexpr const char* PRODUCT_REMOVE_AD_3 = "com.tinkerfall.special.3";
    static constexpr const char* PRODUCT_REMOVE_AD_10 = "com.tinkerfall.special.10";
    static constexpr const char* PRODUCT_REMOVE_AD_14 = "com.tinkerfall.special.14";
    static constexpr const char* PRODUCT_REMOVE_AD_30 = "com.tinkerfall.special.30";
    static constexpr const char* PRODUCT_VIP_SWEEP = "com.tinkerfall.vip.sweep";
    static constexpr const char* PRODUCT_AUTO_BLESSING = "com.tinkerfall.auto.blessing";
    static constexpr const char* PRODUCT_CHARACTER_LIMITED_2 = "com.tinkerfall.character.limited.2";

    // Sold by their own features
    static constexpr const char* PRODUCT_PREMIUM_PASS = "com.tinkerfall.premium.pass";
    static constexpr const char* PRODUCT_PREMIUM_PASS_PLUS = "com.tinkerfall.premium.pass.plus";
    static constexpr const char* PRODUCT_PREMIUM_PASS_EVENT_GUIDE = "com.tinkerfall.premium.pass.event.guide";
    static constexpr const char* PRODUCT_DIAMOND_MEMBERSHIP = "com.tinkerfall.diamond.membership";
    static constexpr const char* PRODUCT_LOOT_BONUS_1 = "com.tinkerfall.loot.bonus.1";
    static constexpr const char* PRODUCT_LOOT_BONUS_2 = "com.tinkerfall.loot.bonus.2";

    static constexpr std::array ALL = {
        PRODUCT_ID_GEM_1,
        PRODUCT_ID_GEM_2,
        PRODUCT_ID_GEM_3,
        PRODUCT_ID_GEM_4,
        PRODUCT_ID_GEM_5,
        PRODUCT_ID_GEM_6,
        PRODUCT_CHARACTER_LIMITED_1,
        PRODUCT_RING_LIMITED_1,
        PRODUCT_RING_LIMITED_2,
        PRODUCT_ACCESSORY_LIMITED_1,
        PRODUCT_ASTROLOGY_LIMITED_1,
        PRODUCT_MAGIC_LIMITED_1,
        PRODUCT_BEST_MAGIC_ITEM,
        PRODUCT_ADVANCED_MAGIC_ITEM,
        PRODUCT_ALCHEMY_BONUS_1,
        PRODUCT_ALCHEMY_BONUS_2,
        PRODUCT_MYTHIC_PACKAGE,
        PRODUCT_LEGENDARY_PACKAGE,
        PRODUCT_LEGENDARY_3_ITEM,
        PRODUCT_LEGENDARY_SKILL,
        PRODUCT_MYTHIC_SKILL,
        PRODUCT_FRAGMENT_1,
        PRODUCT_FRAGMENT_2,
        PRODUCT_BEST_RELIC,
        PRODUCT_BEST_ASTROLOGY,
        PRODUCT_ADVANCED_RELIC,
        PRODUCT_ADVANCED_ASTROLOGY,
        PRODUCT_KEY_DAILY_1,
        PRODUCT_KEY_DAILY_2,
        PRODUCT_KEY_DAILY_3,
        PRODUCT_CARD_DAILY_1,
        PRODUCT_PROMOTION_DAILY_1,
        PRODUCT_DAILY_ADVENTURE,
        PRODUCT_ASTROLOGY_DAILY_1,
        PRODUCT_ACCESSORY_DAILY_1,
        PRODUCT_KEY_WEEKLY_1,
        PRODUCT_TRAIT_WEEKLY_1,
        PRODUCT_CARD_WEEKLY_1,
        PRODUCT_PROMOTION_WEEKLY_1,
        PRODUCT_ACCESSORY_WEEKLY_1,
        PRODUCT_KEY_SECRET_WEEKLY_1,
        PRODUCT_ASTROLOGY_WEEKLY_1,
        PRODUCT_RELIC_MONTHLY_1,
        PRODUCT_PROMOTION_LIMITED_1,
        PRODUCT_KEY_MONTHLY_1,
        PRODUCT_ACCESSORY_MONTHLY_1,
        PRODUCT_ASTROLOGY_MONTHLY_1,
        PRODUCT_MAGIC_ITEM_MONTHLY,
        PRODUCT_ID_DIAMOND_1,
        PRODUCT_ID_DIAMOND_2,
        PRODUCT_ID_DIAMOND_3,
        PRODUCT_ID_DIAMOND_4,
        PRODUCT_ID_DIAMOND_5,
        PRODUCT_ID_DIAMOND_6,
        PRODUCT_MAGIC_POWER,
        PRODUCT_REMOVE_AD_FOREVER,
        PRODUCT_REMOVE_AD_3,
        PRODUCT_REMOVE_AD_10,
        PRODUCT_REMOVE_AD_14,
        PRODUCT_REMOVE_AD_30,
        PRODUCT_VIP_SWEEP,
        PRODUCT_AUTO_BLESSING,
        PRODUCT_CHARACTER_LIMITED_2,
        PRODUCT_PREMIUM_PASS,
        PRODUCT_PREMIUM_PASS_PLUS,
        PRODUCT_PREMIUM_PASS_EVENT_GUIDE,
        PRODUCT_DIAMOND_MEMBERSHIP,
        PRODUCT_LOOT_BONUS_1,
        PRODUCT_LOOT_BONUS_2,
    };

    using PackCounts = OrderedMap<std::string, int>;

    static constexpr const char* KEY_DAILY_PRODUCT_BOUGHT = "daily-product-bought";
    static constexpr const char* KEY_WEEKLY_PRODUCT_BOUGHT = "weekly-product-bought";
    static constexpr const char* KEY_MONTHLY_PRODUCT_BOUGHT = "monthly-product-bought";
    static constexpr const char* KEY_ONCE_PRODUCT_BOUGHT = "once-product-bought";
    static constexpr const char* KEY_PRODUCT_BOUGHT = "product-bought";
    static constexpr const char* KEY_FIRST_PURCHASE = "first-purchase";
    static constexpr const char* KEY_GRANTED_PURCHASES = "granted-purchases";

    // The books in memory, public like every model's state and so without an `m_` (`m_dailyPackBought`,
    // `m_weeklyPackBought`, `m_monthlyPackBought`, `m_onceProductBought`, `m_productBought`): each is read from
    // the save on first use and written back whole on every change.
    static inline Saved<PackCounts> dailyPackBought{KEY_DAILY_PRODUCT_BOUGHT};
    static inline Saved<PackCounts> weeklyPackBought{KEY_WEEKLY_PRODUCT_BOUGHT};
    static inline Saved<PackCounts> monthlyPackBought{KEY_MONTHLY_PRODUCT_BOUGHT};
    static inline Saved<std::vector<std::string>, SkipEmptyItems> onceProductBought{KEY_ONCE_PRODUCT_BOUGHT};
    static inline Saved<std::vector<std::string>, SkipEmptyItems> productBought{KEY_PRODUCT_BOUGHT};
    static inline Saved<bool> firstPurchase{KEY_FIRST_PURCHASE};
    // The store's tokens of the purchases granted, kept after the store has let them go, so that none is paid twice.
    static inline Saved<std::vector<std::string>> grantedPurchases{KEY_GRANTED_PURCHASES};

    // Packs with a display of their own, behind which the first-purchase panel waits.
    static inline std::vector<std::string> characterPacks;
    static inline std::vector<std::string> customPacks;
    static inline bool tempFirstPurchase = false;

    static inline Event<std::string, bool> purchaseResultEvent;  // productId, success
    static inline Event<PeriodicType> updatePeriodicPackBoughtEvent;
    static inline Event<std::string> updateProductBoughtEvent;

    // On the manager's single instance; every other operation is static.
    void Init();
    static void LoadData();

    // Asks the store for the pack. Ignored for a pack the table lacks, and while another request is open.
    static void RequestPurchase(const std::string& productId);
    static void RequestPurchase(const std::string& productId, PackSeller seller);
    static bool isPurchasePending();

    // Everything that follows the news that a pack was granted: its contents, its booking, the events and the
    // first-purchase panel, and the write to the device.
    static void GrantPack(const std::string& packID);
    static void GrantPack(const std::string& packID, const PackSeller& seller);
    // A purchase of the store: granted, and let go by the store once the device and its copies hold the grant.
    static void GrantPack(const std::string& packID, const PackSeller& seller, const std::string& token);
    // The purchases that the store still holds paid: those that the save has never granted are granted now, the others
    // let go. Once the player's data is loaded.
    static void HandOverUnfinished();
    // Books one purchase of the pack in its period.
    static void BookPurchase(const Product& product);
    static void FirstPurchase(const std::string& packID);

    static void UpdateProductBought(const std::string& packID);
    static void UpdateDailyPackBought(const std::string& packID, int value);
    static void UpdateWeeklyPackBought(const std::string& packID, int value);
    static void UpdateMonthlyPackBought(const std::string& packID, int value);
    static void UpdateOnceProductBought(const std::string& packID);

    static int GetDailyBoughtProduct(const std::string& packID);
    static int GetWeeklyBoughtProduct(const std::string& packID);
    static int GetMonthlyBoughtProduct(const std::string& packID);
    static int GetOnceProductBought(const std::string& packID);

    static void RenewDailyProduct();
    static void RenewWeeklyProduct();
    static void RenewMonthlyProduct();
};
