#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "core/singleton.h"
#include "engine/base/event.h"
#include "engine/base/named_enum.h"
#include "engine/base/ordered_map.h"
#include "store/product_ids.h"

NAMED_ENUM(PeriodicType, None = 0, Daily, Weekly, Monthly, Once);

struct PackSeller;
struct Product;

// Sells packs and keeps the books of what was granted. RequestPurchase asks the store; when the player takes the
// pack, its contents are paid once, for the screen that asked, booked in the pack's period, and written to the device
// with that frame. purchaseResultEvent then tells every screen; none of them pays anything on it. The store holds the
// purchase until the save and every copy it would go back to hold the grant, and hands it over again at the next
// start if they never did; a token once granted is never paid again.
class IAPManager : public ProductIds, public Singleton<IAPManager> {
public:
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
