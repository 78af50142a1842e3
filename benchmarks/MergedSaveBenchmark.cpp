// SPDX-License-Identifier: MIT
// The merged save: on a large file with nobody else writing, and with another writer's
// change of one line, each after one name of its own was written; and many processes that
// each save names of their own into one small file at the same moment, against one process
// that makes all their saves in a row and against QSettings' sync(), which merges too.
#include "benchmarks/MergedSaveBenchmark.h"

#include <benchmark/benchmark.h>

#include <QSettings>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "benchmarks/RawFile.h"
#include <wexo/Param.h>

extern char** environ;

namespace wexo {

namespace {

namespace fs = std::filesystem;

struct TContention {
    int writers;
    int savesEach;
};

std::unique_ptr<TParameter> OpenedOn(const fs::path& path) {
    auto parameter = std::make_unique<TParameter>(nullptr);
    parameter->SetDir(path.parent_path().string());
    parameter->SetFileName(path.filename().string());
    parameter->Load();
    return parameter;
}

// A copy of the corpus' file that the saves may change; QSettings takes its header line
// for a malformed one, unless it is a comment.
fs::path FreshCopy(const TCorpus& corpus, const std::string& name,
                   TDialect dialect = TDialect::Plain) {
    const fs::path copy = corpus.Folder() / name;
    fs::copy_file(corpus.Path(dialect), copy, fs::copy_options::overwrite_existing);
    return copy;
}

// Another writer changes the first byte of a value, in place.
void ChangeOneLine(const fs::path& path, off_t at, int round) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const char digit = static_cast<char>('0' + round % 10);
    if (file < 0 || ::pwrite(file, &digit, 1, at) != 1) {
        std::abort();
    }
    ::close(file);
}

std::string WriterName(int writer, int save) {
    return "Writer" + std::to_string(writer) + "Save" + std::to_string(save);
}

int WexoWriter(const std::string& path, int writer, int savesEach) {
    const std::unique_ptr<TParameter> parameter = OpenedOn(path);
    for (int save = 0; save < savesEach; ++save) {
        parameter->WriteInteger(WriterName(writer, save), save);
        parameter->SaveMerged();
    }
    return 0;
}

int QSettingsWriter(const std::string& path, int writer, int savesEach) {
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    for (int save = 0; save < savesEach; ++save) {
        settings.setValue(QString::fromStdString(WriterName(writer, save)), save);
        settings.sync();
    }
    return settings.status() == QSettings::NoError ? 0 : 1;
}

enum class TContender { WexoTogether, WexoAlone, QSettingsTogether };

// Writer processes, each this program started afresh and waiting for Go(): a fork of this
// large process would make the figure the cost of copying its memory, not of the saves.
class TWriterProcesses {
public:
    TWriterProcesses(TContender contender, const fs::path& path, TContention contention) {
        int ready[2];
        int go[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) {
            std::abort();
        }
        go_ = go[1];
        const bool alone = contender == TContender::WexoAlone;
        const std::string store = contender == TContender::QSettingsTogether ? "QSettings" : "Wexo";
        const int processes = alone ? 1 : contention.writers;
        for (int process = 0; process < processes; ++process) {
            // The one process alone makes every writer's saves in a row.
            Start({store, path.string(), std::to_string(process),
                   std::to_string(alone ? contention.writers : 1),
                   std::to_string(contention.savesEach)},
                  ready[1], go[0]);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char got = 0;
        for (int process = 0; process < processes; ++process) {
            if (::read(ready[0], &got, 1) != 1) {
                std::abort();
            }
        }
        ::close(ready[0]);
    }
    TWriterProcesses(const TWriterProcesses&) = delete;
    TWriterProcesses& operator=(const TWriterProcesses&) = delete;

    // All of them begin at once; returns when they have all ended well.
    void Go() {
        ::close(go_);
        for (const pid_t child : children_) {
            int status = 0;
            if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0) {
                std::abort();
            }
        }
    }

private:
    // The child says it is ready on its standard output and waits on its standard input.
    void Start(std::vector<std::string> arguments, int ready, int go) {
        arguments.insert(arguments.begin(), {"/proc/self/exe", kMergedSaveWriterChild});
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, go, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ready, STDOUT_FILENO);
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            std::abort();
        }
        children_.push_back(child);
    }

    int go_ = -1;
    std::vector<pid_t> children_;
};

int LostWexoNames(const fs::path& path, const TContention& contention) {
    const std::unique_ptr<TParameter> parameter = OpenedOn(path);
    int lost = 0;
    for (int writer = 0; writer < contention.writers; ++writer) {
        for (int save = 0; save < contention.savesEach; ++save) {
            lost += parameter->ValueExists(WriterName(writer, save)) ? 0 : 1;
        }
    }
    return lost;
}

