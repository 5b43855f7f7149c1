#include "store/summon/summon_config.h"

#include <array>

#include "core/game_utils.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "store/summon/summon_rules.h"

void SummonRateValue::Read(const DataNode& in) {
    in.Field("levelUpCondition", levelUpCondition);
    // A condition below 1 would divide the level bar's fill by nothing, and every batch would complete the level.
    in["levelUpCondition"].Require(levelUpCondition >= 1, "must be at least 1");

    // A bound that is left out repeats the one before it, which gives its tier no chance: read as 0, it would lie below
    // the bounds before it, and a five-tier banner's table that leaves out the two tiers it never draws be refused.
    float previous = 0;
    const auto readBound = [&](const char* field, float& bound) {
        bound = in.Get(field, previous);
        // The draw always lands in a tier, the top one taking what is left: a bound below the one before it would give
        // its tier no draw at all, and one past 100 leave none to the tiers after it, so the odds panel would show
        // other odds than the roll gives.
        if (bound < previous || bound > 100) in[field].Fail("must lie between the bound before it and 100");
        previous = bound;
    };
    readBound("commonRate", commonRate);
    readBound("uncommonRate", uncommonRate);
    readBound("rareRate", rareRate);
    readBound("epicRate", epicRate);
    readBound("legendaryRate", legendaryRate);
    readBound("mythicRate", mythicRate);
    readBound("exoticRate", exoticRate);
}

float SummonRateValue::GetBound(ItemRarity rarity) const {
    const std::array bounds{commonRate, uncommonRate, rareRate, epicRate, legendaryRate, mythicRate, exoticRate};
    return bounds.at(static_cast<size_t>(rarity));
}

std::optional<ItemRarity> SummonRateValue::GetRarity(float roll, ItemRarity topTier) const {
    for (const ItemRarity tier : ValuesOf<ItemRarity>()) {
        if (tier == topTier || roll <= GetBound(tier)) return tier;
    }
    return std::nullopt;
}

void SummonRateConfig::Read(const DataNode& in) {
    in.Field("summonType", summonType);
    UnlockRule unlock;
    unlock.ReadFields(in, "unlockConditionType", "unlockConditionValue", true);
    unlockConditionType = unlock.conditionType;
    unlockConditionValue = unlock.conditionValue;
    in.Optional("maxAdsPerDay", maxAdsPerDay);
    in.Field("values", values);

    in["values"].Require(!values.empty(), "needs at least one level");
    const std::vector<DataNode> rows = in["values"].items();
    for (size_t level = 0; level < rows.size(); ++level) {
        // The roll takes the top tier's bound as 100 whatever it holds, while the odds panel shows the field: short of
        // 100, the panel would show other odds than the roll gives.
        rows[level].Require(values[level].GetBound(SummonRules::TopTier(summonType)) == 100,
                            "must reach 100 at the banner's top tier");
        // There are no common talismans: the paid draws that fell in a common tier would give nothing.
        rows[level].Require(summonType != SummonType::Talisman || values[level].commonRate == 0,
                            "must have no commonRate, as there are no common talismans");
    }
}

bool SummonRateConfig::IsUnlock() const {
    return unlockConditionValue <= 0 || GameUtils::CheckUnlocked(unlockConditionType, unlockConditionValue);
}

void SummonConfig::Read(const DataNode& in) {
    in.Field("configs", m_configs);
}

const SummonRateConfig* SummonConfig::GetSummonRateConfig(SummonType summonType) const {
    return FindBy(m_configs, &SummonRateConfig::summonType, summonType);
}

const SummonRateValue* SummonConfig::GetSummonRateValue(SummonType summonType, int level) const {
    const SummonRateConfig* banner = GetSummonRateConfig(summonType);
    return banner ? &ClampedAt(banner->values, level) : nullptr;
}

int SummonConfig::GetMaxAdsPerDay(SummonType summonType) const {
    const SummonRateConfig* banner = GetSummonRateConfig(summonType);
    return banner ? banner->maxAdsPerDay : 0;
}
