/*
 * Filters two fixed pack tables by stage window and by what has been bought, keeping no state of
 * its own. For the start-up offer, StartUpGroup yields table indexes that PickStartUpPacks narrows
 * to the cards shown; for the lost-battle offer, LostBattleText yields the text that
 * LostBattleCandidates searches. Purchase counts are read afresh on each call.
 */
#include "store/offers/offer_rules.h"

#include <charconv>
#include <cmath>

#include "castle/looting/loot_model.h"
#include "store/iap_manager.h"

namespace OfferRules {

// Row order is a contract with the remote groups and the card list: index 5 means
// PRODUCT_REMOVE_AD_FOREVER, so moving a row changes what existing groups show.
const std::array<PackData, 9> START_UP_PACKS{{
    {IAPManager::PRODUCT_CHARACTER_LIMITED_1, "CONST_IAP_CHARACTER_18"},
    {IAPManager::PRODUCT_AUTO_BLESSING, "CONST_IAP_AUTO_BLESSING"},
    {IAPManager::PRODUCT_RELIC_MONTHLY_1, "CONST_IAP_MONTHLY_FORK"},
    {IAPManager::PRODUCT_DAILY_ADVENTURE, "CONST_IAP_DAILY_ADVENTURE"},
    {IAPManager::PRODUCT_KEY_MONTHLY_1, "CONS_IAP_MONTHLY_1"},
    {IAPManager::PRODUCT_REMOVE_AD_FOREVER, ""},
    {IAPManager::PRODUCT_LOOT_BONUS_1, "CONST_IAP_LOOT_BONUS_1"},
    {IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1, "CONST_IAP_MONTHLY_ASTROLOGY"},
    {IAPManager::PRODUCT_ACCESSORY_MONTHLY_1, "CONST_IAP_MONTHLY_ACCESSORY"},
}};

// Indexed separately from the start-up table: PRODUCT_KEY_MONTHLY_1 is 3 here but 4 there.
const std::array<PackData, 7> LOST_BATTLE_PACKS{{
    {IAPManager::PRODUCT_CHARACTER_LIMITED_1, "CONST_IAP_CHARACTER_18"},
    {IAPManager::PRODUCT_RING_LIMITED_1, "CONST_IAP_RING_PACK_1"},
    {IAPManager::PRODUCT_RING_LIMITED_2, "CONST_IAP_RING_PACK_2"},
    {IAPManager::PRODUCT_KEY_MONTHLY_1, "CONS_IAP_MONTHLY_1"},
    {IAPManager::PRODUCT_RELIC_MONTHLY_1, "CONST_IAP_MONTHLY_FORK"},
    {IAPManager::PRODUCT_ACCESSORY_MONTHLY_1, "CONST_IAP_MONTHLY_ACCESSORY"},
    {IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1, "CONST_IAP_MONTHLY_ASTROLOGY"},
}};

namespace {

// A monthly pack left out here would be refused by the start-up rule and judged by its once-only
// count in the lost-battle rule.
bool IsMonthlyOfferPack(const std::string& id) {
    return id == IAPManager::PRODUCT_RELIC_MONTHLY_1 || id == IAPManager::PRODUCT_KEY_MONTHLY_1 ||
           id == IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1 || id == IAPManager::PRODUCT_ACCESSORY_MONTHLY_1;
}

bool NeverGranted(const std::string& id) {
    return IAPManager::GetOnceProductBought(id) == 0;
}

}  // namespace

// The pointer refers into the given container and lasts only as long as its rows; null means no
// window holds the stage.
const IAPShowSuggestLogin* FirstStartUpWindow(const IAPShowSuggestLoginContainer& windows, int stage) {
    for (const IAPShowSuggestLogin& row : windows.data)
        if (Matches(row, stage)) return &row;
    return nullptr;
}

// Runs on past a match so that later rows overwrite earlier ones: with windows 1-10 and 5-20,
// stage 7 gets the second group. No match gives an empty group.
std::vector<int> StartUpGroup(const IAPShowSuggestLoginContainer& windows, int stage) {
    std::vector<int> group;
    for (const IAPShowSuggestLogin& row : windows.data)
        if (Matches(row, stage)) group = row.pack_group;
    return group;
}

std::string LostBattleText(const IAPShowSuggestLoseContainer& windows, int stage) {
    std::string text;
    for (const IAPShowSuggestLose& row : windows.data)
        if (Matches(row, stage)) text = row.pack_id;
    return text;
}

// Fractions are dropped: 100 stored, 159.9 now and an interval of 60 give 59, not yet due. A clock
// set back gives a negative difference, which no positive interval accepts.
bool StartUpDue(const std::string& lastShownSeconds, double nowSeconds, int64_t interval) {
    double last = 0;
    const char* begin = lastShownSeconds.data();
    const auto [end, error] = std::from_chars(begin, begin + lastShownSeconds.size(), last);
    // A stored text that is no number counts as never shown; a damaged "nan" or "inf" would hold the offer back for
    // good.
    if (error != std::errc() || !std::isfinite(last)) last = 0;
    // Compared as doubles: a damaged time as far off as 1e308 fits in no integer.
    return std::trunc(nowSeconds - last) >= static_cast<double>(interval);
}

// Packs without a rule here are refused, so a new table row needs its own line.
bool IsStartUpPackValid(const std::string& id, const MaximumOf& maximum) {
    if (id == IAPManager::PRODUCT_REMOVE_AD_FOREVER) return true;
    if (id == IAPManager::PRODUCT_DAILY_ADVENTURE) return IAPManager::GetDailyBoughtProduct(id) < maximum(id);
    if (IsMonthlyOfferPack(id)) return IAPManager::GetMonthlyBoughtProduct(id) < maximum(id);
    if (id == IAPManager::PRODUCT_LOOT_BONUS_1) return !LootModel::firstBonusPurchased();
    if (id == IAPManager::PRODUCT_CHARACTER_LIMITED_1 || id == IAPManager::PRODUCT_AUTO_BLESSING)
        return NeverGranted(id);
    return false;
}

// Unlike the start-up rule, every pack that is not monthly falls back to the never-granted test.
bool IsLostBattlePackEligible(const std::string& id, const MaximumOf& maximum) {
    if (IsMonthlyOfferPack(id)) return IAPManager::GetMonthlyBoughtProduct(id) < maximum(id);
    return NeverGranted(id);
}

std::vector<int> PickStartUpPacks(const std::vector<int>& group, const MaximumOf& maximum,
                                  const std::function<void(int index)>& bind) {
    std::vector<int> shown;
    for (const int index : group) {
        // Groups come from remote data and the array access below is unchecked, so unknown indexes
        // such as -1 or 9 are skipped without using up a card.
        if (index < 0 || index >= static_cast<int>(START_UP_PACKS.size())) continue;
        if (shown.size() >= MAX_START_UP_CARDS) break;
        if (!IsStartUpPackValid(START_UP_PACKS[index].productId, maximum)) continue;
        if (bind) bind(index);
        shown.push_back(index);
    }
    return shown;
}

std::vector<int> LostBattleCandidates(const std::string& packText, const MaximumOf& maximum) {
    std::vector<int> left;
    for (size_t i = 0; i < LOST_BATTLE_PACKS.size(); ++i) {
        // Searched for as a substring, so the text's separators do not matter; results follow
        // table order, not text order.
        const std::string id = LOST_BATTLE_PACKS[i].productId;
        if (IsLostBattlePackEligible(id, maximum) && packText.find(id) != std::string::npos)
            left.push_back(static_cast<int>(i));
    }
    return left;
}

}  // namespace OfferRules
