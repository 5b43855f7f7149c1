/*
 * Turns repeated readings of the quest and stage models into a timeline of the run, and judges it
 * at the end. Look() measures the stall, copies the models' figures into members, then records
 * milestones, whose lines print those copies. Times come from seconds(), which adds the play
 * before the last Leave() to the clock since the last Return(), so those two bracket a restart in
 * that order. MeetsTargets() and PrintSummary() work from what earlier calls gathered, so a last
 * Look() belongs before them.
 */
#include "drive/bot/pacing_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/main_model.h"
#include "engine/time/time.h"
#include "equipment/line_up/line_up.h"
#include "equipment/main_stats/main_stats.h"
#include "quests/main/quest_model.h"

namespace {

constexpr double MINUTE = 60;
constexpr double HOUR = 60 * MINUTE;
constexpr double EARLY_GAME = 2 * HOUR;
constexpr double LONGEST_EARLY_STALL = 600;
constexpr double FIRST_LOSS_BY = HOUR;
constexpr double LONGEST_WITHOUT_A_STAGE = HOUR;
constexpr int LAST_STAGE = 999;
constexpr double EVERY_FEATURE_BY = 10 * HOUR;
constexpr double EVERY_TUTORIAL_BY = 3 * HOUR;

struct Target {
    const char* milestone;
    // A plain function pointer, so the lambdas in the table can capture nothing.
    bool (*reached)();
    double earliest;
    double latest;
};

constexpr Target TARGETS[] = {
    {"first_quest", [] { return QuestModel::totalQuestCompleted() >= 1; }, 0, 30},
    {"first_summon", [] { return QuestModel::GetQuestSummon(SummonType::Gear) > 0; }, 0, 5 * MINUTE},
    {"first_skill", [] { return LineUp::Skills().ItemIn(0) != nullptr; }, 0, 15 * MINUTE},
    {"first_companion", [] { return LineUp::Companions().ItemIn(0) != nullptr; }, 0, 30 * MINUTE},
    {"quest_70", [] { return QuestModel::totalQuestCompleted() >= 70; }, HOUR, 3 * HOUR},
    {"second_difficulty", [] { return MainModel::GetDifficultyIndex(MainModel::highestStage()) >= 1; }, HOUR, 3 * HOUR},
};

}  // namespace

PacingLog::PacingLog(bool everyStage, bool videos)
    : m_everyStage(everyStage), m_videos(videos), m_start(Time::real()) {}

double PacingLog::seconds() const {
    return m_before + Time::real() - m_start;
}

void PacingLog::Leave(double awaySeconds) {
    PrintLine(fmt::format("away_{:.0f}_h", awaySeconds / HOUR));
    // Banks the play so far. Until Return() moves m_start, seconds() would count this stretch
    // twice.
    m_before = seconds();
}

void PacingLog::Return() {
    m_start = Time::real();
}

void PacingLog::Look() {
    const double now = seconds();
    m_longestStall = std::max(m_longestStall, now - m_lastProgress);
    // A stall belongs to the early game by when it began: with the last progress at 7000 s, a look
    // at 7700 s counts 700 s, though the two hours end at 7200 s. This must run before
    // m_lastProgress moves on.
    if (m_lastProgress < EARLY_GAME) m_longestEarlyStall = m_longestStall;

    // Both comparisons come before the copies below, which would otherwise hide the change.
    const bool newQuest = m_quests != QuestModel::totalQuestCompleted();
    const bool newStage = m_stage != MainModel::highestStage();
    m_quests = QuestModel::totalQuestCompleted();
    m_stage = MainModel::highestStage();
    if (newQuest || newStage) m_lastProgress = now;
    if (newStage) m_lastNewStage = now;
    if (newStage && m_everyStage) PrintFigures();

    LookAtFeatures();
    LookAtTutorials();
    for (const Target& target : TARGETS) Reach(target.milestone, target.reached());
    Reach("first_lost_boss", m_bossesLost > 0);
    // Prints one hour at most in each look; if several have gone by, the following looks catch up.
    if (now >= (m_hours + 1) * HOUR) PrintLine(fmt::format("hour_{}", ++m_hours));
}