int LostQSettingsNames(const fs::path& path, const TContention& contention) {
    const QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
    int lost = 0;
    for (int writer = 0; writer < contention.writers; ++writer) {
        for (int save = 0; save < contention.savesEach; ++save) {
            lost += settings.contains(QString::fromStdString(WriterName(writer, save))) ? 0 : 1;
        }
    }
    return lost;
}

// One round on a fresh copy of the small file: the seconds from the go to the end of the
// last writer; the names missing afterwards are added to `lost`.
double Round(const TCorpus& small, TContention contention, TContender contender, int& lost) {
    const bool qSettings = contender == TContender::QSettingsTogether;
    const fs::path path =
        FreshCopy(small, "contention.ini", qSettings ? TDialect::Commented : TDialect::Plain);
    TWriterProcesses writers(contender, path, contention);
    const auto start = std::chrono::steady_clock::now();
    writers.Go();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    lost += qSettings ? LostQSettingsNames(path, contention) : LostWexoNames(path, contention);
    return seconds.count();
}

void Contention(benchmark::State& state, const TCorpus& small, TContention contention,
                TContender contender) {
    const bool besideAlone = contender == TContender::WexoTogether;
    int lost = 0;
    int rounds = 0;
    double aloneSeconds = 0;
    for (auto _ : state) {
        // One process alone takes turns with the writers together, first and second in
        // turn, so that both meet the disk and the processors as they are at that moment.
        const bool aloneFirst = rounds++ % 2 == 0;
        if (besideAlone && aloneFirst) {
            aloneSeconds += Round(small, contention, TContender::WexoAlone, lost);
        }
        state.SetIterationTime(Round(small, contention, contender, lost));
        if (besideAlone && !aloneFirst) {
            aloneSeconds += Round(small, contention, TContender::WexoAlone, lost);
        }
    }
    if (besideAlone) {
        state.counters["alone_seconds"] = aloneSeconds / rounds;
    }
    state.counters["lost_names"] = lost;
    state.counters["writers"] = contention.writers;
    state.counters["saves_each"] = contention.savesEach;
}

} // namespace

int RunMergedSaveWriterChild(int argc, char** argv) {
    if (argc != 7) {
        return 2;
    }
    const std::string store = argv[2];
    const std::string path = argv[3];
    const int first = std::stoi(argv[4]);
    const int writers = std::stoi(argv[5]);
    const int savesEach = std::stoi(argv[6]);
    if (::write(STDOUT_FILENO, "r", 1) != 1) {
        return 1;
    }
    ::close(STDOUT_FILENO);
    char go = 0;
    (void)!::read(STDIN_FILENO, &go, 1);
    const auto writer = store == "QSettings" ? QSettingsWriter : WexoWriter;
    for (int each = first; each < first + writers; ++each) {
        if (writer(path, each, savesEach) != 0) {
            return 1;
        }
    }
    return 0;
}

std::vector<TTurn> MergedSaveTurns(const TCorpus& large) {
    std::vector<TTurn> turns;
    for (const bool changed : {false, true}) {
        const fs::path path = FreshCopy(large, changed ? "merged-changed.ini" : "merged-same.ini");
        const std::shared_ptr<TParameter> parameter = OpenedOn(path);
        parameter->Save();
        const auto firstValue =
            static_cast<off_t>(ReadFileBytes(path.string()).View().find('=') + 1);
        auto round = std::make_shared<int>(0);
        turns.push_back({std::string("SaveMerged/Wexo/") + (changed ? "changed/" : "unchanged/") +
                             std::to_string(large.Lines()),
                         [&large, parameter, path, firstValue, round, changed] {
                             ++*round;
                             if (changed) {
                                 ChangeOneLine(path, firstValue, *round);
                             }
                             parameter->WriteText(large.OneName(),
                                                  "round " + std::to_string(*round));
                         },
                         [parameter] { parameter->SaveMerged(); }});
    }
    return turns;
}

void RegisterContentionBenchmarks(const TCorpus& small, bool smoke) {
    const TContention contention = smoke ? TContention{2, 5} : TContention{8, 50};
    // Wexo's figures are the median of five repetitions of two rounds each way, since each
    // round waits on hundreds of flushes of the disk; QSettings, far behind, runs once.
    for (const TContender contender : {TContender::WexoTogether, TContender::QSettingsTogether}) {
        const bool wexo = contender == TContender::WexoTogether;
        benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(
            wexo ? "Contention/Wexo/together" : "Contention/QSettings/together",
            [&small, contention, contender](benchmark::State& state) {
                Contention(state, small, contention, contender);
            });
        registered->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke || !wexo) {
            registered->Iterations(1);
        } else {
            // Every repetition goes to the JSON output, whose names lost in any count.
            registered->Iterations(2)->Repetitions(5)->DisplayAggregatesOnly(true);
        }
    }
}

} // namespace wexo
