/*
 * Prints measured figures with a verdict against their floors, reads processor clocks, sums up
 * samples and races jobs through Google Benchmark. Two flags shared by the whole run link the
 * calls: GuardFloors has to come before the reports it should affect, and FloorFailed answers for
 * the reports made so far.
 */
#include "bench/figures.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>

namespace {

void PrintLine(std::string_view what, double value, std::string_view unit, std::string_view verdict) {
    const int decimals = value == std::floor(value) || value >= 100 ? 0 : std::abs(value) >= 10 ? 1 : 2;
    fmt::print("  {:<52}{:>9.{}f} {:<3}{}\n", what, value, decimals, unit, verdict);
    std::fflush(stdout);
}

double Milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

bool guarding = false;
// Once set it stays set, so a later good figure does not hide a failed one.
bool failed = false;

// Stands in for the library's own output and keeps only each job's median. family_index follows
// the order of registration, so `medians` must be sized to the number of jobs before the run.
class MedianCollector : public benchmark::BenchmarkReporter {
public:
    std::vector<double> medians;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians.at(run.family_index) = run.GetAdjustedCPUTime();
        }
    }
};

}  // namespace

bool Floor::ReachedBy(double value) const {
    return kind == Under ? value < limit : kind == AtMost ? value <= limit : value >= limit;
}

void Report(std::string_view what, double value, std::string_view unit, Floor floor) {
    // Indexed by Floor::Kind, so the order must match its enumerators.
    constexpr const char* WORDS[] = {"under", "at most", "at least"};
    const std::string wanted = fmt::format("{} {} {}", WORDS[floor.kind], floor.limit, unit);
    // With a guarded "at most 0.5", 0.7 is only a miss, while 1.0 fails the run.
    const bool fails = guarding && floor.guarded && value >= 2 * floor.limit;
    failed |= fails;
    const std::string_view verdict = floor.ReachedBy(value) ? "ok" : fails ? "MISS by twice or more: FAILS" : "MISS";
    PrintLine(what, value, unit, fmt::format("  {:<16}{}", wanted, verdict));
}

void GuardFloors(bool guard) {
    guarding = guard;
}

bool FloorFailed() {
    return failed;
}

void Report(std::string_view what, double value, std::string_view unit) {
    PrintLine(what, value, unit, "");
}

double ThreadMilliseconds() {
    return Milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessMilliseconds() {
    return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Needs at least one value; none would give 0 / 0, which is not a number.
double Mean(const std::vector<double>& values) {
    return std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    // Rounds the position up: of 1200 values, share 0.99 takes index ceil(0.99 * 1199) = 1188, and
    // share 1 the largest.
    return values.at(static_cast<size_t>(std::ceil(share * static_cast<double>(values.size() - 1))));
}

// Needs two rounds or more, since the library works out no median from a single repetition.
std::vector<double> Race(const std::vector<std::function<void()>>& jobs, int rounds, int callsPerRound) {
    char name[] = "marrowfen-bench", inTurns[] = "--benchmark_enable_random_interleaving";
    char* flags[] = {name, inTurns};
    int flagCount = std::ssize(flags);
    benchmark::Initialize(&flagCount, flags);

    for (const auto& job : jobs) {
        const auto repeat = [&job](benchmark::State& state) {
            while (state.KeepRunning()) job();
        };
        benchmark::RegisterBenchmark("job", repeat)
            ->Iterations(callsPerRound)
            ->Repetitions(rounds)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
    }
    MedianCollector collector;
    collector.medians.resize(jobs.size());
    benchmark::RunSpecifiedBenchmarks(&collector);
    // The registry is global; without this the next race would run these jobs again, whose
    // references to `jobs` would then dangle.
    benchmark::ClearRegisteredBenchmarks();
    return collector.medians;
}
