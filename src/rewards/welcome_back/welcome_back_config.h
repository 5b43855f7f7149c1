#pragma once

#include <vector>

#include "core/types.h"

class DataNode;

// One band of time away: how many different owned weapons it pays, and how many copies of each.
struct WelcomebackData {
    void Read(const DataNode& in);

    // Seconds of reward time, both ends included.
    int startTime = 0;
    int endTime = 0;
    int numberOfWeaponSlot = 0;
    int minItemAmount = 1;
    // Exclusive: a draw never reaches it, unless it equals the minimum.
    int maxItemAmount = 1;
    std::vector<ItemRarity> itemRarities;
};

// A rarity that the video bonus may pay, with its copies.
struct WelcomebackBonusItemConfig {
    void Read(const DataNode& in);

    ItemRarity itemRarity = ItemRarity::Common;
    int minAmount = 1;
    int maxAmount = 1;
};

// The bonus's coin rate and slot count as authored (`maxCoinRate`, `numberOfSlot`) are not kept: nothing reads them.
struct WelcomeBackBonusData {
    void Read(const DataNode& in);

    std::vector<WelcomebackBonusItemConfig> itemConfigs;
};

// The bands of time away, which follow each other from 0 without a gap, and the video bonus.
struct WelcomeBackConfig {
    void Read(const DataNode& in);

    // The band of a reward time: the last past its end, the first at 0 or less, else the band that holds it. A time
    // that falls between two bands (which the table refuses, but a remote change could bring) takes the band
    // before the gap.
    const WelcomebackData* GetDataByTime(int time) const;
    int GetMinBonusAmountByRarity(ItemRarity rarity) const;
    int GetMaxBonusAmountByRarity(ItemRarity rarity) const;

    std::vector<WelcomebackData> configs;
    WelcomeBackBonusData bonusConfig;
};
