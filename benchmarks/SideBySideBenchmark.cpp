// SPDX-License-Identifier: MIT
// Wexo's store beside its peers, in one run on the same files: Load (ready for
// lookups), reading and writing every name once, a durable Save freshly loaded and
// after every name was written, the peak memory of a Load, the window's first-run
// file from open to save, and the merged save (MergedSaveBenchmark.cpp). The figures
// that a goal compares are taken in turns (Turns.h): each is a counter named
// Operation/Store/Shape/Lines of a benchmark Turns/...; tools/benchmark-table.py turns the
// JSON output into the comparison table.
//
// --smoke runs everything once on small files, to show that it all still works;
// --figures=REGEX leaves out the figures taken in turns whose names do not match. The
// exit code is 1 when a store read values that are not in its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "benchmarks/Corpus.h"
#include "benchmarks/MergedSaveBenchmark.h"
#include "benchmarks/PeakMemory.h"
#include "benchmarks/PeerStore.h"
#include "benchmarks/Turns.h"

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

// The first-run file takes a millisecond or so: many rounds.
constexpr int kFirstRunRounds = 201;
// The store, with its file written and the corpus in its own types, before any timing.
std::shared_ptr<TPeerStore> ReadyStore(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = peer.make();
    corpus.Path(store->Dialect());
    store->Prepare(corpus);
    return store;
}

std::shared_ptr<TPeerStore> LoadedStore(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    store->Reset(corpus);
    store->Load(corpus);
    return store;
}

std::string FigureName(const char* operation, const TPeer& peer, const TCorpus& corpus) {
    return std::string(operation) + "/" + peer.name + "/" + ShapeName(corpus.Shape()) + "/" +
           std::to_string(corpus.Lines());
}

// One file for each store and operation, so that no store's save replaces another's file.
std::string SavedPath(const char* operation, const TPeer& peer, const TCorpus& corpus) {
    return (corpus.Folder() / (std::string("saved-") + operation + "-" + peer.name + ".ini"))
        .string();
}

TTurn Load(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    return {.name = FigureName("Load", peer, corpus),
            .prepare = [store, &corpus] { store->Reset(corpus); },
            .timed = [store, &corpus] { store->Load(corpus); }};
}

// Reads leave the store as it was, so one Load serves every turn; the names come
// shuffled, so no turn finds the last one's lines in the caches.
TTurn ReadEvery(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = LoadedStore(peer, corpus);
    auto read = std::make_shared<std::size_t>(0);
    const std::string name = FigureName("ReadEvery", peer, corpus);
    return {.name = name,
            .timed =
                [store, read, &corpus] {
                    *read = store->ReadEvery(corpus);
                    benchmark::DoNotOptimize(*read);
                },
            // A store that missed names would look fast.
            .fault =
                [read, name, &corpus] {
                    return *read == corpus.ValueBytes()
                               ? std::string()
                               : name + ": the values read are not the values in the file";
                }};
}

// Each pass starts from a fresh Load, so that every write replaces a loaded value.
TTurn WriteEvery(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    return {.name = FigureName("WriteEvery", peer, corpus),
            .prepare =
                [store, &corpus] {
                    store->Reset(corpus);
                    store->Load(corpus);
                },
            .timed = [store, &corpus] { store->WriteEvery(corpus); }};
}

TTurn Save(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = LoadedStore(peer, corpus);
    return {.name = FigureName("Save", peer, corpus),
            .timed = [store, path = SavedPath("Save", peer, corpus)] { store->Save(path); }};
}

// As Save, with every name written first: what a store keeps of its changes
// decides how much of its text it must gather.
TTurn SaveAfterWriteEvery(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = LoadedStore(peer, corpus);
    store->WriteEvery(corpus);
    return {.name = FigureName("SaveAfterWriteEvery", peer, corpus),
            .timed = [store, path = SavedPath("SaveAfterWriteEvery", peer, corpus)] {
                store->Save(path);
            }};
}

