#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/base/named_enum.h"

class DataNode;
class Ring;
struct RingRarityConfig;

NAMED_ENUM(RingRarity, E = 0, D, C, B, A, S);
NAMED_ENUM(RingOptionType, GradeIncrease = 0, BonusStats, BattleStats, RingLevel);

// An option that stays with the ring it was forged into.
struct RingOption {
    void Read(const DataNode& in);

    // A whole percentage.
    float GetBonusStatsValue(int ringLevel) const;

    bool operator==(const RingOption&) const = default;

    RingOptionType optionType = RingOptionType::GradeIncrease;
    PlayerStats impactStats = PlayerStats::ATK;
    float slope = 0;
    float intercept = 0;
};

// An option that strengthens the hero for the rest of one legion run. Whoever offers one copies it
// from the catalogue and draws the value on the copy.
struct RingBattleOption {
    void Read(const DataNode& in);

    void UpdateBonusValue();

    bool operator==(const RingBattleOption&) const = default;

    PlayerStats impactStats = PlayerStats::ATK;
    int minValue = 0;
    int maxValue = 0;
    int value = 0;
};

struct RingEnhanceCheck {
    bool canEnhance = false;
    int cost = 0;
    bool isMax = false;
};

// One kept ring, or the ring being forged.
struct RingData {
    // None before the ring is collected, or when the catalogue has lost its definition.
    const Ring* GetRing() const;
    RingRarity grade() const { return static_cast<RingRarity>(ringRarity); }

    RingEnhanceCheck CheckEnhanceable() const;
    int GetEnhanceCost(const RingRarityConfig& ringRarityConfig) const;
    void Enhance(int cost);

    // -1 when the ring's definition or its grade's settings are missing.
    int GetDismantlePowder() const;
    void Dismantle() const;

    // In percent.
    float GetAttack() const;
    float GetHP() const;

    bool operator==(const RingData&) const = default;

    std::string ringDataID;
    std::string ringID;
    int ringRarity = 0;
    int ringLevel = 0;
    int ringEnhanceLevel = 0;
    std::vector<RingOption> ringOptions;
    std::vector<RingBattleOption> ringBattleOptions;
};

// The kept rings, in the order they were collected.
struct RingDataContainer {
    std::vector<RingData> ringDatas;
};
