// SPDX-License-Identifier: MIT
// The store at 1,000 to 1,000,000 lines of KeyNNNNNN=value: Load, Save, reading
// and writing every name once, and a floor for Load that only reads the file in
// one piece and splits it at line ends. The closing lines give the ratios that
// matter: Load against the floor, and the time per name from the smallest list
// to the largest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

namespace fs = std::filesystem;

// Times TParameter on generated files of three sizes and prints ratios between the results. The
// benchmarks share one temporary folder, where the file for a size is made on first need and then
// reused as input. The reporter collects each benchmark's time by name while the runs print, so
// the ratios can be worked out only after all runs have ended. These two sizes are the ends that
// the ratios compare.
constexpr std::int64_t kSmallest = 1000;
constexpr std::int64_t kLargest = 1000000;

const fs::path& BenchmarkFolder() {
    static const fs::path folder = [] {
        // mkdtemp overwrites the six X's in place, so after the call this string holds the real
        // folder name.
        std::string pattern = (fs::temp_directory_path() / "wexo-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { fs::remove_all(BenchmarkFolder()); });
        return fs::path(pattern);
    }();
    return folder;
}

std::string KeyName(std::int64_t line) {
    char name[24];
    std::snprintf(name, sizeof name, "Key%06lld", static_cast<long long>(line));
    return name;
}

std::vector<std::string> KeyNames(std::int64_t lines) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(lines));
    for (std::int64_t line = 0; line < lines; ++line) {
        names.push_back(KeyName(line));
    }
    return names;
}

// The parameter file of `lines` lines, written once per size.
std::string FileOfLines(std::int64_t lines) {
    const std::string fileName = "lines" + std::to_string(lines) + ".ini";
    const fs::path path = BenchmarkFolder() / fileName;
    // Benchmarks of the same size find the file already there. They must not save over it, or
    // later ones would load changed content.
    if (!fs::exists(path)) {
        std::string content;
        for (const std::string& name : KeyNames(lines)) {
            content += name + "=value\r\n";
        }
        if (ReplaceWholeFile(path.string(), content) != TReplaceResult::Replaced) {
            std::abort();
        }
    }
    return fileName;
}

// Only points the parameter at the file, writing it first if needed; loading is left to the
// caller, so that it can be timed or not.
void OpenOn(TParameter& parameter, std::int64_t lines) {
    parameter.SetDir(BenchmarkFolder().string());
    parameter.SetFileName(FileOfLines(lines));
}

void Floor(benchmark::State& state) {
    const std::string path = (BenchmarkFolder() / FileOfLines(state.range(0))).string();
    for (auto _ : state) {
        // The read sits inside the timed loop, because Load reads its file each time as well.
        const std::string content = ReadWholeFile(path).value();
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        for (std::size_t at = 0; at < content.size(); ++at) {
            if (content[at] == '\r' || content[at] == '\n') {
                lines.emplace_back(content.data() + start, at - start);
                // Adds 1 when a line feed follows a carriage return, so the pair ends one line and
                // not two. In "a\r\nb" the return is at 1, at moves to 2 and the next line starts
                // at 3.
                at += content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n';
                start = at + 1;
            }
        }
        benchmark::DoNotOptimize(lines.data());
    }
}

void Load(benchmark::State& state) {
    TParameter parameter(nullptr);
    OpenOn(parameter, state.range(0));
    for (auto _ : state) {
        parameter.Load();
    }
}

void Save(benchmark::State& state) {
    TParameter parameter(nullptr);
    OpenOn(parameter, state.range(0));
    parameter.Load();
    // Renamed after loading, so that Save writes a file of its own and the input stays as
    // generated.
    parameter.SetFileName("saved" + std::to_string(state.range(0)) + ".ini");
    for (auto _ : state) {
        parameter.Save();
    }
}

// Each round starts from a fresh Load, so that the name lookups pay for what
// a first lookup after loading costs. Names come in list order, or shuffled.
template <class Touch>
void EveryNameOnce(benchmark::State& state, Touch touch, bool shuffled = false) {
    std::vector<std::string> names = KeyNames(state.range(0));
    if (shuffled) {
        // The fixed seed gives the same order in every run, which keeps runs comparable.
        std::shuffle(names.begin(), names.end(), std::mt19937(1));
    }
    TParameter parameter(nullptr);
    OpenOn(parameter, state.range(0));
    for (auto _ : state) {
        // Keeps the reload out of the figure; only the pass over the names is timed.
        state.PauseTiming();
        parameter.Load();
        state.ResumeTiming();
        for (const std::string& name : names) {
            touch(parameter, name);
        }
    }
    // Counts one item per name, so the report also shows names handled per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadText(benchmark::State& state) {
    EveryNameOnce(state, [](TParameter& parameter, const std::string& name) {
        benchmark::DoNotOptimize(parameter.ReadText(name));
    });
}

void ReadTextShuffled(benchmark::State& state) {
    EveryNameOnce(
        state,
        [](TParameter& parameter, const std::string& name) {
            benchmark::DoNotOptimize(parameter.ReadText(name));
        },
        true);
}

void WriteText(benchmark::State& state) {
    EveryNameOnce(state, [](TParameter& parameter, const std::string& name) {
        parameter.WriteText(name, "other");
    });
}

// One time unit for all benchmarks also matters to the ratios, which divide the reported times
// without converting them.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(kSmallest)->Arg(100000)->Arg(kLargest)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Floor)->Apply(Sizes);
BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(Save)->Apply(Sizes);
BENCHMARK(ReadText)->Apply(Sizes);
BENCHMARK(ReadTextShuffled)->Apply(Sizes);
BENCHMARK(WriteText)->Apply(Sizes);

// Shows the runs as usual and keeps their times for the closing ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Leaves out aggregate rows such as means. When a benchmark is repeated, its last
            // repetition is the one kept.
            if (run.run_type == Run::RT_Iteration) {
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void PrintRatios() const {
        const std::string largest = "/" + std::to_string(kLargest);
        const std::string smallest = "/" + std::to_string(kSmallest);
        // Both runs have the same number of lines, so the scale is 1.
        PrintRatio("Load to its floor at " + std::to_string(kLargest) + " lines", "Load" + largest,
                   "Floor" + largest, 1);
        for (const char* name : {"ReadText", "ReadTextShuffled", "WriteText"}) {
            // The scale turns a ratio of whole passes into one per name: 1000 / 1000000 = 0.001.
            // If the small pass takes 0.1 ms and the large one 200 ms, 200 / 0.1 * 0.001 prints
            // 2.00x, twice the time per name.
            PrintRatio(std::string(name) + " per name, " + std::to_string(kLargest) + " lines to " +
                           std::to_string(kSmallest),
                       name + largest, name + smallest,
                       static_cast<double>(kSmallest) / static_cast<double>(kLargest));
        }
    }

private:
    void PrintRatio(const std::string& what, const std::string& run, const std::string& base,
                    double scale) const {
        const auto top = seconds_.find(run);
        const auto bottom = seconds_.find(base);
        // A benchmark left out by a command-line filter has no entry, and its ratio is then
        // skipped; the check on the base also prevents a division by zero.
        if (top != seconds_.end() && bottom != seconds_.end() && bottom->second > 0) {
            std::printf("%-48s %.2fx\n", what.c_str(), top->second / bottom->second * scale);
        }
    }

    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Lives past the runs because it holds the times that PrintRatios reads.
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
