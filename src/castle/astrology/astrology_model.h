/*
 * Declares the saved astrology state and the operations on it, all static, so the whole game
 * shares one copy. The Saved members persist under their keys, while the plain ones are filled by
 * Init and LoadData. Changes that other screens must hear about should go through
 * AstrologyController, which calls the matching method here and then raises the event. Reading is
 * open to all callers once Init has run.
 */
#pragma once

#include <string>
#include <tuple>

#include "castle/astrology/astrology_config.h"
#include "core/saved.h"

// The strings are the keys the Saved members are built with. Changing one would leave the values
// already stored under the old key unread, so they stay as they are even where a constant's name
// and its text differ.
struct AstrologyConstant {
    static constexpr const char* ASTROLOGY_DISCOVERED_STARS = "astrology-discovered-stars";
    static constexpr const char* ASTROLOGY_STAR_EQUIPMENT = "astrology-star-equipment";
    static constexpr const char* ASTROLOGY_BONUS_STATS = "astrology-bonus-stats";
    static constexpr const char* ASTROLOGY_COMPANION_TAG = "astrology-companion-tag";
    static constexpr const char* ASTROLOGY_EXP = "astrology-exp";
    static constexpr const char* ASTROLOGY_LEVEL = "astrology-level";
    static constexpr const char* ASTROLOGY_OBSERVE_TIME = "astrology-observer-time";
    static constexpr const char* ASTROLOGY_FREE_CRYSTAL_PER_DAY = "astrology-observer-free-crystal-per-day";
    static constexpr const char* ASTROLOGY_OBSERVER_WITH_AD_COUNT = "astrology-observer-with-ad-count";
    static constexpr const char* ASTROLOGY_BONUS_DAILY_CRYSTAL = "astrology-bonus-daily-crystal";
    static constexpr int FREE_OBSERVATIONS = 4;
    static constexpr int FREE_OBSERVATIONS_WITH_PACK = 6;
    static constexpr int MAX_TAG_STAR_LEVEL = 100;
};

// Level 0 is the start. At the top level, need is the cost of that last level and exp may exceed
// it.
struct AstrologyProgress {
    int level = 0;
    int exp = 0;   // Into that level.
    int need = 0;  // For the next one.

    bool operator==(const AstrologyProgress&) const = default;
};

// The discovered stars, what sits on them, and the astrology level.
class AstrologyModel {
public:
    // The id that asks GetAstrologyStats for the sum over everything placed.
    static constexpr const char* EVERYTHING = "astrology-every-equippment";

    // Borrowed, not owned: the configuration passed to Init must outlive its use here.
    static inline const AstrologyConfig* config = nullptr;
    // Each table is its own cache (`m_starLevels`, `m_starEquipment`, `m_astrologyBonusStats`,
    // `m_astrologyCompanionTag`): read on first use and written back whole after every change.
    static inline Saved<OrderedMap<std::string, int>> starLevels{AstrologyConstant::ASTROLOGY_DISCOVERED_STARS};
    // Star id to item id. A blank value means an empty star, the same as no entry.
    static inline Saved<OrderedMap<std::string, std::string>> starEquipment{
        AstrologyConstant::ASTROLOGY_STAR_EQUIPMENT};
    // Each record's stat is held as its PlayerStats and saved as its number.
    static inline Saved<OrderedMap<std::string, std::tuple<PlayerStats, float>>> astrologyBonusStats{
        AstrologyConstant::ASTROLOGY_BONUS_STATS};
    // Companion id to tag, blank once the tag has been taken back.
    static inline Saved<OrderedMap<std::string, std::string>> astrologyCompanionTag{
        AstrologyConstant::ASTROLOGY_COMPANION_TAG};

    // The total before the latest gain, while astrologyExp already includes it.
    static inline int lastExp = 0;
    static inline int lastLevel = 0;
    static inline bool astrologyPackBought = false;
    static inline int dailyObserverFree = AstrologyConstant::FREE_OBSERVATIONS;

    // The total ever gained, not the part within a level; CalculateLevelProgress splits it.
    static inline Saved<int> astrologyExp{AstrologyConstant::ASTROLOGY_EXP};
    static inline Saved<int> astrologyLevel{AstrologyConstant::ASTROLOGY_LEVEL};
    // While this is 0, the controller gives the default option and the first star of the map, so
    // it must be raised only after the batch is resolved.
    static inline Saved<int> observeTime{AstrologyConstant::ASTROLOGY_OBSERVE_TIME};
    static inline Saved<int> remainObserverFreePerDay{AstrologyConstant::ASTROLOGY_FREE_CRYSTAL_PER_DAY};
    // Counts observations, not videos: a batch paid for by one video adds its full size.
    static inline Saved<int> observerWithAdCount{AstrologyConstant::ASTROLOGY_OBSERVER_WITH_AD_COUNT};
    static inline Saved<int> bonusDailyCrystal{AstrologyConstant::ASTROLOGY_BONUS_DAILY_CRYSTAL};

    static void Init(const AstrologyConfig& astrologyConfig);
    static void LoadData();
    static bool unlocked();

    static bool IsStarDiscovered(const std::string& starID);
    static int GetStarLevel(const std::string& starID);
    static bool IsStarHasItem(const std::string& starID);
    static bool IsStarHasItem(const std::string& starID, const std::string& itemID);
    static std::string GetItemOnStar(const std::string& starID);
    static bool IsItemEquippedOnStar(const std::string& itemID);
    // The star that holds the item, or nothing.
    static std::string StarHasItem(const std::string& itemID);
    static bool StarAvailableToEquip(const std::string& starID);
    static bool HasStarAvailableToEquip(const Constellation& constellation);

    static bool DiscoverStar(const std::string& starID);
    // Returns whether anything changed, and the controller raises its event only then. An item
    // already on the star, an empty id and an unknown star all give false.
    static bool EquipItemOnStar(const std::string& starID, const std::string& itemID);
    static bool UnequipItemOnStar(const std::string& starID, const std::string& itemID);
    static void UpdateAstrologyCompanionTag(const std::string& equippedID, const std::string& tag, bool toEquip);

    static AstrologyProgress CalculateLevelProgress(int exp);
    // Adds experience only. The level and its bonuses move in UpdateAstrologyLevel, which has to
    // be called separately.
    static void UpdateAstrologyExp(int value);
    static void UpdateAstrologyLevel(int targetLevel);

    static void UpdateObserveTime(int value);
    static void UpdateFreeObserver(int value);
    static void UpdateOberverWithAdCount(int value);
    static void UpdateBonusDailyCrystal(int value);
    static void RenewDailyObserver();

    // The stat comes as its PlayerStats, whose number the saved bonuses keep, as the core takes it.
    static float GetAstrologyStats(const std::string& equippedID, PlayerStats playerStats);
    static std::string GetAstrologyCompanionTag(const std::string& equippedID);
    // Gives 0 unless the star raises the companion owned effect and holds an item, even when an
    // additive level is passed.
    static float GetCompanionOwnedBonus(const std::string& starID, int additiveLevel);
    static float GetSkillOwnedBonus(const std::string& starID, int additiveLevel);
    static float GetAllCompanionBonusOwnedEffect();
    static float GetAllSkillBonusOwnedEffect();
};
