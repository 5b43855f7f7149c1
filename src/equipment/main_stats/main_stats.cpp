#include "equipment/main_stats/main_stats.h"

#include "core/game_utils.h"
#include "core/main_model.h"
#include "equipment/catalogue.h"

namespace {

StatConfigValues CurrentRow(const MainStatsConfigByType& entry, PlayerStats stat) {
    if (entry.statsConfig.values.empty()) return {.value = 1, .price = 1};
    // The upgrade stops at the last row; a level stored past it (a damaged save) reads that row, since reading past the
    // table would crash.
    return ClampedAt(entry.statsConfig.values, MainModel::mainCharacterStatsLevel().Get(stat));
}

}  // namespace

void StatConfigValues::Read(const DataNode& in) {
    in.Field("value", value);
    // A row may leave its price out: that upgrade is then free.
    in.Optional("price", price);
    // A negative price would pay for the upgrade, and a negative base would turn every bonus of the stat against it.
    in.Require(value >= 0 && price >= 0, "must not be negative");
}

void MainStatsConfigByType::Read(const DataNode& in) {
    in.Field("stats", stats);
    in.Optional("localeKey", localeKey);
    if (in.Has("statsConfig")) Catalogue::ReadRows(in["statsConfig"], "values", statsConfig.values);
}

std::string MainStatsConfigByType::GetLocalizedName() const {
    return GameUtils::GetLocalizedStringByKey(localeKey);
}

void MainStatsConfig::Read(const DataNode& in) {
    configs.assign(PLAYER_STATS_COUNT, {});
    for (const PlayerStats stat : ValuesOf<PlayerStats>()) GetStatsConfigByType(stat).stats = stat;

    std::set<PlayerStats> seen;
    for (const DataNode& node : in["configs"].items()) {
        auto entry = node.As<MainStatsConfigByType>();
        // Each stat has one entry: a second would silently take the place of the first and its rows and prices.
        node["stats"].Require(seen.insert(entry.stats).second, "is listed twice");
        // An entry goes to the place of the stat it names, which for the table as shipped, in stat order, is its own:
        // by position alone, a table that left a stat out would hand every later stat its neighbour's rows and prices.
        MainStatsConfigByType& place = GetStatsConfigByType(entry.stats);
        place = std::move(entry);
    }
}

const MainStatsConfigByType& MainStatsConfig::GetStatsConfigByType(PlayerStats statsIndex) const {
    return configs.at(static_cast<size_t>(statsIndex));
}

MainStatsConfigByType& MainStatsConfig::GetStatsConfigByType(PlayerStats stat) {
    return configs.at(static_cast<size_t>(stat));
}

float MainStatsConfig::GetStatsValue(PlayerStats stat) const {
    return CurrentRow(GetStatsConfigByType(stat), stat).value;
}

double MainStatsConfig::GetStatsPrice(PlayerStats statsIndex) const {
    return CurrentRow(GetStatsConfigByType(statsIndex), statsIndex).price;
}

std::string MainStatsConfig::GetStatsName(PlayerStats statsIndex) const {
    return GetStatsConfigByType(statsIndex).GetLocalizedName();
}

double MainStatsConfig::AttackPower() {
    return MainModel::totalStats[PlayerStats::ATK] * (MainModel::totalStats[PlayerStats::AdvanceAttack] / 100 + 1);
}
