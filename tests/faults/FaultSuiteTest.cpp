// SPDX-License-Identifier: MIT
// Every file call that a round of the store or of the shortcut writer makes, failed in
// turn. A clean round first counts the calls, so the points follow the code; strace
// confirms that the library sees every call the round makes. Each point is one driver
// process on fresh files. After each: the driver ended normally; a failure was reported
// as one (the store's exception, or false); after a failure the folder is exactly as it
// was, after a success exactly as after the clean round: same bytes, modes, owners and
// links, and no other file. A failed flush of the folder, which comes after the rename,
// is reported as such and leaves the folder as a success does.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/FaultControl.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

namespace {

namespace fs = std::filesystem;

// A few at once: the other tests share the machine, some of them waiting on a display.
constexpr int kParallelPoints = 3;
const int kErrors[] = {EIO, ENOSPC, EDQUOT, EINTR, EACCES};

struct TEntry {
    std::string kind; // "file", "link" or "folder"
    std::string content;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;

    bool operator==(const TEntry&) const = default;
};

using TSnapshot = std::map<std::string, TEntry>;

TSnapshot SnapshotOf(const fs::path& folder) {
    TSnapshot snapshot;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        ::lstat(item.path().c_str(), &status);
        TEntry entry;
        entry.mode = status.st_mode & 07777;
        entry.owner = status.st_uid;
        entry.group = status.st_gid;
        if (S_ISLNK(status.st_mode)) {
            entry.kind = "link";
            entry.content = fs::read_symlink(item.path()).string();
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = "folder";
        } else {
            entry.kind = "file";
            entry.content = FileContent(item.path());
        }
        snapshot[item.path().lexically_relative(folder).string()] = entry;
    }
    return snapshot;
}

struct TPoint {
    std::string call;
    long at = 0;
    TFaultKind kind = TFaultKind::None;
    int error = 0;

    std::string Name() const {
        std::ostringstream name;
        name << call << "#" << at << " kind " << static_cast<int>(kind) << " errno " << error;
        return name.str();
    }
};

struct TScenario {
    std::string round; // "store", "merged" or "shortcut"
    bool withoutUnnamedFiles = false;
    std::function<void(const fs::path&)> setUp;
    bool asNobody = false; // the driver runs as the user nobody (the test as root)
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

std::map<std::string, long> CountsIn(const std::string& line) {
    std::map<std::string, long> counts;
    for (const std::string& pair : Words(line)) {
        const std::size_t equals = pair.find('=');
        counts[pair.substr(0, equals)] = std::stol(pair.substr(equals + 1));
    }
    return counts;
}

class TFaultSuite : public ::testing::Test {
protected:
    // Runs the points, a few at a time; each gets its own fresh folder.
    void RunPoints(const TScenario& scenario, const std::vector<TPoint>& points) {
        std::map<pid_t, std::size_t> running;
        std::size_t next = 0;
        while (next < points.size() || !running.empty()) {
            while (next < points.size() && running.size() < kParallelPoints) {
                const pid_t child = Start(scenario, points[next], Root(next));
                running[child] = next++;
            }
            int status = 0;
            const pid_t ended = ::wait(&status);
            ASSERT_GT(ended, 0);
            const std::size_t index = running.at(ended);
            running.erase(ended);
            Check(scenario, points[index], Root(index), status);
        }
    }

    fs::path Root(std::size_t index) const { return temp_.Path() / std::to_string(index); }

    // A build in a folder that only its owner may enter (a checkout in a home folder) hides
    // the driver and the library from nobody, who runs copies of them in the temporary folder.
    std::pair<std::string, std::string> DriverAndLibrary(bool asNobody) const {
        if (!asNobody) {
            return {WEXO_FAULT_DRIVER, WEXO_FAULT_LIBRARY};
        }
        const fs::path driver = temp_.Path() / "fault_driver";
        const fs::path library = temp_.Path() / "libwexo_fault_injection.so";
        if (!fs::exists(driver)) {
            fs::copy_file(WEXO_FAULT_DRIVER, driver);
            fs::copy_file(WEXO_FAULT_LIBRARY, library);
        }
        return {driver.string(), library.string()};
    }

