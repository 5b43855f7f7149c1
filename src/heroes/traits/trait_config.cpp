#include "heroes/traits/trait_config.h"

#include <algorithm>
#include <numeric>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/save/value_text.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"

namespace {

// Never below 0: a source that the developers' panel or a damaged save left short fell below -100, the attack to 0.
double TakenOff(StatsSource source, PlayerStats stat, double bonus) {
    return std::min(std::max(MainModel::allBonusStats(source).Get(stat), 0.0), bonus);
}

}  // namespace

// Clamped into the table, which a rarity past SS would otherwise read beyond.
float TraitConfigByStats::GetValue(int rarity) const {
    return ClampedAt(values, rarity);
}

std::string TraitConfigByStats::GetDescription(int rarity) const {
    return ReplaceAll(GameUtils::GetLocalizedStringByKey(descriptionLocaleKey), "/0/",
                      ToValueText(GetValue(rarity)) + (isBonusMainStats ? "" : "%"));
}

void TraitConfigByStats::Book(int rarity, float sign) const {
    const float* value = FindAt(values, rarity);
    if (!value) return;
    if (isBonusMainStats) {
        GameController::UpdateBonusMainStats(playerStats, sign * *value);
    } else {
        const double amount = sign < 0 ? TakenOff(StatsSource::Trait, playerStats, *value) : *value;
        GameController::UpdateBonusStats(StatsSource::Trait, playerStats, static_cast<float>(sign * amount));
    }
}

void TraitConfigByStats::Read(const DataNode& in) {
    in.Field("traitType", traitType);
    in.Field("playerStats", playerStats);
    in.Optional("isBonusMainStats", isBonusMainStats);
    in.Field("values", values);
    in.Optional("descriptionLocaleKey", descriptionLocaleKey);
    // A rarity past the table would show a neighbour's value in its description and book nothing.
    in["values"].Require(values.size() == ValuesOf<TraitRariy>().size(), "needs a value for each of the 8 rarities");
}

float TraitSetConfig::GetValue(int level) const {
    return ClampedAt(values, level);
}

std::string TraitSetConfig::GetDescription(int level) const {
    return ReplaceAll(GameUtils::GetLocalizedStringByKey(descriptionLocaleKey), "/0/",
                      "+" + ToValueText(GetValue(level)) + "%");
}

int TraitSetConfig::GetLevel(int slotsInSet) const {
    // A set with no slot has no level, even where its first condition asks for none.
    if (slotsInSet == 0) return -1;
    return static_cast<int>(std::ranges::upper_bound(conditions, slotsInSet) - conditions.begin()) - 1;
}

// Read through the clamp: a damaged save's level past the table would otherwise read beyond it.
void TraitSetConfig::Activate(int level, bool toActive) const {
    if (level < 0) return;
    for (PlayerStats stat : impactStats) {
        const double amount = toActive ? GetValue(level) : -TakenOff(StatsSource::TraitSet, stat, GetValue(level));
        GameController::UpdateBonusStats(StatsSource::TraitSet, stat, static_cast<float>(amount));
    }
}

void TraitSetConfig::Read(const DataNode& in) {
    in.Field("traitSet", traitSet);
    in.Optional("setName", setName);
    in.Optional("setIcon", setIcon);
    in.Optional("frameSprite", frameSprite);
    in.Field("impactStats", impactStats);
    in.Field("values", values);
    in.Field("conditions", conditions);
    in.Optional("descriptionLocaleKey", descriptionLocaleKey);
    // A set's description and bonus read its value at the level its conditions give: with no row at all they would
    // read an empty list and crash, and a level without a value of its own would show and book a lower level's.
    in.Require(!values.empty() && values.size() == conditions.size(),
               "needs as many values as conditions, at least one");
    in["conditions"].Require(std::ranges::is_sorted(conditions), "must ascend");
    // A level past the row's lines would be reached and booked with its bonus listed nowhere, and the row would mark
    // no line as the set's current level.
    in["values"].Require(values.size() <= MAX_LEVELS, "a set has four levels at most, one to each line of its row");
}

const TraitConfigByStats* TraitConfig::GetTraitConfigByType(TraitType type) const {
    return FindBy(traitConfigs, &TraitConfigByStats::traitType, type);
}

const TraitSetConfig* TraitConfig::GetTraitSetConfig(TraitSet set) const {
    return FindBy(traitSetConfigs, &TraitSetConfig::traitSet, set);
}

// An empty slot's negative rarity has no badge, nor has a rarity past a short list of badges (they are optional
// data): either would be read outside the list.
SpriteName TraitConfig::GetRarityIcon(int rarity) const {
    const SpriteName* icon = FindAt(rarityIcons, rarity);
    return icon ? *icon : SpriteName{};
}

SpriteName TraitConfig::GetTraitSetIcon(TraitSet set) const {
    const TraitSetConfig* record = GetTraitSetConfig(set);
    return record ? record->setIcon : SpriteName{};
}

int TraitConfig::GetRarity(float draw) const {
    float bound = 0;
    for (int rarity = 0; rarity < std::ssize(rarityAppearRates); ++rarity) {
        bound += rarityAppearRates[rarity];
        if (draw <= bound) return rarity;
    }
    return -1;
}

int TraitConfig::RandomTraitRarity() const {
    // The shared generator never draws 100 itself; with rates that sum to 100 that draw would land on SS all the same.
    return GetRarity(Random::Range(0.0f, 100.0f));
}

void TraitConfig::Read(const DataNode& in) {
    in.Field("traitConfigs", traitConfigs);
    in.Field("traitSetConfigs", traitSetConfigs);
    in.Optional("rarityIcons", rarityIcons);

    const DataNode rates = in["rarityAppearRates"];
    rates.To(rarityAppearRates);
    // A rate past the last rarity would draw a trait of a rarity that has no value or badge, which books nothing.
    rates.Require(rarityAppearRates.size() == ValuesOf<TraitRariy>().size(), "needs a rate for each of the 8 rarities");
    // A negative rate would make the draw's bands overlap, so the rates panel would show chances that the roll does not
    // give.
    rates.Require(std::ranges::min(rarityAppearRates) >= 0, "must not hold a negative rate");
    // Summed as GetRarity sums them: short of 100 a roll would now and then sell an empty slot, and past 100 the last
    // rarities shown on the rates panel would be drawn less often than it says, or never.
    rates.Require(std::accumulate(rarityAppearRates.begin(), rarityAppearRates.end(), 0.0f) == 100,
                  "must sum to exactly 100");
}