// What the window does with its parameter file in one run: open it, read its ten
// settings, write them, save.
TTurn FirstRun(const TPeer& peer, const TCorpus& corpus) {
    std::shared_ptr<TPeerStore> store = ReadyStore(peer, corpus);
    return {.name = FigureName("FirstRun", peer, corpus),
            .prepare = [store, &corpus] { store->Reset(corpus); },
            .timed =
                [store, &peer, &corpus, path = SavedPath("FirstRun", peer, corpus)] {
                    store->Load(corpus);
                    if (peer.reads) {
                        benchmark::DoNotOptimize(store->ReadEvery(corpus));
                    }
                    if (peer.writes) {
                        store->WriteEvery(corpus);
                    }
                    store->Save(path);
                }};
}

struct TOperation {
    const char* name;
    TTurn (*turn)(const TPeer&, const TCorpus&);
    bool (*can)(const TPeer&);
};

constexpr TOperation kLoad{"Load", Load, [](const TPeer&) { return true; }};
constexpr TOperation kReadEvery{"ReadEvery", ReadEvery,
                                [](const TPeer& peer) { return peer.reads; }};
constexpr TOperation kWriteEvery{"WriteEvery", WriteEvery,
                                 [](const TPeer& peer) { return peer.writes; }};
constexpr TOperation kSave{"Save", Save, [](const TPeer& peer) { return peer.saves; }};
constexpr TOperation kSaveAfterWriteEvery{
    "SaveAfterWriteEvery", SaveAfterWriteEvery,
    [](const TPeer& peer) { return peer.writes && peer.saves; }};
constexpr TOperation kFirstRun{"FirstRun", FirstRun, [](const TPeer& peer) { return peer.saves; }};

// One operation of one store on one file; a file of fewer lines takes as many more passes.
struct TContender {
    const TOperation* operation;
    const TPeer* peer;
    const TCorpus* corpus;
    int passes;
};

struct TGroup {
    std::vector<TContender> contenders;
    // Turns that are not a store's operation: the merged save.
    std::function<std::vector<TTurn>()> more = {};
};

void Register(const std::string& name, TGroup group, int rounds) {
    std::erase_if(group.contenders, [](const TContender& contender) {
        return !FigureWanted(
            FigureName(contender.operation->name, *contender.peer, *contender.corpus));
    });
    if (group.contenders.empty() && !group.more) {
        return;
    }
    const bool microseconds = !group.contenders.empty() &&
                              group.contenders.front().corpus->Shape() == TLineShape::FirstRun;
    RegisterTurns(
        name,
        [group = std::move(group)] {
            std::vector<TTurn> turns;
            for (const TContender& contender : group.contenders) {
                turns.push_back(contender.operation->turn(*contender.peer, *contender.corpus));
                turns.back().passes = contender.passes;
            }
            if (group.more) {
                for (TTurn& turn : group.more()) {
                    turns.push_back(std::move(turn));
                }
            }
            return turns;
        },
        settings.smoke ? 1 : rounds, microseconds);
}

