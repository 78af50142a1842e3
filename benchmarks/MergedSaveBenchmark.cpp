// SPDX-License-Identifier: MIT
// The merged save: on a large file with nobody else writing, and with another writer's
// change of one line, each after one name of its own was written; and many processes that
// each save names of their own into one small file at the same moment, against one process
// that makes all their saves in a row and against QSettings' sync(), which merges too.
#include "benchmarks/MergedSaveBenchmark.h"

#include <benchmark/benchmark.h>

#include <QSettings>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "benchmarks/RawFile.h"
#include <wexo/Param.h>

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

void SaveMergedOf(benchmark::State& state, const TCorpus& corpus, bool changed) {
    const fs::path path = FreshCopy(corpus, changed ? "merged-changed.ini" : "merged-same.ini");
    const std::unique_ptr<TParameter> parameter = OpenedOn(path);
    parameter->Save();
    const auto firstValue = static_cast<off_t>(ReadFileBytes(path.string()).View().find('=') + 1);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        if (changed) {
            ChangeOneLine(path, firstValue, round);
        }
        parameter->WriteText(corpus.OneName(), "round " + std::to_string(round));
        state.ResumeTiming();
        parameter->SaveMerged();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.FileBytes()));
}

std::string WriterName(int writer, int save) {
    return "Writer" + std::to_string(writer) + "Save" + std::to_string(save);
}

// Each writer a process of its own, all started before any of them saves.
void RunWriters(int writers, const std::function<int(int)>& writer) {
    int start[2];
    if (::pipe(start) != 0) {
        std::abort();
    }
    std::vector<pid_t> children;
    for (int each = 0; each < writers; ++each) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            (void)!::read(start[0], &go, 1);
            ::_exit(writer(each));
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::abort();
        }
    }
}

int WexoWriter(const fs::path& path, int writer, const TContention& contention) {
    const std::unique_ptr<TParameter> parameter = OpenedOn(path);
    for (int save = 0; save < contention.savesEach; ++save) {
        parameter->WriteInteger(WriterName(writer, save), save);
        parameter->SaveMerged();
    }
    return 0;
}

int QSettingsWriter(const fs::path& path, int writer, const TContention& contention) {
    QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
    for (int save = 0; save < contention.savesEach; ++save) {
        settings.setValue(QString::fromStdString(WriterName(writer, save)), save);
        settings.sync();
    }
    return settings.status() == QSettings::NoError ? 0 : 1;
}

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

enum class TContender { WexoTogether, WexoAlone, QSettingsTogether };

void Contention(benchmark::State& state, const TCorpus& small, TContention contention,
                TContender contender) {
    int lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool qSettings = contender == TContender::QSettingsTogether;
        const fs::path path =
            FreshCopy(small, "contention.ini", qSettings ? TDialect::Commented : TDialect::Plain);
        state.ResumeTiming();
        switch (contender) {
        case TContender::WexoTogether:
            RunWriters(contention.writers,
                       [&](int writer) { return WexoWriter(path, writer, contention); });
            break;
        case TContender::WexoAlone:
            RunWriters(1, [&](int) {
                for (int writer = 0; writer < contention.writers; ++writer) {
                    WexoWriter(path, writer, contention);
                }
                return 0;
            });
            break;
        case TContender::QSettingsTogether:
            RunWriters(contention.writers,
                       [&](int writer) { return QSettingsWriter(path, writer, contention); });
            break;
        }
        state.PauseTiming();
        lost = qSettings ? LostQSettingsNames(path, contention) : LostWexoNames(path, contention);
        state.ResumeTiming();
    }
    state.counters["lost_names"] = lost;
}

} // namespace

void RegisterMergedSaveBenchmarks(const TCorpus& large, const TCorpus& small, bool smoke) {
    const std::string lines = std::to_string(large.Lines());
    for (const bool changed : {false, true}) {
        const std::string name =
            std::string("SaveMerged/Wexo/") + (changed ? "changed/" : "unchanged/") + lines;
        benchmark::internal::Benchmark* registered =
            benchmark::RegisterBenchmark(name.c_str(), [&large, changed](benchmark::State& state) {
                SaveMergedOf(state, large, changed);
            });
        registered->UseRealTime()->Unit(benchmark::kMillisecond);
        if (smoke) {
            registered->Iterations(1);
        } else {
            registered->MinTime(0.2)->Repetitions(3)->ReportAggregatesOnly(true);
        }
    }
    const TContention contention = smoke ? TContention{2, 5} : TContention{8, 50};
    // QSettings, far behind, runs once.
    const struct {
        const char* name;
        TContender contender;
        int rounds;
    } contenders[] = {{"Contention/Wexo/together", TContender::WexoTogether, 3},
                      {"Contention/Wexo/alone", TContender::WexoAlone, 3},
                      {"Contention/QSettings/together", TContender::QSettingsTogether, 1}};
    for (const auto& each : contenders) {
        benchmark::RegisterBenchmark(
            each.name,
            [&small, contention, contender = each.contender](benchmark::State& state) {
                Contention(state, small, contention, contender);
            })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(smoke ? 1 : each.rounds);
    }
}

} // namespace wexo
