#include "rewards/welcome_back/welcome_back_model.h"

#include <algorithm>
#include <cmath>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "services/remote_config.h"

namespace {

const OnRestart reset{[] { WelcomeBackModel::config = nullptr; }};

// Seconds left of a wait of `length` that began at `start`.
double Left(double start, double length, double now) {
    const double left = length - (now - start);
    // A wait that is over leaves 0: the countdowns would otherwise show a negative time, or an unreadable one.
    if (!(left > 0)) return 0;
    return left;
}

// A start that is unset, unreadable or after now begins now, so that no wait can outlast its length. Now is the
// latest moment the game has taken (`Clock::Latest`), so a start after it is a damaged value: a clock set back
// leaves the start where it was, and the wait counts on from there once the clock is right.
bool StartsNow(double start, double now) {
    return !WelcomeBackModel::IsSet(start) || !(start <= now);
}

// Every owned weapon of the rarities, each once, the rarities from the last listed to the first.
std::vector<std::string> OwnedWeapons(const std::vector<ItemRarity>& rarities) {
    std::vector<std::string> pool;
    const GearConfig* gear = ConfigLoader::instance().gearConfig;
    // Without a weapon catalogue there is none to read, and reading it would crash: no weapon is owned, and the
    // reward pays coins only.
    if (!gear) return pool;
    for (auto rarity = rarities.rbegin(); rarity != rarities.rend(); ++rarity) {
        for (const auto* weapon : gear->GetWeaponsByRarity(*rarity)) {
            if (!MainModel::IsEquippableItemCollected(weapon->itemID)) continue;
            if (std::ranges::find(pool, weapon->itemID) == pool.end()) pool.push_back(weapon->itemID);
        }
    }
    return pool;
}

// Draws `count` different entries: the first `count` of a partly shuffled pool.
void DrawDifferent(std::vector<std::string>& pool, size_t count, RandomGenerator& random) {
    count = std::min(count, pool.size());
    for (size_t i = 0; i < count; ++i)
        std::swap(pool[i], pool[random.Range(static_cast<int>(i), static_cast<int>(pool.size()))]);
    pool.resize(count);
}

}  // namespace

double WelcomeBackModel::RewardStart(double now) {
    const double stored = welcomeBackStartTime();
    return IsSet(stored) ? stored : now;
}

int WelcomeBackModel::RewardTime(double start, double now) {
    const double elapsed = now - start;
    if (!(elapsed > 0)) return 0;
    return static_cast<int>(std::min(elapsed, static_cast<double>(WelcomeBackConstant::MAX_REWARD_TIME)));
}

void WelcomeBackModel::StartAgainAt(double collectTime) {
    // A collect with the clock set back pays nothing, and must not make the time before it payable again.
    const double stored = welcomeBackStartTime();
    const bool later = IsSet(stored) && std::isfinite(stored) && stored > collectTime;
    welcomeBackStartTime.Set(later ? stored : collectTime);
}

void WelcomeBackModel::WaitFromCollect(double collectTime) {
    // The button waits from the collect, so that a game that ends with the popup still up does not open it again. A
    // remote wait below nothing waits no time either way; it is stored as 0 so that the save never holds a length
    // below nothing.
    SetDisplayStartTime(collectTime);
    SetDisplayCountdownTime(std::max(0, RemoteConfig::welcomebackDuration));
}

double WelcomeBackModel::DisplaySecondsLeft(double now, double length) {
    double start = welcomeBackDisplayStartTime();
    double stored = welcomeBackDisplayCountdownTime();
    if (StartsNow(start, now)) SetDisplayStartTime(start = now);
    if (!IsSet(stored)) SetDisplayCountdownTime(stored = length);
    return Left(start, stored, now);
}

double WelcomeBackModel::BonusSecondsLeft(double now) {
    double start = welcomeBackBonusCooldownStartTime();
    const double stored = welcomeBackBonusCooldownTime();
    if (StartsNow(start, now)) welcomeBackBonusCooldownStartTime.Set(start = now);
    if (!IsSet(stored)) {
        welcomeBackBonusCooldownTime.Set(0);
        return 0;
    }
    // Only an hour is ever stored: a longer rest is a damaged value, and would keep the bonus away for good.
    return Left(start, std::min(stored, static_cast<double>(WelcomeBackConstant::BONUS_DURATION)), now);
}

double WelcomeBackModel::CoinPerMinute() {
    return RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage());
}

double WelcomeBackModel::Coins(int rewardTime) {
    const int minutes = rewardTime / 60;
    return CoinPerMinute() * minutes * (MainModel::totalStats[PlayerStats::AbsenceReward] / 100 + 1);
}

std::vector<WelcomeBackWeapon> WelcomeBackModel::DrawWeapons(const WelcomebackData& band, RandomGenerator& random,
                                                             const WeaponDrawn& drawn) {
    std::vector<std::string> pool = OwnedWeapons(band.itemRarities);
    if (band.numberOfWeaponSlot <= 0) return {};
    DrawDifferent(pool, static_cast<size_t>(band.numberOfWeaponSlot), random);
    const float raise = static_cast<float>(MainModel::totalStats[PlayerStats::AbsenceReward]) / 100.0f;
    std::vector<WelcomeBackWeapon> weapons;
    for (const std::string& id : pool) {
        const int amount = random.Range(band.minItemAmount, band.maxItemAmount);
        const float bonus = std::ceil(static_cast<float>(amount) * raise);
        // A damaged stat below nothing takes no copies away, and one past any count pays a million at most.
        const int extra = std::isfinite(bonus) ? static_cast<int>(std::clamp(bonus, 0.0f, 1e6f)) : 0;
        weapons.push_back({.itemID = id, .shown = amount, .paid = amount + extra});
        if (drawn) drawn(weapons.back());
    }
    return weapons;
}

std::vector<WelcomeBackWeapon> WelcomeBackModel::DrawBonusWeapons(RandomGenerator& random, const WeaponDrawn& drawn) {
    std::vector<ItemRarity> rarities;
    for (const WelcomebackBonusItemConfig& entry : config->bonusConfig.itemConfigs)
        rarities.push_back(entry.itemRarity);
    std::vector<std::string> pool = OwnedWeapons(rarities);
    DrawDifferent(pool, WelcomeBackConstant::BONUS_SLOTS, random);
    const GearConfig* gear = ConfigLoader::instance().gearConfig;
    std::vector<WelcomeBackWeapon> weapons;
    for (const std::string& id : pool) {
        const ItemRarity rarity = gear->GetWeapon(id)->rarity;
        const int copies =
            random.Range(config->GetMinBonusAmountByRarity(rarity), config->GetMaxBonusAmountByRarity(rarity));
        weapons.push_back({.itemID = id, .shown = copies, .paid = copies});
        if (drawn) drawn(weapons.back());
    }
    return weapons;
}
