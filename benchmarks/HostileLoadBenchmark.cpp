// SPDX-License-Identifier: MIT
// Load of large and hostile parameter files: its time, and its peak memory
// next to the file's size. Every measurement runs Load in a fresh child
// process, so the peak resident size belongs to that one Load alone.
// Then names chosen to share home slots under an unkeyed hash against random
// names of the same shape: Load and a lookup of every name, in the process itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/parameter_store/CraftedNames.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

const std::string kFileName = "Wexo.ini";
constexpr std::size_t kMegabyte = 1 << 20;

const std::filesystem::path& BenchmarkFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wexo-hostile-load-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit =
        std::atexit([] { std::filesystem::remove_all(BenchmarkFolder()); }) == 0;
    (void)removedAtExit;
    return folder;
}

// Writes `size` bytes made of `piece` (cut at the end), in chunks, so that the
// benchmark process never holds the file in memory itself.
void WriteFileOf(const std::string& piece, std::size_t size) {
    std::string chunk;
    while (chunk.size() < kMegabyte) {
        chunk += piece;
    }
    std::ofstream stream(BenchmarkFolder() / kFileName, std::ios::binary | std::ios::trunc);
    for (std::size_t left = size; left > 0;) {
        const std::size_t now = std::min(left, chunk.size());
        stream.write(chunk.data(), static_cast<std::streamsize>(now));
        left -= now;
    }
}

std::size_t StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stoul(line.substr(std::string(field).size()));
        }
    }
    return 0;
}

struct LoadMeasurement {
    double seconds;
    std::size_t peakBytes; // above the resident size before Load
    std::size_t lines;
};

LoadMeasurement LoadInChild() {
    int channel[2];
    if (::pipe(channel) != 0) {
        std::abort();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        TParameter parameter(nullptr);
        parameter.SetDir(BenchmarkFolder().string());
        parameter.SetFileName(kFileName);
        const std::size_t before = StatusKilobytes("VmRSS:");
        // Starts the peak resident size afresh from here.
        std::ofstream("/proc/self/clear_refs") << "5";
        const auto start = std::chrono::steady_clock::now();
        parameter.Load();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const std::size_t peak = StatusKilobytes("VmHWM:");
        const LoadMeasurement measured{took.count(), (peak - before) * 1024,
                                       parameter.Lines().size()};
        const bool sent = ::write(channel[1], &measured, sizeof measured) == sizeof measured;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    LoadMeasurement measured{};
    const bool received = ::read(channel[0], &measured, sizeof measured) == sizeof measured;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::abort();
    }
    return measured;
}

void LoadFileOf(benchmark::State& state, const std::string& piece) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMegabyte;
    WriteFileOf(piece, size);
    std::size_t peakBytes = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const LoadMeasurement measured = LoadInChild();
        state.SetIterationTime(measured.seconds);
        peakBytes = std::max(peakBytes, measured.peakBytes);
        lines = measured.lines;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["file_MB"] = static_cast<double>(size) / kMegabyte;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / kMegabyte;
    state.counters["peak_per_file_size"] = static_cast<double>(peakBytes) / size;
}

struct HostileFile {
    const char* name;
    std::string piece; // repeated to fill the file
    std::vector<std::int64_t> megabytes;
};

// Ordinary settings lines of 64 bytes, at several sizes: time must grow with the size alone.
// A million empty lines is 2 MB of CR LF.
const HostileFile kHostileFiles[] = {
    {"TypicalLines", "Setting" + std::string(45, 'x') + "=123456789\r\n", {25, 50, 100, 200}},
    {"ShortLines", "a=1\r\n", {50}},
    {"EmptyLines", "\r\n", {2, 50}},
    {"OneLine", "v", {50}},
    {"NulFirst", std::string(1, '\0') + "a=1\r\n", {200}},
    {"CrOnly", "Name=value\rOther=1\r\r", {50}},
    {"LfCrMixture", "Name=value\n\rOther=1\n\r\n\r", {50}},
    {"SubEverywhere", "\x1A\x1A=\x1A\r\n\x1A\r\x1A=\n", {50}},
    {"InvalidUtf8Names", "\xff\xfe\xc3=\x80\xe3\x81\r\n\xc0\xaf\xed\xa0\x80=1\r\n", {50}},
};

// As many bits as the crafted names share: a name in 1024 candidates qualifies,
// and under the unkeyed hash each home slot gets hundreds of names.
constexpr int kSharedBits = 10;

std::vector<std::string> RandomNames(std::size_t count) {
    std::mt19937_64 random(count);
    std::vector<std::string> names;
    names.reserve(count);
    // Numbers of the crafted names' size, so that both kinds have one length.
    std::uniform_int_distribution<std::uint64_t> number(0, (count << kSharedBits) - 1);
    while (names.size() < count) {
        names.push_back(std::string(1, 'k').append(std::to_string(number(random))));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void LoadAndFindEveryName(benchmark::State& state, bool crafted) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> names =
        crafted ? NamesSharingUnkeyedHomes(count, kSharedBits) : RandomNames(count);
    {
        std::ofstream stream(BenchmarkFolder() / kFileName, std::ios::binary | std::ios::trunc);
        for (const std::string& name : names) {
            stream << name << "=1\r\n";
        }
    }
    // Out of list order, so that every lookup goes through the index.
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    for (auto _ : state) {
        TParameter parameter(nullptr);
        parameter.SetDir(BenchmarkFolder().string());
        parameter.SetFileName(kFileName);
        parameter.Load();
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(parameter.ReadText(name));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
}

// Shows the runs as usual and closes with crafted names' time against random ones'.
class TCraftedRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void PrintRatios() const {
        for (const auto& [name, seconds] : seconds_) {
            const std::string prefix = "BM_CraftedNames/";
            if (name.rfind(prefix, 0) != 0) {
                continue;
            }
            const std::string size = name.substr(prefix.size());
            const auto random = seconds_.find("BM_RandomNames/" + size);
            if (random != seconds_.end() && random->second > 0) {
                std::printf("crafted names against random ones at %-10s %.2fx\n", size.c_str(),
                            seconds / random->second);
            }
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    for (const HostileFile& file : kHostileFiles) {
        benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
            (std::string("BM_Load") + file.name).c_str(),
            [&file](benchmark::State& state) { LoadFileOf(state, file.piece); });
        for (std::int64_t megabytes : file.megabytes) {
            registered->Arg(megabytes);
        }
        registered->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    for (const bool crafted : {false, true}) {
        benchmark::RegisterBenchmark(
            crafted ? "BM_CraftedNames" : "BM_RandomNames",
            [crafted](benchmark::State& state) { LoadAndFindEveryName(state, crafted); })
            ->Arg(10000)
            ->Arg(100000)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    TCraftedRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
