/*
 * Runs each chosen measure in a child process and turns the outcomes into one exit code. The
 * parent prints a measure's title, starts its own executable again with that measure's name and
 * the current tick, and waits. The child goes through the same main, but the tick makes it call
 * the measure itself.
 */
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <stdexcept>

#include "bench/figures.h"
#include "bench/measures.h"

namespace {

using Ticker = std::chrono::steady_clock;

struct Measure {
    std::string name;
    std::string_view title;
    void (*run)(const BenchOptions&);
};

const std::vector<Measure> MEASURES{
    {"start", "A fresh start", MeasureStart},
    {"fight", "Heavy fight: logic, layout and draw list", MeasureFight},
    {"drawing", "A frame of that fight, drawn", MeasureDrawing},
    {"play", "Play without drawing", MeasurePlay},
    {"idle", "Idle frames of the game scene", MeasureIdleFrames},
    {"saving", "Save commit", MeasureSaving},
    {"screens", "First opening of each screen, full inventory", MeasureScreens},
    {"memory", "Memory", MeasureMemory},
    {"minimised", "Minimised", MeasureMinimised},
};

bool RunInNewProcess(const std::string& measure, bool brief) {
    // The steady clock counts alike for both processes on Linux, so the child can measure from
    // this tick.
    std::vector<std::string> words{"marrowfen-bench", measure, "--launched",
                                   std::to_string(Ticker::now().time_since_epoch().count())};
    if (brief) words.emplace_back("--short");
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    // These pointers lead into the strings of words, which must not change until the spawn is
    // done.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    int status = 0;
    // A child that was killed by a signal or returned non-zero leaves a status other than 0.
    return posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> chosen;
    for (const Measure& measure : MEASURES) chosen.push_back(measure.name);
    BenchOptions options;
    Ticker::rep launched = 0;

    CLI::App arguments("Measures Marrowfen, and prints each figure beside its floor.", "marrowfen-bench");
    // The names serve both as the default and as the allowed set: IsMember keeps its own copy, so
    // parsing may overwrite chosen.
    arguments.add_option("MEASURE", chosen, "Only these")->check(CLI::IsMember(chosen));
    arguments.add_flag("--short", options.brief, "Briefly, with rougher figures");
    arguments.add_option("--launched", launched, "Measure in this very process, which was launched at that tick");
    CLI11_PARSE(arguments, argc, argv);
    options.launched = Ticker::time_point(Ticker::duration(launched));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GuardFloors(options.brief);

    // A missed floor is printed and no more: a measure that cannot be taken fails the run, and so does, in a short
    // run, a guarded figure that takes twice its floor.
    bool allTaken = true;
    for (const std::string& name : chosen) {
        const Measure& measure = *std::ranges::find(MEASURES, name, &Measure::name);
        try {
            if (launched != 0) {
                measure.run(options);
                if (FloorFailed()) throw std::runtime_error("twice a floor or more");
                continue;
            }
            fmt::print("{}\n", measure.title);
            // The child writes to the same output, so a title still buffered here could come after
            // its figures.
            std::fflush(stdout);
            // The right side is evaluated even after a failure, so the later measures still run.
            allTaken &= RunInNewProcess(name, options.brief);
        } catch (const std::exception& error) {
            fmt::print(stderr, "marrowfen-bench: {}: {}\n", name, error.what());
            allTaken = false;
        }
    }
    return allTaken ? 0 : 1;
}
