/*
 * Holds the player's astrology progress and turns it into bonuses. Drawing a star raises its saved
 * level; placing an item on it writes a record under the item's id, books an ATK change for
 * owned-effect stars, or gives a companion a tag. Bonuses are booked with GameController as
 * changes, not totals, so each step must add or return exactly the difference it causes. Some
 * steps go back through AstrologyController so that its events are raised as well. Init must run
 * first, since the star look-ups and value tables are reached through config.
 */
#include "castle/astrology/astrology_model.h"

#include <algorithm>

#include "castle/astrology/astrology_controller.h"
#include "core/game_controller.h"
#include "engine/base/restart.h"
#include "store/iap_manager.h"

namespace {

// Only the plain statics are put back here, not the Saved tables. With config null again, Init has
// to run before any star is looked up.
const OnRestart reset{[] {
    AstrologyModel::config = nullptr;
    AstrologyModel::lastExp = 0;
    AstrologyModel::lastLevel = 0;
    AstrologyModel::astrologyPackBought = false;
    AstrologyModel::dailyObserverFree = AstrologyConstant::FREE_OBSERVATIONS;
}};

// Needs config to be set and to have a table for the star's stat kind, basic or advanced, because
// the result is dereferenced at once.
const AstrologyStatsConfig& TableOf(const Star& star) {
    return *AstrologyModel::config->GetStatsConfig(star.astrologyStatsType, star.useBasicStats);
}

// The additive level asks for a value without changing the save: a star at level 3 with an
// additive level of 1 reads its table at level 4.
float ValueOf(const Star& star, int additiveLevel = 0) {
    return TableOf(star).GetStatsValue(AstrologyModel::GetStarLevel(star.starID) + additiveLevel);
}

bool IsTagStar(const Star& star) {
    return star.astrologyStatsType == AstrologyStatsType::AddTagToCompanion;
}

// The stat source that an owned-effect star raises ATK in; none for the other kinds.
std::optional<StatsSource> OwnedEffectSource(const Star& star) {
    if (star.astrologyStatsType == AstrologyStatsType::EquippedSkillOwnedEffect) return StatsSource::Skill;
    if (star.astrologyStatsType == AstrologyStatsType::EquippedCompanionOwnedEffect) return StatsSource::Companion;
    return std::nullopt;
}

// Takes a difference, negative to give a bonus back. For stars that are not owned-effect stars it
// does nothing, so callers need not check the kind first.
void BookOwnedEffect(const Star& star, float change) {
    if (const auto source = OwnedEffectSource(star))
        GameController::UpdateBonusStats(*source, PlayerStats::ATK, change);
}

// An empty source never equals the one asked for, so other kinds of star give 0, as do an unknown
// star and one that holds no item.
float OwnedBonus(const Star* star, StatsSource source, int additiveLevel) {
    const bool counts = star && OwnedEffectSource(*star) == source && AstrologyModel::IsStarHasItem(star->starID);
    return counts ? ValueOf(*star, additiveLevel) : 0;
}

// Walks the configured stars, not the saved table, so an item saved on a star that the map lacks
// adds nothing.
float TotalOwnedBonus(StatsSource source) {
    float total = 0;
    for (const Star* star : AstrologyModel::config->allStars()) total += OwnedBonus(star, source, 0);
    return total;
}

// Replaces the item's whole record instead of adding to it, so the value passed must be the full
// bonus at the current level.
void Record(const Star& star, const std::string& itemID, float value) {
    AstrologyModel::astrologyBonusStats.Edit([&](auto& all) { all[itemID] = {TableOf(star).impactStats, value}; });
}

void Place(const std::string& starID, const std::string& itemID) {
    AstrologyModel::starEquipment.Edit([&](auto& placed) { placed[starID] = itemID; });
}

}  // namespace

void AstrologyModel::Init(const AstrologyConfig& astrologyConfig) {
    config = &astrologyConfig;
    LoadData();
}

// Starts lastExp and lastLevel level with the save. The daily allowance is only chosen here, 6
// with the pack and 4 without; RenewDailyObserver hands it out.
void AstrologyModel::LoadData() {
    astrologyPackBought = IAPManager::GetOnceProductBought(IAPManager::PRODUCT_ASTROLOGY_LIMITED_1) > 0;
    dailyObserverFree =
        astrologyPackBought ? AstrologyConstant::FREE_OBSERVATIONS_WITH_PACK : AstrologyConstant::FREE_OBSERVATIONS;
    lastExp = astrologyExp();
    lastLevel = astrologyLevel();
}

bool AstrologyModel::unlocked() {
    return config->unlock.IsMet();
}

bool AstrologyModel::IsStarDiscovered(const std::string& starID) {
    return starLevels().contains(starID);
}

