// SPDX-License-Identifier: MIT
// Wexo's store beside its peers, in one run on the same files: Load (ready for
// lookups), reading and writing every name once, a durable Save freshly loaded and
// after every name was written, the peak memory of a Load, the window's first-run
// file from open to save, and the merged save (MergedSaveBenchmark.cpp). Each
// benchmark is named Operation/Store/Shape/Lines; tools/benchmark-table.py turns the
// JSON output into the comparison table.
//
// --smoke runs everything once on small files, to show that it all still works. The
// exit code is 1 when a store read values that are not in its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "benchmarks/Corpus.h"
#include "benchmarks/MergedSaveBenchmark.h"
#include "benchmarks/PeakMemory.h"
#include "benchmarks/PeerStore.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

const fs::path& BenchmarkFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "wexo-side-by-side-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] { fs::remove_all(BenchmarkFolder()); }) == 0;
    (void)removedAtExit;
    return folder;
}

struct TSettings {
    bool smoke = false;
};
TSettings settings;
// Set by a benchmark that found a store misbehaving; the exit code says so.
bool failed = false;

using TOperation = std::function<void(benchmark::State&, const TPeer&, const TCorpus&)>;

// The store, with its file written and the corpus in its own types, before any timing.
std::unique_ptr<TPeerStore> ReadyStore(const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = peer.make();
    corpus.Path(store->Dialect());
    store->Prepare(corpus);
    return store;
}

void Load(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    for (auto _ : state) {
        state.PauseTiming();
        store->Reset(corpus);
        state.ResumeTiming();
        store->Load(corpus);
    }
}

// Reads leave the store as it was, so one Load serves every round; the names come
// shuffled, so no round finds the last one's lines in the caches.
void ReadEvery(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    store->Reset(corpus);
    store->Load(corpus);
    std::size_t read = 0;
    for (auto _ : state) {
        read = store->ReadEvery(corpus);
        benchmark::DoNotOptimize(read);
    }
    // A store that missed names would look fast.
    if (read != corpus.ValueBytes()) {
        failed = true;
        state.SkipWithError("the values read are not the values in the file");
    }
    state.SetItemsProcessed(state.iterations() * corpus.Lines());
}

// Each round starts from a fresh Load, so that every write replaces a loaded value.
void WriteEvery(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    for (auto _ : state) {
        state.PauseTiming();
        store->Reset(corpus);
        store->Load(corpus);
        state.ResumeTiming();
        store->WriteEvery(corpus);
    }
    state.SetItemsProcessed(state.iterations() * corpus.Lines());
}

std::string SavedPath(const TPeer& peer, const TCorpus& corpus) {
    return (corpus.Folder() / (std::string("saved-") + peer.name + ".ini")).string();
}

void Save(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    store->Reset(corpus);
    store->Load(corpus);
    const std::string path = SavedPath(peer, corpus);
    for (auto _ : state) {
        store->Save(path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.FileBytes()));
}

// As Save, with every name written first: what a store keeps of its changes
// decides how much of its text it must gather.
void SaveAfterWriteEvery(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    store->Reset(corpus);
    store->Load(corpus);
    store->WriteEvery(corpus);
    const std::string path = SavedPath(peer, corpus);
    for (auto _ : state) {
        store->Save(path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.FileBytes()));
}

// What the window does with its parameter file in one run: open it, read its ten
// settings, write them, save.
void FirstRun(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::unique_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    const std::string path = SavedPath(peer, corpus);
    for (auto _ : state) {
        state.PauseTiming();
        store->Reset(corpus);
        state.ResumeTiming();
        store->Load(corpus);
        if (peer.reads) {
            benchmark::DoNotOptimize(store->ReadEvery(corpus));
        }
        if (peer.writes) {
            store->WriteEvery(corpus);
        }
        store->Save(path);
    }
}

