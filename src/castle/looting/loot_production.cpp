// The part of LootModel that works out what the areas produce.

#include <algorithm>
#include <cmath>

#include "castle/looting/loot_model.h"
#include "engine/time/clock.h"
#include "heroes/roster/character_model.h"

namespace {

constexpr float BONUS_PER_LOOTING_LEVEL = 0.01f;
constexpr float SUITED_HERO_BONUS = 0.5f;
constexpr int FIRST_PACK_STORAGE = 6;
constexpr int SECOND_PACK_STORAGE = 12;
constexpr float FIRST_PACK_CLAIM = 1.5f;
constexpr int SECOND_PACK_CLAIM = 2;
constexpr double BOOST_SPEED = 2;

int Share(float fraction, int amount) {
    return static_cast<int>(fraction * static_cast<float>(amount));
}

int WorkedBy(const LootAreaConfig& area, const std::string& heroId, int amount) {
    amount += Share(static_cast<float>(LootModel::levelLootingCurrent() + 1) * BONUS_PER_LOOTING_LEVEL, amount);

    const Character* hero = CharacterModel::characterConfig->GetCharacter(heroId);
    // A hero the catalogue no longer holds (a damaged save) suits no area rather than being read through nothing.
    if (hero && hero->fragmentType == area.areaType) amount += Share(SUITED_HERO_BONUS, amount);

    if (CharacterModel::CharacterLevel(heroId) < area.requirementLevelHero) {
        const int reduced = amount - Share(static_cast<float>(area.percentDecrease) / 100, amount);
        amount = std::min(std::max(reduced, 1), amount);
    }
    return amount;
}

// In doubles throughout: years away must not overflow.
void CreditSeconds(const LootAreaConfig& area, double seconds, double now) {
    const LootAreaRecord record = LootModel::GetAreaRecord(area.lootAreaName);
    const double cycles = std::trunc(seconds / area.timePerSeconds);
    const double amount = cycles * record.amountProductPerXSeconds;
    if (amount < 1) return;

    const double storage = std::max(0.0, std::min<double>(record.storage + amount, record.amountProductMaxStorage));
    // Cut to the cap before the cast below: years of cycles would pass an int's range, where the cast is undefined.
    const double xp = std::min<double>(cycles * area.xPEveryTimePerSeconds, LootConstant::MAX_AREA_XP);
    LootModel::UpdateAreaActiveData(area.lootAreaName, std::nullopt, LootModel::TimeText(now),
                                    static_cast<int>(storage), std::nullopt, std::nullopt);
    LootModel::UpdateAreaXpCollected(area.lootAreaName, static_cast<int>(xp));
}

}  // namespace

int LootModel::AmountProductPerXSecondsAfterCalculation(const LootAreaConfig& areaConfig, const std::string& heroId) {
    return WorkedBy(areaConfig, heroId, areaConfig.GetAmountProductPerXSeconds());
}

int LootModel::AmountProductMaxStorageAfterCalculation(const LootAreaConfig& areaConfig, const std::string& heroId) {
    return WorkedBy(areaConfig, heroId, areaConfig.GetAmountProductMaxStorage()) * GetStorageFactor();
}

int LootModel::GetStorageFactor() {
    if (secondBonusPurchased()) return SECOND_PACK_STORAGE;
    return firstBonusPurchased() ? FIRST_PACK_STORAGE : 1;
}

int LootModel::GetCreditedAmount(int amount) {
    if (secondBonusPurchased()) return amount * SECOND_PACK_CLAIM;
    return firstBonusPurchased() ? Share(FIRST_PACK_CLAIM, amount) : amount;
}

double LootModel::NextCycleStart(double start, const LootAreaConfig& area, double now) {
    // A cycle moves the start on by its length, but never past now: a boosted cycle takes half its time, and a start
    // ahead of the clock would take the time played under the boost back from the next catch-up.
    return std::min(start + area.timePerSeconds, std::max(now, start));
}

std::string LootModel::TimeText(double seconds) {
    return std::to_string(std::llround(seconds));
}

void LootModel::UpdateAreaRates(const LootAreaConfig& area) {
    const std::string heroId = GetCharacterIdInArea(area.lootAreaName);
    UpdateAreaActiveData(area.lootAreaName, std::nullopt, std::nullopt, std::nullopt,
                         AmountProductPerXSecondsAfterCalculation(area, heroId),
                         AmountProductMaxStorageAfterCalculation(area, heroId));
}

void LootModel::UpdateAllAreaActiveData() {
    if (!HasAreaActive()) return;
    for (const LootAreaConfig* area : AreasInRecordOrder()) {
        if (CheckAreaIsActive(area->lootAreaName)) UpdateAreaRates(*area);
    }
}

void LootModel::UpdateDataAfterOff() {
    // The latest moment, as the stamps take it: a clock set back and right again counts only the time that passed.
    const double now = Clock::Latest().epochSeconds();
    const double boostEnd = GetBoostEnd();
    for (const LootAreaConfig* table : AreasInRecordOrder()) {
        const LootAreaConfig& area = *table;
        if (!CheckAreaIsActive(area.lootAreaName)) continue;
        const std::optional<double> start = ParseValueText<double>(GetAreaRecord(area.lootAreaName).timeStart);
        // A damaged start counts from now: unread, it would keep the area from ever producing again.
        if (!start) {
            UpdateAreaActiveData(area.lootAreaName, std::nullopt, TimeText(now), std::nullopt, std::nullopt,
                                 std::nullopt);
            continue;
        }
        // A boost still running doubles the whole time since the start.
        if (boostEnd > now) {
            CreditSeconds(area, BOOST_SPEED * (now - *start), now);
            continue;
        }
        // A boost that ended since the start doubles its share, and the time after it counts once on top.
        const double boosted = boostEnd > *start ? boostEnd - *start : 0;
        if (boosted > 0) CreditSeconds(area, BOOST_SPEED * boosted, now);
        CreditSeconds(area, now - *start - boosted, now);
    }
}