int AstrologyModel::GetStarLevel(const std::string& starID) {
    const Star* star = config->GetStar(starID);
    // A damaged or outgrown level is held to the top of the star's table: read as saved, the star would show a level
    // past its top, and its next draw would seem to lower it.
    return star ? std::min(starLevels().Get(starID), star->GetMaxLevel()) : starLevels().Get(starID);
}

bool AstrologyModel::IsStarHasItem(const std::string& starID) {
    return !GetItemOnStar(starID).empty();
}

bool AstrologyModel::IsStarHasItem(const std::string& starID, const std::string& itemID) {
    const std::string* placed = starEquipment().Find(starID);
    return placed && *placed == itemID;
}

std::string AstrologyModel::GetItemOnStar(const std::string& starID) {
    return starEquipment().Get(starID);
}

bool AstrologyModel::IsItemEquippedOnStar(const std::string& itemID) {
    return !StarHasItem(itemID).empty();
}

std::string AstrologyModel::StarHasItem(const std::string& itemID) {
    // The empty id is no item: asked for, every empty star would answer that it holds it. A star the sky no longer
    // has holds nothing: counted, its item could never be placed again, with no star left to take it off from.
    for (const auto& [starID, placed] : starEquipment()) {
        if (!itemID.empty() && placed == itemID && config->GetStar(starID)) return starID;
    }
    return {};
}

// A discovered, empty star is available as soon as one entry it accepts is ready. The saved state
// is checked first, which spares the catalogue search for stars that cannot qualify.
bool AstrologyModel::StarAvailableToEquip(const std::string& starID) {
    const Star* star = config->GetStar(starID);
    if (!star || IsStarHasItem(starID) || !IsStarDiscovered(starID)) return false;
    return std::ranges::any_of(star->eligibles(), [&](const StarEligible& entry) { return star->IsReady(entry); });
}

bool AstrologyModel::HasStarAvailableToEquip(const Constellation& constellation) {
    return std::ranges::any_of(constellation.stars, StarAvailableToEquip, &Star::starID);
}

bool AstrologyModel::DiscoverStar(const std::string& starID) {
    const Star* star = config->GetStar(starID);
    if (!star) return false;
    // Read before the level is written, since the increase below is measured from it.
    const float before = ValueOf(*star);
    // A star at its top level stays there: with a maximum of 5, a draw at level 5 gives 6, which
    // is clamped back to 5, and no increase is booked.
    const int level = std::clamp(GetStarLevel(starID) + 1, 1, star->GetMaxLevel());
    starLevels.Edit([&](auto& levels) { levels[starID] = level; });

    // The booked owned effect follows the level; both values count as 0 while the star holds no item.
    const bool holdsItem = IsStarHasItem(starID);
    if (OwnedEffectSource(*star)) {
        // Books only the step between levels: if the table goes from 10 to 15, 5 is added to the
        // 10 booked when the item was placed.
        const float increase = holdsItem ? ValueOf(*star) - before : 0;
        if (increase > 0) BookOwnedEffect(*star, increase);
    }
    if (!holdsItem || OwnedEffectSource(*star)) return true;

    Record(*star, GetItemOnStar(starID), ValueOf(*star));
    return true;
}

bool AstrologyModel::EquipItemOnStar(const std::string& starID, const std::string& itemID) {
    if (!starEquipment().contains(starID)) Place(starID, "");
    // The empty id is no item: placed, the star would read as empty with its bonus booked under no item, and no
    // taking off could ever return that bonus.
    if (itemID.empty() || IsStarHasItem(starID, itemID)) return false;
    const Star* star = config->GetStar(starID);
    if (!star) return false;
    // Taken off through the controller so that listeners hear of the old item leaving. This must
    // come before the new item is placed, because taking off is refused for an item the star no
    // longer holds.
    if (IsStarHasItem(starID)) AstrologyController::UnequipItemOnStar(starID, GetItemOnStar(starID));

    Place(starID, itemID);
    if (IsTagStar(*star)) {
        AstrologyController::UpdateAstrologyCompanionTag(itemID, star->bonusCompanionTag, true);
    } else {
        // An item with no record gets one here, at the end of the table, where a first (0, 0) would have put it.
        Record(*star, itemID, ValueOf(*star));
        // Draws made while the item sits here add their own increases, so the value at the level
        // of removal equals all that was booked.
        BookOwnedEffect(*star, ValueOf(*star));
    }
    return true;
}

bool AstrologyModel::UnequipItemOnStar(const std::string& starID, const std::string& itemID) {
    if (!starEquipment().contains(starID)) Place(starID, "");
    // The first test matters for an empty id, which would otherwise match the blank entry of an
    // empty star.
    if (!IsStarHasItem(starID) || !IsStarHasItem(starID, itemID)) return false;
    const Star* star = config->GetStar(starID);
    if (!star) return false;

    if (IsTagStar(*star)) {
        AstrologyController::UpdateAstrologyCompanionTag(itemID, star->bonusCompanionTag, false);
    } else {
        BookOwnedEffect(*star, -ValueOf(*star));
        // The record is set to 0 and kept, so it adds nothing to the sums.
        Record(*star, itemID, 0);
    }
    Place(starID, "");
    return true;
}