// How many rounds a figure takes alone: three for the stores near the best, like the
// medians of three they were before; one for those far behind on every row.
int RoundsAlone(const TPeer& peer, const TCorpus& corpus) {
    if (corpus.Shape() == TLineShape::FirstRun) {
        return kFirstRunRounds;
    }
    return peer.measuredOnce ? 1 : 3;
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

// A peak of one Load in a fresh process does not vary from run to run.
void RegisterPeakMemory(const TCorpus& corpus) {
    for (const TPeer& peer : Peers()) {
        benchmark::RegisterBenchmark(
            FigureName("PeakMemory", peer, corpus).c_str(),
            [&peer, &corpus](benchmark::State& state) { PeakMemory(state, peer, corpus); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

std::deque<TCorpus> corpora;

const TCorpus& CorpusOf(TLineShape shape, std::int64_t lines) {
    for (const TCorpus& corpus : corpora) {
        if (corpus.Shape() == shape && (shape == TLineShape::FirstRun || corpus.Lines() == lines)) {
            return corpus;
        }
    }
    return corpora.emplace_back(BenchmarkFolder(), shape, lines);
}

std::vector<TContender> Contenders(const TOperation& operation,
                                   std::initializer_list<const TPeer*> peers, const TCorpus& corpus,
                                   int passes = 1) {
    std::vector<TContender> contenders;
    for (const TPeer* peer : peers) {
        if (operation.can(*peer)) {
            contenders.push_back({&operation, peer, &corpus, passes});
        }
    }
    return contenders;
}

// Every figure of the table: those whose ratio a goal judges in turns with each other,
// round by round; the others as before, each store alone.
void RegisterFigures(std::int64_t largest) {
    const TCorpus& large = CorpusOf(TLineShape::Long, largest);
    // How the cost per name grows from a tenth of the lines, against the plain map.
    const TCorpus& tenth = CorpusOf(TLineShape::Long, largest / 10);
    const TCorpus& firstRun = CorpusOf(TLineShape::FirstRun, 0);
    const TPeer* wexo = FindPeer("Wexo");
    const TPeer* map = FindPeer("unordered_map");
    const TPeer* raw = FindPeer("raw");
    const TPeer* gKeyFile = FindPeer("GKeyFile");
    const auto withTenth = [&](const TOperation& operation,
                               std::initializer_list<const TPeer*> peers) {
        TGroup group{.contenders = Contenders(operation, peers, large)};
        for (const TContender& contender : Contenders(operation, {wexo, map}, tenth, 10)) {
            group.contenders.push_back(contender);
        }
        return group;
    };
    TGroup saves{.contenders = Contenders(kSave, {wexo, raw}, large),
                 .more = [&large] { return MergedSaveTurns(large); }};
    saves.contenders.push_back({&kSaveAfterWriteEvery, wexo, &large, 1});

    // Enough rounds for a steady median in about as long as the figures took alone.
    const struct {
        const char* name;
        TGroup group;
        int rounds;
    } judged[] = {
        {"Load/long", withTenth(kLoad, {wexo, raw, map}), 9},
        {"ReadEvery/long", withTenth(kReadEvery, {wexo, map, gKeyFile}), 7},
        {"WriteEvery/long", withTenth(kWriteEvery, {wexo, map, gKeyFile}), 7},
        {"Save/long", saves, 15},
        {"FirstRun", {.contenders = Contenders(kFirstRun, {wexo, raw}, firstRun)}, kFirstRunRounds},
    };
    std::set<std::string> inTurns;
    for (const auto& [name, group, rounds] : judged) {
        for (const TContender& contender : group.contenders) {
            inTurns.insert(
                FigureName(contender.operation->name, *contender.peer, *contender.corpus));
        }
        Register(name, group, rounds);
    }

    const TOperation* const operations[] = {&kLoad, &kReadEvery, &kWriteEvery, &kSave,
                                            &kSaveAfterWriteEvery};
    const auto registerAlone = [&](const TOperation& operation, const TCorpus& corpus) {
        for (const TPeer& peer : Peers()) {
            const std::string name = FigureName(operation.name, peer, corpus);
            if (operation.can(peer) && inTurns.count(name) == 0) {
                Register(name, {.contenders = {{&operation, &peer, &corpus, 1}}},
                         RoundsAlone(peer, corpus));
            }
        }
    };
    for (const TOperation* operation : operations) {
        registerAlone(*operation, large);
    }
    registerAlone(kFirstRun, firstRun);
    // Lines that fit a string's own buffer: the peers' figures barely change, Wexo's do.
    const TCorpus& shortLines = CorpusOf(TLineShape::Short, largest);
    for (const TOperation* operation : operations) {
        Register(std::string(operation->name) + "/short",
                 {.contenders = Contenders(*operation, {wexo, map, raw}, shortLines)}, 3);
    }

    RegisterPeakMemory(large);
    RegisterPeakMemory(shortLines);
    RegisterPeakMemory(CorpusOf(TLineShape::Tiny, largest));
    RegisterContentionBenchmarks(firstRun, settings.smoke);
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
    // --figures=REGEX: of each benchmark in turns, only the figures whose names match it.
    const std::string_view figures = "--figures=";
    char** const end = std::remove_if(argv + 1, argv + argc, [&](const char* argument) {
        if (std::string_view(argument).starts_with(figures)) {
            TakeOnlyFigures(argument + figures.size());
            return true;
        }
        return false;
    });
    argc = static_cast<int>(end - argv);
    RegisterFigures(settings.smoke ? 1000 : 1000000);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return SomeTurnFailed() ? 1 : 0;
}
