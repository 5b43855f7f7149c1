/*
 * Picks the stat row to enhance and taps it until the coins, the quest or the tap limit ends the
 * visit. Buy() asks Choose() anew before each tap, because levels, prices and totals may have
 * moved. Choose() puts the quest's stat first and otherwise ranks the rows by GainPerCoin(), which
 * compares LogStrength() before and after one more level.
 */
#include "drive/bot/upgrades.h"

#include <fmt/format.h>

#include <cmath>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "drive/bot/hands.h"
#include "equipment/main_stats/main_stats.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_controller.h"

namespace {

using enum PlayerStats;

constexpr PlayerStats ROWS[] = {ATK,
                                HP,
                                HPRecovery,
                                ASPD,
                                CriticalHitChance,
                                CriticalHitDamage,
                                DoubleShot,
                                TripleShot,
                                AdvanceAttack,
                                NormalEnemyDamage};
constexpr int MOST_TAPS_A_VISIT = 40;
constexpr double USUAL_CAUTION = 0.3;
// The share of the damage that the hero's own shots deal, beside skills and companions.
constexpr double SHOT_SHARE = 0.5;
// Waves seldom hold the hero up.
constexpr double WAVE_SHARE = 0.2;
constexpr double RECOVERY_SECONDS = 10;

const std::vector<StatConfigValues>& Levels(PlayerStats stat) {
    return ConfigLoader::instance().mainStatsConfig->GetStatsConfigByType(stat).statsConfig.values;
}

int LevelOf(PlayerStats stat) {
    return MainModel::mainCharacterStatsLevel().Get(stat);
}

double PriceOf(PlayerStats stat) {
    return Levels(stat).at(LevelOf(stat)).price;
}

// A sum of weighted logarithms, so a stat counts by its ratio, not its size. Arguments must be
// positive. A 20% chance of 150% critical damage gives a factor of 1 + 0.2 * 1.5 = 1.3.
double LogStrength(const StatTotals& stats, double caution) {
    const double critical = 1 + stats[CriticalHitChance] / 100 * stats[CriticalHitDamage] / 100;
    const double shots = stats[ASPD] * (1 + (stats[DoubleShot] + stats[TripleShot]) / 100);
    return std::log(stats[ATK] * (1 + stats[AdvanceAttack] / 100) * critical) + SHOT_SHARE * std::log(shots) +
           WAVE_SHARE * std::log(stats[NormalEnemyDamage]) +
           caution * std::log(stats[HP] + RECOVERY_SECONDS * stats[HPRecovery]);
}

double GainPerCoin(PlayerStats stat, double caution) {
    const double now = Levels(stat).at(LevelOf(stat)).value;
    const double next = Levels(stat).at(LevelOf(stat) + 1).value;
    StatTotals after = MainModel::totalStats;
    // Scales the whole total by the row's own step: a total of 300 with a row going from 10 to 11
    // becomes 330. A row at zero has no ratio, so its next value stands in for the total.
    after[stat] = now > 0 ? after[stat] * next / now : next;
    return (LogStrength(after, caution) - LogStrength(MainModel::totalStats, caution)) / PriceOf(stat);
}

}  // namespace

double Upgrades::Strength() {
    return std::exp(LogStrength(MainModel::totalStats, USUAL_CAUTION));
}

void Upgrades::Buy(bool cautious) {
    for (int taps = 0; taps < MOST_TAPS_A_VISIT && !QuestController::instance().IsCurrentQuestComplete(); ++taps) {
        const std::optional<PlayerStats> stat = Choose(cautious);
        // Too dear a choice ends the visit instead of falling back on a cheaper row, so the coins
        // are kept for it.
        if (!stat || PriceOf(*stat) > MainModel::totalCoin()) return;
        m_hands.Tap(fmt::format("main-stats/{}/enhance", NameOf(*stat)));
    }
}

// A row that has never been affordable is not worth a look.
bool Upgrades::IsOpen(PlayerStats stat) {
    if (m_opened.contains(stat)) return true;
    if (PriceOf(stat) > MainModel::totalCoin()) return false;
    if (Hands::IsShown(fmt::format("main-stats/{}/lock", NameOf(stat)))) return false;
    // Remembered for good, so a row that is too dear later can still be chosen and saved up for.
    m_opened.insert(stat);
    return true;
}

std::optional<PlayerStats> Upgrades::Choose(bool cautious) {
    const auto asked = QuestBridge::GetEnhancedStat(QuestController::instance().GetCurrentQuestCondition());
    if (asked) return asked;

    std::optional<PlayerStats> best;
    double bestGain = 0;
    for (const PlayerStats stat : ROWS) {
        // Skips a row at its last level, where GainPerCoin() would read past the end of the table.
        if (LevelOf(stat) + 1 >= std::ssize(Levels(stat))) continue;
        const double gain = GainPerCoin(stat, cautious ? 1 : USUAL_CAUTION);
        // IsOpen() comes last, so the screen is searched only for a row that would take the lead.
        if (gain <= bestGain || !IsOpen(stat)) continue;
        best = stat;
        bestGain = gain;
    }
    return best;
}