void PeakMemory(benchmark::State& state, const TPeer& peer, const TCorpus& corpus) {
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = PeakBytesOfLoad(peer.name, corpus);
    }
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["file_bytes"] = static_cast<double>(corpus.FileBytes());
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(corpus.FileBytes());
}

std::deque<TCorpus> corpora;

void Register(const char* operation, const TOperation& run, const TPeer& peer,
              const TCorpus& corpus, bool once = false) {
    const std::string name = std::string(operation) + "/" + peer.name + "/" +
                             ShapeName(corpus.Shape()) + "/" + std::to_string(corpus.Lines());
    benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
        name.c_str(), [run, &peer, &corpus](benchmark::State& state) { run(state, peer, corpus); });
    registered->UseRealTime()->Unit(
        corpus.Shape() == TLineShape::FirstRun ? benchmark::kMicrosecond : benchmark::kMillisecond);
    if (settings.smoke || once) {
        registered->Iterations(1);
    } else if (peer.measuredOnce && corpus.Shape() != TLineShape::FirstRun) {
        registered->MinTime(0.2);
    } else {
        registered->MinTime(0.2)->Repetitions(3)->ReportAggregatesOnly(true);
    }
}

enum TRows : unsigned { kOperations = 1, kMemory = 2, kFirstRun = 4 };

const TCorpus& CorpusOf(TLineShape shape, std::int64_t lines) {
    for (const TCorpus& corpus : corpora) {
        if (corpus.Shape() == shape && (shape == TLineShape::FirstRun || corpus.Lines() == lines)) {
            return corpus;
        }
    }
    return corpora.emplace_back(BenchmarkFolder(), shape, lines);
}

void RegisterShape(TLineShape shape, std::int64_t lines, unsigned rows,
                   const std::vector<std::string>& only = {}) {
    const TCorpus& corpus = CorpusOf(shape, lines);
    for (const TPeer& peer : Peers()) {
        if (!only.empty() && std::find(only.begin(), only.end(), peer.name) == only.end()) {
            continue;
        }
        if (rows & kOperations) {
            Register("Load", Load, peer, corpus);
            if (peer.reads) {
                Register("ReadEvery", ReadEvery, peer, corpus);
            }
            if (peer.writes) {
                Register("WriteEvery", WriteEvery, peer, corpus);
            }
            if (peer.saves) {
                Register("Save", Save, peer, corpus);
            }
            if (peer.writes && peer.saves) {
                Register("SaveAfterWriteEvery", SaveAfterWriteEvery, peer, corpus);
            }
        }
        if (rows & kMemory) {
            // A peak of one Load in a fresh process does not vary from run to run.
            Register("PeakMemory", PeakMemory, peer, corpus, true);
        }
        if ((rows & kFirstRun) && peer.saves) {
            Register("FirstRun", FirstRun, peer, corpus);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kPeakMemoryChild) == 0) {
        return RunPeakMemoryChild(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], kMergedSaveWriterChild) == 0) {
        return RunMergedSaveWriterChild(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
        settings.smoke = true;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    const std::int64_t largest = settings.smoke ? 1000 : 1000000;
    RegisterShape(TLineShape::Long, largest, kOperations | kMemory);
    // Lines that fit a string's own buffer: the peers' figures barely change, Wexo's do.
    RegisterShape(TLineShape::Short, largest, kOperations, {"Wexo", "unordered_map", "raw"});
    RegisterShape(TLineShape::Short, largest, kMemory);
    RegisterShape(TLineShape::Tiny, largest, kMemory);
    // How the cost per name grows from a tenth of the lines, against the plain map.
    RegisterShape(TLineShape::Long, largest / 10, kOperations, {"Wexo", "unordered_map", "raw"});
    RegisterShape(TLineShape::FirstRun, 0, kFirstRun);
    RegisterMergedSaveBenchmarks(CorpusOf(TLineShape::Long, largest),
                                 CorpusOf(TLineShape::FirstRun, 0), settings.smoke);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