void PacingLog::Use(std::string_view feature) {
    // An existing entry keeps its first time; only the count goes up.
    auto [found, first] = m_used.try_emplace(std::string(feature), Usage{seconds(), 0});
    ++found->second.times;
    if (first) PrintLine(fmt::format("used_{}", feature));
}

void PacingLog::Stuck(std::string_view feature, std::string_view reason) {
    // Later reasons for the same feature are counted but not printed.
    if (++m_stuck[std::string(feature)] == 1) fmt::print("stuck_{} at_s={:.0f}: {}\n", feature, seconds(), reason);
}

void PacingLog::Reach(const std::string& milestone, bool reached) {
    // The first time stands, since try_emplace leaves an existing entry alone, so Look() can ask
    // again each time.
    if (reached && m_milestones.try_emplace(milestone, seconds()).second) PrintLine(milestone);
}

void PacingLog::PrintLine(std::string_view label) const {
    fmt::print("{:<17} at_s={:.0f} quests={} stage={} bosses_lost={} deaths={} longest_stall_s={:.0f}\n", label,
               seconds(), m_quests, m_stage, m_bossesLost, m_deaths, m_longestStall);
    std::fflush(stdout);
}

void PacingLog::PrintFigures() const {
    fmt::print(
        "new_stage         at_s={:.0f} quests={} stage={} bosses_lost={} deaths={} attack={:.3g} health={:.3g} levels=",
        seconds(), m_quests, m_stage, m_bossesLost, m_deaths, MainStatsConfig::AttackPower(),
        MainModel::totalStats[PlayerStats::HP]);
    for (const auto& [stat, level] : MainModel::mainCharacterStatsLevel()) {
        if (level > 0) fmt::print("{}:{},", NameOf(stat), level + 1);
    }
    fmt::print("\n");
    std::fflush(stdout);
}

bool PacingLog::MeetsTargets() const {
    bool met = true;
    const auto require = [&](bool holds, const std::string& target) {
        // Prints before folding the result into `met`, so one miss does not silence the later
        // ones.
        if (!holds) fmt::print("missed: {}\n", target);
        met = met && holds;
    };

    const double now = seconds();
    for (const Target& target : TARGETS) {
        const auto found = m_milestones.find(target.milestone);
        const bool reached = found != m_milestones.end();
        // A milestone not reached counts as missed only once its time is up. For quest_70, 3000 s
        // is too early and 9000 s is fine; without it, a run of two hours passes and one of three
        // hours fails.
        require(reached ? found->second >= target.earliest && found->second <= target.latest : now < target.latest,
                fmt::format("{} between {} s and {} s", target.milestone, target.earliest, target.latest));
    }
    require(m_longestEarlyStall < LONGEST_EARLY_STALL, "no stall of ten minutes in the first two hours");
    require(m_bossesLost > 0 || now < FIRST_LOSS_BY, "a lost boss");
    // m_lastNewStage starts at zero, so a run without a new stage fails from its first full hour.
    require(now - m_lastNewStage < LONGEST_WITHOUT_A_STAGE, "a new stage in the last hour");
    require(m_stage < LAST_STAGE && QuestModel::GetCurrentQuestGroup(), "stages and quests left");
    require(now < EVERY_FEATURE_BY || Unused().empty(), "every feature that opened up used");
    require(now < EVERY_TUTORIAL_BY || TutorialFaults().empty(),
            "every tutorial that fell due met in order and completed");
    return met;
}

void PacingLog::PrintSummary() const {
    for (const auto& [feature, usage] : m_used) {
        fmt::print("used: {} first_at_s={:.0f} times={}\n", feature, usage.first, usage.times);
    }
    for (const auto& [feature, times] : m_stuck) fmt::print("stuck: {} times={}\n", feature, times);
    PrintCoverage();
    // Rounded down, as the format alone would round to nearest: 119 s is 1 minute, not 2.
    fmt::print("minutes={:.0f} quests={} stage={} longest_stall_s={:.0f}\n", std::floor(seconds() / MINUTE), m_quests,
               m_stage, m_longestStall);
}