    pid_t Start(const TScenario& scenario, const TPoint& point, const fs::path& root,
                const std::vector<std::string>& prefix = {}) {
        fs::create_directories(root / "files");
        scenario.setUp(root / "files");
        const auto [driver, library] = DriverAndLibrary(scenario.asNobody);
        std::vector<std::string> arguments = prefix;
        for (const std::string& argument :
             {driver, scenario.round, (root / "files").string(), point.call,
              std::to_string(point.at), std::to_string(static_cast<int>(point.kind)),
              std::to_string(point.error), std::to_string(scenario.withoutUnnamedFiles)}) {
            arguments.push_back(argument);
        }
        const std::string output = (root / "output").string();
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            std::freopen(output.c_str(), "w", stdout);
            if (scenario.asNobody && !BecomeNobody()) {
                ::_exit(126);
            }
            ::setenv("LD_PRELOAD", library.c_str(), 1);
            // The leak check cannot run under strace; every other point has it.
            if (!prefix.empty()) {
                ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            }
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }

    // The driver's two lines: what it was told, what the library counted.
    static std::pair<std::string, std::string> OutputOf(const fs::path& root) {
        std::ifstream file(root / "output");
        std::string outcome, counts;
        std::getline(file, outcome);
        std::getline(file, counts);
        return {outcome, counts};
    }

    void Check(const TScenario& scenario, const TPoint& point, const fs::path& root, int status) {
        ++points_;
        const auto [outcome, counts] = OutputOf(root);
        const std::string where = scenario.round + " under " + point.Name() + ": ";
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << where << "the driver did not end normally (" << status << ")";
            return;
        }
        const TSnapshot after = SnapshotOf(root / "files");
        filesChecked_ += static_cast<long>(after.size());
        const std::vector<std::string> words = Words(outcome);
        // A failed flush of the folder comes after the rename: the new file stays.
        const bool notDurable = words.size() == 2 && words[0] == "save-not-durable" &&
                                words[1] != "0" && point.call == "fsync";
        const bool saved = outcome == "saved" || notDurable;
        const bool reported = (words.size() == 3 && words[0] == "load-failed" &&
                               words[1] == "kept" && words[2] != "0") ||
                              (words.size() == 3 && words[0] == "save-failed" && words[2] != "0") ||
                              outcome == "save-failed false" || notDurable;
        if (!saved && !reported) {
            ADD_FAILURE() << where << "told \"" << outcome << "\"";
            return;
        }
        if (after != (saved ? saved_ : old_)) {
            ++lostOrTorn_;
            ADD_FAILURE() << where << "told \"" << outcome << "\", but the folder holds another "
                          << "state than " << (saved ? "a clean save" : "before");
        }
        if (point.kind == TFaultKind::InterruptFirstTries && !saved) {
            ADD_FAILURE() << where << "an interrupted call was not tried again: " << outcome;
        }
        if (point.kind == TFaultKind::Endless && saved) {
            ADD_FAILURE() << where << "a file that never ends was loaded";
        }
        fs::remove_all(root);
    }

    // The clean round: its counts, and the folder it leaves.
    std::map<std::string, long> CleanRound(const TScenario& scenario) {
        const fs::path root = temp_.Path() / "clean";
        fs::create_directories(root / "files");
        scenario.setUp(root / "files");
        old_ = SnapshotOf(root / "files");
        fs::remove_all(root);
        int status = 0;
        ::waitpid(Start(scenario, {}, root), &status, 0);
        const auto [outcome, counts] = OutputOf(root);
        EXPECT_EQ(outcome, "saved");
        saved_ = SnapshotOf(root / "files");
        EXPECT_NE(saved_, old_);
        fs::remove_all(root);
        return CountsIn(counts);
    }

