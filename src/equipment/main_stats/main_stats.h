#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"

class DataNode;

// One upgrade level of a stat: its base value, and the coin price of the level after it.
struct StatConfigValues {
    void Read(const DataNode& in);

    float value = 0;
    double price = 0;
};

struct StatsConfig {
    std::vector<StatConfigValues> values;
};

// The authoring label, the level table's source text and its row count (`statsName`, `textAsset`, `statsCount`, with
// the `UpdateValueCount` that fills it and the catalogue's `UpdateData` that parses the text) are not kept: the game
// reads only the parsed rows.
struct MainStatsConfigByType {
    void Read(const DataNode& in);

    std::string GetLocalizedName() const;

    PlayerStats stats = PlayerStats::ATK;
    TextKey localeKey;
    StatsConfig statsConfig;
};

// The name and the level table of every stat. The value at the stat's upgrade level is the base that
// all percentage bonuses multiply; a stat without rows has base 1.
class MainStatsConfig {
public:
    void Read(const DataNode& in);

    const MainStatsConfigByType& GetStatsConfigByType(PlayerStats statsIndex) const;
    // For the remote overrides, which replace rows at start-up.
    MainStatsConfigByType& GetStatsConfigByType(PlayerStats statsIndex);

    // The stat goes as its PlayerStats, whose number the tables are read by, as through the core's model.
    float GetStatsValue(PlayerStats stat) const;
    double GetStatsPrice(PlayerStats statsIndex) const;
    std::string GetStatsName(PlayerStats statsIndex) const;

    // The attack as the player is shown it: the total with the advanced attack on top. Kept here, not in the ATK row,
    // because the attack-change effect shows it too, and the two must never show different figures.
    static double AttackPower();

    // One entry per stat, in the order of PlayerStats.
    std::vector<MainStatsConfigByType> configs;
};
