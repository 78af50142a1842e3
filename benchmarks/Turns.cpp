// SPDX-License-Identifier: MIT
#include "benchmarks/Turns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <random>
#include <regex>

namespace wexo {

namespace {

// Interleaves competing timings within one benchmark and reports a median for each. Registration
// stores a function that builds the turns; when the benchmark runs, unwanted turns are dropped,
// each round times the rest in a new order, and faults are gathered at the end. The name filter
// and this failure flag are shared by the whole program, and the flag is never cleared.
bool failed = false;
std::optional<std::regex> onlyFigures;

// Sorts its own copy, so the caller's order stays. The list must not be empty. An even count
// averages the middle two: 1, 2, 3, 4 gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The timed seconds of one turn's passes together.
double TimedSeconds(const TTurn& turn) {
    std::chrono::steady_clock::duration timed{};
    for (int pass = 0; pass < turn.passes; ++pass) {
        if (turn.prepare) {
            turn.prepare();
        }
        // The clock starts after prepare, so only timed() counts.
        const auto start = std::chrono::steady_clock::now();
        turn.timed();
        timed += std::chrono::steady_clock::now() - start;
    }
    return std::chrono::duration<double>(timed).count();
}

void RunInTurns(benchmark::State& state, const std::function<std::vector<TTurn>()>& make) {
    std::vector<TTurn> turns = make();
    std::erase_if(turns, [](const TTurn& turn) { return !FigureWanted(turn.name); });
    std::vector<std::vector<double>> perPass(turns.size());
    std::vector<std::size_t> order(turns.size());
    std::iota(order.begin(), order.end(), 0);
    // A fixed seed: every run takes the same orders.
    std::mt19937 random(order.size());
    for (auto _ : state) {
        // Shuffles indices, not turns, so perPass[each] keeps belonging to turns[each].
        std::shuffle(order.begin(), order.end(), random);
        double round = 0;
        for (const std::size_t each : order) {
            const double seconds = TimedSeconds(turns[each]);
            // Ten passes taking 0.5 s record 0.05 here, while the round gets the full 0.5.
            perPass[each].push_back(seconds / turns[each].passes);
            round += seconds;
        }
        state.SetIterationTime(round);
    }
    for (std::size_t each = 0; each < turns.size(); ++each) {
        state.counters[turns[each].name] = Median(perPass[each]);
        const std::string fault = turns[each].fault ? turns[each].fault() : std::string();
        if (!fault.empty()) {
            failed = true;
            state.SkipWithError(fault.c_str());
        }
    }
}

} // namespace

void RegisterTurns(const std::string& group, std::function<std::vector<TTurn>()> make, int rounds,
                   bool microseconds) {
    benchmark::RegisterBenchmark(
        ("Turns/" + group).c_str(),
        [make = std::move(make)](benchmark::State& state) { RunInTurns(state, make); })
        ->UseManualTime()
        ->Unit(microseconds ? benchmark::kMicrosecond : benchmark::kMillisecond)
        ->Iterations(rounds);
}

void TakeOnlyFigures(const std::string& pattern) {
    // A second call replaces the pattern; an invalid one throws std::regex_error.
    onlyFigures.emplace(pattern);
}

bool FigureWanted(const std::string& name) {
    // Without a pattern every name passes. A match anywhere in the name is enough.
    return !onlyFigures || std::regex_search(name, *onlyFigures);
}

bool SomeTurnFailed() {
    return failed;
}

} // namespace wexo
