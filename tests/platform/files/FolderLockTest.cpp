// SPDX-License-Identifier: MIT
// The lock of a merged save, taken by real processes on real folders. A wait of zero is a
// probe that never blocks: it tells "held by another" from "free" without a clock.
#include "platform/files/FolderLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr milliseconds kProbe{0};
constexpr milliseconds kPatience{10000};

// A folder that its owner, nobody, may write into and search but not read, with a file
// that nobody may read and write.
class TWriteOnlyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "a folder of another user needs root";
        }
        fs::create_directory(folder_);
        ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
        ::chmod(folder_.c_str(), 0300);
        WriteFile(there_, "A=1\r\n", 0666);
    }

    TTempFolder temp_;
    const std::string folder_ = temp_ / "write-only";
    const std::string there_ = folder_ + "/there.ini";
    const std::string missing_ = folder_ + "/missing.ini";
};

// A child process, as nobody, that holds the lock for `path` until it is destroyed.
class THeldByNobody {
public:
    explicit THeldByNobody(const std::string& path) {
        int ready[2];
        int end[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(end), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(end[1]);
            if (!BecomeNobody()) {
                ::_exit(99);
            }
            {
                TFolderLock lock;
                const char taken = lock.Take(path, kPatience) ? 'n' : 'y';
                (void)!::write(ready[1], &taken, 1);
                char ignored = 0;
                (void)!::read(end[0], &ignored, 1);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(end[0]);
        end_ = end[1];
        char taken = 0;
        EXPECT_EQ(::read(ready[0], &taken, 1), 1);
        EXPECT_EQ(taken, 'y');
        ::close(ready[0]);
    }
    ~THeldByNobody() {
        ::close(end_);
        ::waitpid(child_, nullptr, 0);
    }
    THeldByNobody(const THeldByNobody&) = delete;
    THeldByNobody& operator=(const THeldByNobody&) = delete;

private:
    pid_t child_ = -1;
    int end_ = -1;
};

// A replace writes into the folder that the link leads to, so that is the one to lock.
TEST(FolderLockTest, TheFolderThatALinkLeadsToIsLocked) {
    TTempFolder folder;
    fs::create_directory(folder / "real");
    fs::create_directory(folder / "links");
    WriteFile(folder / "real/p.ini", "A=1\r\n");
    fs::create_symlink("../real/p.ini", folder / "links/p.ini");
    {
        const int real = ::open((folder / "real").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(real, LOCK_EX), 0);
        TFolderLock lock;
        EXPECT_EQ(lock.Take(folder / "links/p.ini", kProbe), std::errc::timed_out);
        ::close(real);
    }
    const int links = ::open((folder / "links").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(links, LOCK_EX), 0);
    TFolderLock lock;
    EXPECT_FALSE(lock.Take(folder / "links/p.ini", kProbe));
    EXPECT_TRUE(IsLocked(folder / "real"));
    ::close(links);
}

// Its writer cannot open the folder for reading; it locks the file itself, and a file that
// was not there is made to be locked and goes again with the lock.
TEST_F(TWriteOnlyFolder, AWriterThatCannotReadItLocksTheFile) {
    const int result = RunAsUnprivileged([&] {
        for (const std::string& path : {there_, missing_}) {
            TFolderLock lock;
            if (lock.Take(path, kProbe) || !IsLocked(path)) {
                return 1;
            }
            TFolderLock second;
            if (second.Take(path, kProbe) != std::errc::timed_out) {
                return 2;
            }
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileContent(there_), "A=1\r\n");
    EXPECT_FALSE(fs::exists(missing_));
}

// A waiter that got the lock of a file which a replace took away meanwhile locks the new one.
TEST_F(TWriteOnlyFolder, AFileReplacedWhileItsLockWasAwaitedIsLockedAnew) {
    const std::string& path = there_;
    const int result = RunAsUnprivileged([&] {
        auto first = std::make_unique<TFolderLock>();
        if (first->Take(path, kProbe)) {
            return 1;
        }
        std::error_code waited;
        TFolderLock second;
        std::thread waiter([&] { waited = second.Take(path, kPatience); });
        // /proc/locks marks an flock that waits with "->".
        for (bool waiting = false; !waiting; std::this_thread::sleep_for(milliseconds(1))) {
            std::ifstream locks("/proc/locks");
            for (std::string line; std::getline(locks, line);) {
                waiting = waiting || line.find("-> FLOCK") != std::string::npos;
            }
        }
        if (ReplaceWholeFile(path, "A=2\r\n").result != TReplaceResult::Replaced) {
            return 2;
        }
        first.reset();
        waiter.join();
        return waited ? 3 : IsLocked(path) ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
}

// One who can read the folder (root) and one who cannot (its owner) lock the same file there.
// Root, who can read the folder, and nobody, who cannot, take locks that exclude each other,
// over a file and without one.
void ExpectRootAndNobodyExcludeEachOther(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        {
            TFolderLock lock;
            ASSERT_FALSE(lock.Take(path, kProbe)) << path;
            EXPECT_EQ(RunAsUnprivileged([&] {
                          TFolderLock other;
                          return other.Take(path, kProbe) == std::errc::timed_out ? 0 : 1;
                      }),
                      0)
                << path;
        }
        const THeldByNobody held(path);
        TFolderLock lock;
        EXPECT_EQ(lock.Take(path, kProbe), std::errc::timed_out) << path;
    }
}

TEST_F(TWriteOnlyFolder, WritersThatCanAndCannotReadItExcludeEachOther) {
    ExpectRootAndNobodyExcludeEachOther({there_, missing_});
    EXPECT_FALSE(fs::exists(missing_));
}

// An ACL may let a user in who cannot read the folder, whatever its mode says: here its
// group bits, the ACL's mask, are rwx for another user's sake.
TEST_F(TWriteOnlyFolder, AnAclThatLetsInAWriterWhoCannotReadCounts) {
    ASSERT_EQ(::chown(folder_.c_str(), 0, 0), 0);
    ::chmod(folder_.c_str(), 0700);
    ASSERT_EQ(std::system(("setfacl -m u:nobody:wx,u:daemon:rwx " + folder_).c_str()), 0);
    ASSERT_EQ(PermissionBits(folder_), 0770u);
    ExpectRootAndNobodyExcludeEachOther({there_, missing_});
    EXPECT_FALSE(fs::exists(missing_));
}

// A lock that cannot be taken says which step failed, so that the message can name it.
TEST(FolderLockTest, ALockThatCannotBeTakenSaysWhy) {
    TTempFolder folder;
    WriteFile(folder / "file", "A=1\r\n");
    const struct {
        std::string path;
        std::errc error;
    } cases[] = {
        {folder / "missing/p.ini", std::errc::no_such_file_or_directory},
        {folder / "file/p.ini", std::errc::not_a_directory},
        {"", std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        TFolderLock lock;
        EXPECT_EQ(lock.Take(c.path, kProbe), c.error) << c.path;
    }
}

// Neither the folder nor the file can be opened by the user nobody: root's file in nobody's
// write-only folder, and a folder that nobody may only search.
TEST_F(TWriteOnlyFolder, ALockThatNobodyCanTakeIsRefused) {
    const std::string unreadable = folder_ + "/unreadable.ini";
    WriteFile(unreadable, "A=1\r\n", 0600);
    const std::string searchOnly = temp_ / "search-only";
    fs::create_directory(searchOnly);
    ::chmod(searchOnly.c_str(), 0711);
    const int result = RunAsUnprivileged([&] {
        for (const std::string& path : {unreadable, searchOnly + "/p.ini"}) {
            TFolderLock lock;
            if (lock.Take(path, kProbe) != std::errc::permission_denied) {
                return 1;
            }
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fs::is_empty(searchOnly));
}

// Opening a pipe for reading waits for a writer; the lock must not.
TEST_F(TWriteOnlyFolder, APipeAtThePathIsLockedWithoutWaitingForAWriter) {
    const std::string pipe = folder_ + "/pipe.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(::chown(pipe.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(RunAsUnprivileged([&] {
                  TFolderLock lock;
                  return lock.Take(pipe, kProbe) ? 1 : 0;
              }),
              0);
}

} // namespace
