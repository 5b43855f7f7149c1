/*
 * Gathers loaders and name lookups through the Step and Resolver constructors, then runs the
 * loaders and collects what they find wrong. All of it meets in one shared state. While Run is
 * under way, Refer, Report and Try add problems to it; at other times they record nothing.
 */
#include "engine/assets/data_check.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/assets/data_files.h"
#include "engine/base/strings.h"

namespace {

struct State {
    std::vector<void (*)()> steps;
    std::map<AssetKind, bool (*)(const std::string&)> resolvers;
    // A set, so a problem met twice is listed once and the list comes out sorted.
    std::set<std::string> problems;
    bool running = false;
};

// Built on first use, so a global Step or Resolver in another source file can register whatever
// the order of initialisation.
State& GetState() {
    static State state;
    return state;
}

}  // namespace

DataCheck::Step::Step(void (*load)()) {
    GetState().steps.push_back(load);
}

DataCheck::Resolver::Resolver(AssetKind kind, bool (*exists)(const std::string&)) {
    GetState().resolvers[kind] = exists;
}

std::vector<std::string> DataCheck::Run() {
    State& state = GetState();
    state.problems.clear();
    state.running = true;
    for (auto step : state.steps) Try(step);
    state.running = false;
    return {state.problems.begin(), state.problems.end()};
}

bool DataCheck::running() {
    return GetState().running;
}

void DataCheck::Refer(AssetKind kind, std::string_view name, std::string_view place) {
    if (!running() || name.empty()) return;
    const auto resolver = GetState().resolvers.find(kind);
    // A kind without a resolver has all its names reported.
    if (resolver != GetState().resolvers.end() && resolver->second(std::string(name))) return;
    Report(fmt::format("{}: there is no {} \"{}\"", place, KebabCase(NameOf(kind)), name));
}

void DataCheck::Report(std::string problem) {
    if (running()) GetState().problems.insert(std::move(problem));
}

void DataCheck::Try(const std::function<void()>& load) {
    try {
        load();
    } catch (const DataError& error) {
        Report(error.what());
    }
}
