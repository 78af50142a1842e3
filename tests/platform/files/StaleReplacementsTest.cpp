// SPDX-License-Identifier: MIT
// Replacement files that killed saves leave behind are removed by the next save, and
// nothing else is: not a running save's, not a file that only looks like one.
#include "platform/files/Files.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/files/WithoutProc.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 2000;

std::string SaveText(long save) {
    return "Left=194\r\nSave=" + std::to_string(save) + "\r\n";
}

// What save_until_killed writes, whole.
bool IsWholeSave(const std::string& content) {
    return content.starts_with("Left=194\r\nSave=") && content.ends_with("\r\n") &&
           content.find("\r\n", 10) == content.size() - 2;
}

// Starts a process that saves the file until it is killed, and waits for its first save.
pid_t StartSaving(const std::string& path) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    std::string program = WEXO_SAVE_UNTIL_KILLED;
    std::string file = path;
    char* arguments[] = {program.data(), file.data(), nullptr};
    pid_t saver = -1;
    if (::posix_spawn(&saver, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
        saver = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    char byte = 0;
    if (saver > 0 && ::read(ready[0], &byte, 1) != 1) {
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        saver = -1;
    }
    ::close(ready[0]);
    return saver;
}

// Kills saves of a small file at random points, then saves once more. Gives the number of
// replacement files left, or -1 when a kill left the file torn.
int KillSavesThenSave(const fs::path& folder) {
    const std::string path = folder / "Wexo.ini";
    WriteFile(path, SaveText(0), 0640);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> microseconds(0, 500);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t saver = StartSaving(path);
        if (saver < 0) {
            std::fprintf(stderr, "cannot start %s\n", WEXO_SAVE_UNTIL_KILLED);
            return -1;
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        if (!IsWholeSave(FileContent(path))) {
            std::fprintf(stderr, "kill %d left \"%s\"\n", kill, FileContent(path).c_str());
            return -1;
        }
    }
    if (ReplaceWholeFile(path, SaveText(0)).result != TReplaceResult::Replaced) {
        return -1;
    }
    return static_cast<int>(ReplacementFilesIn(folder).size());
}

// Two processes save into one folder at once; each save's own replacement file must
// survive the other's removal of stale ones. Gives the number of failed saves.
int SaveTogether(const fs::path& folder) {
    constexpr int kSaves = 300;
    pid_t savers[2];
    for (int saver = 0; saver < 2; ++saver) {
        savers[saver] = ::fork();
        if (savers[saver] == 0) {
            const std::string path = folder / ("saver" + std::to_string(saver) + ".ini");
            int failed = 0;
            for (int save = 0; save < kSaves; ++save) {
                failed += ReplaceWholeFile(path, SaveText(save)).result != TReplaceResult::Replaced;
            }
            ::_exit(failed);
        }
    }
    int failed = 0;
    for (const pid_t saver : savers) {
        int status = 0;
        ::waitpid(saver, &status, 0);
        failed += WIFEXITED(status) ? WEXITSTATUS(status) : kSaves;
    }
    return failed;
}

// With /proc the new file is unnamed until it is whole; without, it has its name from
// the start, so that far more kills leave one behind.
class KilledSaves : public ::testing::TestWithParam<bool> {
protected:
    int Run(const std::function<int()>& body) {
        if (!GetParam()) {
            return RunInChild(body);
        }
        const int result = RunWithoutProc(body);
        if (result == kNoMountNamespace) {
            skipped_ = true;
        }
        return result;
    }
    bool skipped_ = false;
};

// In memory where the machine has it: a process is killed only once its flush to a disk
// is done, which would make the kills wait for the disk, not land at random points.
std::filesystem::path MemoryFolder() {
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                     : std::filesystem::temp_directory_path();
}

TEST_P(KilledSaves, LeaveNothingAfterTheNextSave) {
    TTempFolder folder(MemoryFolder());
    const int left = Run([&] { return KillSavesThenSave(folder.Path()) + 1; }) - 1;
    if (skipped_) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    EXPECT_EQ(left, 0) << "-1 is a torn file";
    EXPECT_EQ(ReplacementFilesIn(folder.Path()), std::vector<std::string>());
}

TEST_P(KilledSaves, SpareARunningSave) {
    TTempFolder folder;
    const int failed = Run([&] { return SaveTogether(folder.Path()); });
    if (skipped_) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ReplacementFilesIn(folder.Path()), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaves, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NoProc" : "Proc"; });

// Only a plain file of one link under exactly the store's name, which no lock holds, is a
// killed save's.
TEST(StaleReplacementNames, OnlyTheStoresOwnUnlockedFilesAreRemoved) {
    TTempFolder folder;
    const std::string prefix(kReplacementFilePrefix);
    const std::vector<std::string> foreign = {prefix + "0123456789abcde",
                                              prefix + "0123456789abcdef0",
                                              prefix + "0123456789ABCDEF",
                                              prefix + "0123456789abcdeg",
                                              prefix + "notours",
                                              "x" + prefix + "0123456789abcdef",
                                              prefix.substr(1) + "0123456789abcdef"};
    for (const std::string& name : foreign) {
        WriteFile(folder / name, name, 0600);
    }
    WriteFile(folder / "target", "linked", 0600);
    fs::create_symlink(folder / "target", folder / (prefix + "1111111111111111"));
    fs::create_directory(folder / (prefix + "2222222222222222"));
    ::mkfifo((folder / (prefix + "3333333333333333")).c_str(), 0600);
    fs::create_hard_link(folder / "target", folder / (prefix + "4444444444444444"));
    // A running save's file, locked as its save locks it.
    const std::string running = folder / (prefix + "5555555555555555");
    WriteFile(running, "running", 0600);
    const int lock = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const std::string stale = folder / (prefix + "6666666666666666");
    WriteFile(stale, "stale", 0640);

    ASSERT_EQ(ReplaceWholeFile(folder / "Wexo.ini", "saved").result, TReplaceResult::Replaced);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(FileContent(running), "running");
    for (const std::string& name : foreign) {
        EXPECT_EQ(FileContent(folder / name), name);
    }
    EXPECT_TRUE(fs::is_symlink(folder / (prefix + "1111111111111111")));
    EXPECT_TRUE(fs::is_directory(folder / (prefix + "2222222222222222")));
    EXPECT_TRUE(fs::is_fifo(folder / (prefix + "3333333333333333")));
    EXPECT_EQ(FileContent(folder / (prefix + "4444444444444444")), "linked");
    ::close(lock);

    // Once its save is gone, the next save removes it.
    ASSERT_EQ(ReplaceWholeFile(folder / "Wexo.ini", "again").result, TReplaceResult::Replaced);
    EXPECT_FALSE(fs::exists(running));
}

} // namespace