    // The calls that the round really makes, as strace sees them between the driver's
    // arming and disarming of the library, by the library's names.
    std::map<std::string, long> TracedRound(const TScenario& scenario) {
        const fs::path root = temp_.Path() / "traced";
        const std::string trace = (temp_.Path() / "trace").string();
        int status = 0;
        ::waitpid(Start(scenario, {}, root, {"strace", "-qq", "-o", trace}), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "strace did not run";
        // Everything the library counts is a file call; the kernel names several of its
        // entries after one of them.
        const std::map<std::string, std::string> group = {
            {"openat", "open"},         {"open", "open"},           {"read", "read"},
            {"write", "write"},         {"close", "close"},         {"fsync", "fsync"},
            {"fdatasync", "fsync"},     {"newfstatat", "stat"},     {"fstat", "stat"},
            {"stat", "stat"},           {"lstat", "stat"},          {"statx", "stat"},
            {"readlink", "readlink"},   {"readlinkat", "readlink"}, {"fchmod", "chmod"},
            {"fchmodat", "chmod"},      {"chmod", "chmod"},         {"fchown", "chown"},
            {"fchownat", "chown"},      {"chown", "chown"},         {"rename", "rename"},
            {"renameat", "rename"},     {"renameat2", "rename"},    {"link", "link"},
            {"linkat", "link"},         {"unlink", "unlink"},       {"unlinkat", "unlink"},
            {"getrandom", "getrandom"}, {"access", "access"},       {"faccessat", "access"},
            {"faccessat2", "access"},   {"flock", "flock"},         {"flistxattr", "flistxattr"},
            {"fgetxattr", "fgetxattr"}, {"fsetxattr", "fsetxattr"}, {"getdents64", "getdents"}};
        std::map<std::string, long> traced;
        std::ifstream lines(trace);
        bool armed = false;
        // The sanitizers probe memory through a pipe of their own, by raw system calls.
        std::set<std::string> pipeEnds;
        for (std::string line; std::getline(lines, line);) {
            const std::string call = line.substr(0, line.find('('));
            const std::string descriptor =
                line.substr(call.size() + 1, line.find_first_of(",)") - call.size() - 1);
            // The library arms and disarms with these two marks.
            if (line.find("wexo-faults-armed") != std::string::npos) {
                armed = true;
            } else if (line.find("wexo-faults-disarmed") != std::string::npos) {
                armed = false;
            } else if (call == "pipe2") {
                const std::vector<std::string> ends = Words(line.substr(7, line.find(']') - 7));
                for (const std::string& end : ends) {
                    pipeEnds.insert(end.substr(0, end.find(',')));
                }
            } else if (pipeEnds.contains(descriptor)) {
                if (call == "close") {
                    pipeEnds.erase(descriptor);
                }
            } else if (armed && group.contains(call)) {
                ++traced[group.at(call)];
            }
        }
        fs::remove_all(root);
        return traced;
    }

    void RunScenario(const TScenario& scenario) {
        const std::map<std::string, long> counts = CleanRound(scenario);
        std::map<std::string, long> grouped;
        for (const auto& [name, count] : counts) {
            const std::string group = name.starts_with("open")                   ? "open"
                                      : name.find("stat") != std::string::npos   ? "stat"
                                      : name.find("chmod") != std::string::npos  ? "chmod"
                                      : name.find("chown") != std::string::npos  ? "chown"
                                      : name.starts_with("readlink")             ? "readlink"
                                      : name.starts_with("rename")               ? "rename"
                                      : name.starts_with("link")                 ? "link"
                                      : name.starts_with("unlink")               ? "unlink"
                                      : name.find("access") != std::string::npos ? "access"
                                                                                 : name;
            grouped[group] += count;
        }
        for (const auto& [group, count] : TracedRound(scenario)) {
            EXPECT_GE(grouped[group], count)
                << scenario.round << ": the round makes " << count << " " << group
                << " calls, the library reached " << grouped[group];
        }
        std::vector<TPoint> points = {{"", 0, TFaultKind::InterruptFirstTries, 0}};
        if (counts.contains("read")) {
            points.push_back({"read", 0, TFaultKind::Endless, 0});
        }
        for (const auto& [call, count] : counts) {
            for (long at = 1; at <= count; ++at) {
                for (const int error : kErrors) {
                    points.push_back({call, at, TFaultKind::Error, error});
                }
                if (call == "read" || call == "write") {
                    points.push_back({call, at, TFaultKind::OneByte, 0});
                    points.push_back({call, at, TFaultKind::Half, 0});
                }
            }
        }
        const auto start = std::chrono::steady_clock::now();
        RunPoints(scenario, points);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
        std::printf("%s%s: %ld fault points, %ld files checked, %ld lost or torn, %.1f s\n",
                    scenario.round.c_str(), scenario.withoutUnnamedFiles ? " (named files)" : "",
                    points_, filesChecked_, lostOrTorn_, seconds.count());
        EXPECT_EQ(points_, static_cast<long>(points.size()));
        EXPECT_EQ(lostOrTorn_, 0);
    }

    TTempFolder temp_;
    TSnapshot old_;
    TSnapshot saved_;
    long points_ = 0;
    long filesChecked_ = 0;
    long lostOrTorn_ = 0;
};

// A file of another owner, so that a save must keep the owner; as root only.
void OwnedByNobody(const fs::path& path) {
    if (::geteuid() == 0) {
        ::lchown(path.c_str(), kNobody, kNobody);
    }
}

// With an attribute to copy where the file system keeps them; a copy that fails is no
// failed save.
void PlainFile(const fs::path& folder) {
    WriteFile(folder / "Wexo.ini", "Left=194\r\nTop=115\r\n", 0640);
    OwnedByNobody(folder / "Wexo.ini");
    ::setxattr((folder / "Wexo.ini").c_str(), "user.origin", "backup", 6, 0);
}

TEST_F(TFaultSuite, StoreReplacingAFile) {
    RunScenario({.round = "store", .setUp = PlainFile});
}

TEST_F(TFaultSuite, MergedSaveReplacingAFile) {
    RunScenario({.round = "merged", .setUp = PlainFile});
}

TEST_F(TFaultSuite, StoreReplacingAFileWhereFilesCannotBeUnnamed) {
    RunScenario({.round = "store", .withoutUnnamedFiles = true, .setUp = PlainFile});
}

void LinkedFile(const fs::path& folder) {
    fs::create_directory(folder / "real");
    WriteFile(folder / "real/Wexo.ini", "Left=194\r\n", 0600);
    fs::create_symlink("real/Wexo.ini", folder / "Wexo.ini");
}

TEST_F(TFaultSuite, StoreSavingThroughALink) {
    RunScenario({.round = "store", .setUp = LinkedFile});
}

// The lock is taken on the folder that the link leads to.
TEST_F(TFaultSuite, MergedSaveThroughALink) {
    RunScenario({.round = "merged", .setUp = LinkedFile});
}

// A folder that its group may write into but not read: the merged save locks the file
// too, and creates the missing file to lock it, which no fault may leave behind.
void WriteOnlyForItsGroup(const fs::path& folder) {
    ::chmod(folder.c_str(), 0730);
}

TEST_F(TFaultSuite, MergedSaveLockingTheFileItself) {
    RunScenario({.round = "merged", .setUp = [](const fs::path& folder) {
                     PlainFile(folder);
                     WriteOnlyForItsGroup(folder);
                 }});
}

TEST_F(TFaultSuite, MergedSaveCreatingTheFileThatItLocks) {
    RunScenario({.round = "merged", .setUp = WriteOnlyForItsGroup});
}

// A folder of nobody's that nobody may write into but not read, saved into by nobody, who
// can only lock the file itself.
void WriteOnlyForNobody(const fs::path& folder) {
    ::chown(folder.c_str(), kNobody, kNobody);
    ::chmod(folder.c_str(), 0300);
}

TEST_F(TFaultSuite, MergedSaveOfAWriterThatCannotReadTheFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "being nobody needs root";
    }
    RunScenario({.round = "merged",
                 .setUp =
                     [](const fs::path& folder) {
                         WriteFile(folder / "Wexo.ini", "Left=194\r\nTop=115\r\n", 0640);
                         ::chown((folder / "Wexo.ini").c_str(), kNobody, kNobody);
                         WriteOnlyForNobody(folder);
                     },
                 .asNobody = true});
}

TEST_F(TFaultSuite, FirstMergedSaveOfAWriterThatCannotReadTheFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "being nobody needs root";
    }
    RunScenario({.round = "merged", .setUp = WriteOnlyForNobody, .asNobody = true});
}

TEST_F(TFaultSuite, StoreCreatingTheFirstFile) {
    RunScenario({.round = "store", .setUp = [](const fs::path&) {}});
}

TEST_F(TFaultSuite, ShortcutWriter) {
    RunScenario({.round = "shortcut", .setUp = [](const fs::path&) {}});
}

// A pair from before, in modes that a new pair does not get, so that a pair put back
// shows as put back.
TEST_F(TFaultSuite, ShortcutReplacingAnOldPair) {
    RunScenario({.round = "shortcut", .setUp = [](const fs::path& folder) {
                     WriteFile(folder / "Wexo.lnk", "the old shortcut", 0640);
                     WriteFile(folder / "Wexo.desktop", "[Desktop Entry]\nName=old\n", 0700);
                     OwnedByNobody(folder / "Wexo.lnk");
                     OwnedByNobody(folder / "Wexo.desktop");
                 }});
}

} // namespace
