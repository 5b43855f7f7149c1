#pragma once

#include <optional>
#include <vector>

#include "core/types.h"

class DataNode;

// One summon level. The rates are cumulative upper bounds on a roll from 0 to 100.
struct SummonRateValue {
    void Read(const DataNode& in);

    float GetBound(ItemRarity rarity) const;

    // A roll on a bound belongs to the lower tier, and the banner's top tier reaches up to 100.
    std::optional<ItemRarity> GetRarity(float roll, ItemRarity topTier) const;

    int levelUpCondition = 0;
    float commonRate = 0;
    float uncommonRate = 0;
    float rareRate = 0;
    float epicRate = 0;
    float legendaryRate = 0;
    float mythicRate = 0;
    float exoticRate = 0;
};

// The unlock rule, the daily video limit and the levels of one banner.
struct SummonRateConfig {
    void Read(const DataNode& in);

    bool IsUnlock() const;

    SummonType summonType = SummonType::Gear;
    UnlockConditionType unlockConditionType = UnlockConditionType::Difficulty;
    int unlockConditionValue = 0;
    int maxAdsPerDay = 3;
    std::vector<SummonRateValue> values;
};

// The odds of every summon banner by summon level. SummonRules applies them to the player's state.
class SummonConfig {
public:
    void Read(const DataNode& in);

    const SummonRateConfig* GetSummonRateConfig(SummonType summonType) const;
    // Levels past the table reuse its last row.
    const SummonRateValue* GetSummonRateValue(SummonType summonType, int level) const;
    int GetMaxAdsPerDay(SummonType summonType) const;

    std::vector<SummonRateConfig> m_configs;
};