// A companion has one tag at a time, and a new one replaces the old. Taking a tag blanks the entry
// whatever tag is passed, and does nothing for a companion without an entry.
void AstrologyModel::UpdateAstrologyCompanionTag(const std::string& equippedID, const std::string& tag, bool toEquip) {
    if (!toEquip && !astrologyCompanionTag().contains(equippedID)) return;
    astrologyCompanionTag.Edit([&](auto& tags) { tags[equippedID] = toEquip ? tag : ""; });
}

// Takes total experience and pays for levels in turn. If levels 1 and 2 cost 100 and 250 and the
// maximum is 3, a total of 130 gives level 1 with 30 of 250.
AstrologyProgress AstrologyModel::CalculateLevelProgress(int exp) {
    const int maxLevel = config->GetMaxAstrologyMaxLevel();
    for (int level = 0; level < maxLevel; ++level) {
        const int need = config->GetAstrologyExpCondition(level + 1);
        if (exp < need) return {level, exp, need};
        // At the top the last cost is not subtracted, so exp is at least need and the progress
        // reads as full.
        if (level + 1 == maxLevel) return {maxLevel, exp, need};
        exp -= need;
    }
    // Reached only when there are no levels above 0.
    return {};
}

void AstrologyModel::UpdateAstrologyExp(int value) {
    lastExp = astrologyExp();
    astrologyExp.Add(value);
}

void AstrologyModel::UpdateAstrologyLevel(int targetLevel) {
    // The saved level is the one whose bonuses are booked. Lowering it would book the levels between a second time.
    lastLevel = astrologyLevel();
    if (targetLevel <= lastLevel) return;
    astrologyLevel.Set(targetLevel);

    // The difference between two levels is booked, so a jump from level 2 to 4 adds the same as
    // two single steps.
    const float attack = config->GetAstrologyAtk(targetLevel) - config->GetAstrologyAtk(lastLevel);
    const float health = config->GetAstrologyHp(targetLevel) - config->GetAstrologyHp(lastLevel);
    GameController::UpdateBonusStats(StatsSource::Astrology, PlayerStats::ATK, attack);
    GameController::UpdateBonusStats(StatsSource::Astrology, PlayerStats::HP, health);
    GameController::UpdateBonusStats(StatsSource::Astrology, PlayerStats::HPRecovery, health);
}

void AstrologyModel::UpdateObserveTime(int value) {
    observeTime.Add(value);
}

// Stops at 0 because the controller passes the whole batch: with 2 free and 5 observed, this
// leaves 0 and the controller takes the other 3 from the crystal balls.
void AstrologyModel::UpdateFreeObserver(int value) {
    remainObserverFreePerDay.Set(std::max(remainObserverFreePerDay() + value, 0));
}

void AstrologyModel::UpdateOberverWithAdCount(int value) {
    observerWithAdCount.Add(value);
}

void AstrologyModel::UpdateBonusDailyCrystal(int value) {
    bonusDailyCrystal.Add(value);
}

// Sets the allowance instead of adding it, so unused observations do not carry over: 3 left with
// an allowance of 4 becomes 4, not 7.
void AstrologyModel::RenewDailyObserver() {
    observerWithAdCount.Set(0);
    remainObserverFreePerDay.Set(dailyObserverFree);
}

float AstrologyModel::GetAstrologyStats(const std::string& equippedID, PlayerStats playerStats) {
    if (equippedID == EVERYTHING) {
        float total = 0;
        for (const auto& [itemID, record] : astrologyBonusStats()) {
            const auto& [recordedStat, value] = record;
            if (recordedStat == playerStats) total += value;
        }
        return total;
    }
    // An item has a single record, so asking for a stat other than the recorded one gives 0.
    const auto* record = astrologyBonusStats().Find(equippedID);
    return record && std::get<0>(*record) == playerStats ? std::get<1>(*record) : 0;
}

std::string AstrologyModel::GetAstrologyCompanionTag(const std::string& equippedID) {
    return astrologyCompanionTag().Get(equippedID);
}

float AstrologyModel::GetCompanionOwnedBonus(const std::string& starID, int additiveLevel) {
    return OwnedBonus(config->GetStar(starID), StatsSource::Companion, additiveLevel);
}

float AstrologyModel::GetSkillOwnedBonus(const std::string& starID, int additiveLevel) {
    return OwnedBonus(config->GetStar(starID), StatsSource::Skill, additiveLevel);
}

float AstrologyModel::GetAllCompanionBonusOwnedEffect() {
    return TotalOwnedBonus(StatsSource::Companion);
}

float AstrologyModel::GetAllSkillBonusOwnedEffect() {
    return TotalOwnedBonus(StatsSource::Skill);
}
