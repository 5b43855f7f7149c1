#include "core/config_loader.h"
#include "core/finite_sum.h"
#include "core/main_model.h"
#include "equipment/main_stats/main_stats.h"

namespace {

Saved<MainModel::StatTable>& BonusTable(StatsSource source) {
    static std::vector<Saved<MainModel::StatTable>> tables;
    static uint64_t completedAt = 0;

    if (tables.empty()) {
        for (StatsSource each : ValuesOf<StatsSource>()) {
            tables.emplace_back(DataKey::BONUS_STATS_PREFIX + std::to_string(static_cast<int>(each)));
        }
    }
    // Completed again whenever the store is read again (a pull replaces it), as at the run's first read: else a table
    // pulled with only some stats would read back without the others.
    if (std::exchange(completedAt, SavedStore::generation()) != SavedStore::generation()) {
        for (auto& table : tables) {
            for (PlayerStats stat : ValuesOf<PlayerStats>()) table.InMemory().try_emplace(stat);
        }
    }
    return tables.at(static_cast<size_t>(source));
}

// Far beyond what play can reach. A damaged save must neither stop the battle nor make one frame endless.
double Playable(PlayerStats stat, double total) {
    constexpr double LARGEST = std::numeric_limits<double>::max();
    if (std::isnan(total)) total = 0;
    switch (stat) {
        // The health bar shows a share of this and every heal is capped by it: at 0 the share would divide by nothing
        // and each heal would leave the hero at none.
        case PlayerStats::HP: return std::clamp(total, 1.0, LARGEST);
        // It scales the hero's attack animation: at 0 the hero would never strike again, and a vast scale would run
        // endless swings in one frame.
        case PlayerStats::ASPD: return std::clamp(total, 0.1, 100.0);
        // They scale a companion's blows and the foes' walk: a vast total would run them endlessly in one frame.
        case PlayerStats::CompanionASPD:
        case PlayerStats::DecreaseEnemySpeed: return std::min(total, 100.0);
        // Read into floats: a vast total would be an infinite camera pace, range or mode time, and one below 0 would
        // turn the range box inside out or end a mode's time at its start.
        case PlayerStats::MovementSpeed:
        case PlayerStats::IncreaseRange:
        case PlayerStats::BattleTimeLimit: return std::clamp(total, 0.0, 1000.0);
        // Every other total is an amount or a share that play never takes below 0; a negative one would turn its
        // effect around, as blows that heal foes or gains that take.
        default: return std::clamp(total, 0.0, LARGEST);
    }
}

}  // namespace

void MainModel::UpdateBonusStats(StatsSource statsSource, PlayerStats statIndex, float value) {
    double& bonus = allBonusStats(statsSource)[statIndex];
    bonus = FiniteSum(bonus, value);
    SaveBonusStats(statsSource);
    UpdateTotalStats(statIndex);
}

void MainModel::SaveBonusStats(StatsSource statsSource) {
    BonusTable(statsSource).Save();
}

void MainModel::UpdateBonusMainStats(PlayerStats statsIndex, float value) {
    bonusMainStats.Edit([&](StatTable& bonuses) { bonuses[statsIndex] = FiniteSum(bonuses.Get(statsIndex), value); });
    UpdateTotalStats(statsIndex);
}

void MainModel::UpdateStatsLevel(PlayerStats statIndex, int value) {
    mainCharacterStatsLevel.Edit([&](auto& levels) {
        const auto [entry, added] = levels.try_emplace(statIndex, 1);
        // Held at the largest int: a saved level at that bound would wrap round to a negative one.
        if (!added) entry->second = SaturatingAdd(entry->second, value);
    });
    UpdateTotalStats(statIndex);
}

int MainModel::GetStatsLevel(PlayerStats statsIndex) {
    // Held at the largest int: a saved level at that bound would read as a negative one.
    return SaturatingAdd(mainCharacterStatsLevel().Get(statsIndex, -1), 1);
}

void MainModel::UpdateTotalStats(PlayerStats statsIndex) {
    double total = ConfigLoader::instance().mainStatsConfig->GetStatsValue(statsIndex);
    for (StatsSource source : ValuesOf<StatsSource>()) {
        const double bonus = allBonusStats(source).Get(statsIndex);
        if (bonus != 0) total *= (bonus + 100) / 100;
    }
    // Nothing in the game books a flat bonus that leaves its sum below zero; such a sum comes only from a damaged
    // save, and taken as it stands it would stop the hero's speeds and the battle with them.
    totalStats[statsIndex] = Playable(statsIndex, total + std::max(0.0, bonusMainStats().Get(statsIndex)));
}

MainModel::StatTable& MainModel::allBonusStats(StatsSource source) {
    return BonusTable(source).InMemory();
}
