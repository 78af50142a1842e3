// SPDX-License-Identifier: MIT
// Single faults that the store once took for something else, made real by the preloaded
// fault library in this very process.
#include <wexo/Param.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/faults/FaultControl.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "Left=194\r\nTop=115\r\n";

// Disarms the library however the test ends.
class TArmed {
public:
    explicit TArmed(const std::string& call, long at = 0, TFaultKind kind = TFaultKind::None,
                    int error = 0) {
        TFaults::Arm(call, at, kind, error);
    }
    ~TArmed() { TFaults::Disarm(); }
    TArmed(const TArmed&) = delete;
    TArmed& operator=(const TArmed&) = delete;
};

class TStoreUnderFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TFaults::Present()) << "run with the fault library preloaded";
        WriteFile(Path(), kOldContent, 0640);
        parameter_.SetDir(folder_.Path());
        parameter_.SetFileName("Wexo.ini");
        parameter_.Add("Kept=1");
    }

    std::string Path() const { return folder_ / "Wexo.ini"; }

    TTempFolder folder_;
    TParameter parameter_{nullptr};
};

// The first look at the file fails, whichever call makes it: that is no missing file.
TEST_F(TStoreUnderFaults, AFailedFirstLookIsEFOpenErrorAndTheListStays) {
    try {
        TArmed armed("*", 1, TFaultKind::Error, EIO);
        parameter_.Load();
        FAIL() << "a failed look passed for a missing file";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + Path() + " は開けません");
        EXPECT_EQ(error.Code(), std::errc::io_error);
    }
    EXPECT_EQ(parameter_.GetCount(), 1);
    EXPECT_EQ(parameter_.ReadText("Kept"), "1");
}

// A look at the old file or along its links that fails must not make the file new: it
// would lose its mode or its link.
TEST_F(TStoreUnderFaults, AFailedLookInsideTheSaveFailsIt) {
    fs::create_directory(folder_.Path() / "real");
    fs::create_symlink("real/Linked.ini", folder_ / "Link.ini");
    long looks = 0;
    for (const std::string fileName : {"Wexo.ini", "Link.ini"}) {
        for (const std::string call :
             {"stat", "lstat", "fstatat", "statx", "readlink", "readlinkat"}) {
            WriteFile(Path(), kOldContent, 0640);
            WriteFile(folder_ / "real/Linked.ini", kOldContent, 0640);
            parameter_.SetFileName(fileName);
            bool failed = false;
            try {
                TArmed armed(call, 1, TFaultKind::Error, EIO);
                parameter_.Save();
            } catch (const EFCreateError& error) {
                EXPECT_EQ(error.Code(), std::errc::io_error);
                failed = true;
            }
            if (TFaults::Count(call) == 0) {
                continue;
            }
            ++looks;
            EXPECT_TRUE(failed) << call << " failed and " << fileName << " was saved anyway";
            EXPECT_EQ(FileContent(Path()), kOldContent);
            EXPECT_EQ(PermissionBits(Path()), 0640u);
            EXPECT_TRUE(fs::is_symlink(folder_ / "Link.ini"));
            EXPECT_EQ(FileContent(folder_ / "real/Linked.ini"), kOldContent);
        }
    }
    EXPECT_GE(looks, 2);
}

// Born readable by its owner only, and widened afterwards: another user can never open
// the new content of a file that was private.
TEST_F(TStoreUnderFaults, TheReplacementIsCreatedForItsOwnerOnly) {
    for (const std::string fileName : {"Wexo.ini", "New.ini"}) {
        parameter_.SetFileName(fileName);
        {
            TArmed armed("");
            parameter_.Save();
        }
        EXPECT_NE(TFaults::CreationModes(), -1) << "no file was created";
        EXPECT_EQ(TFaults::CreationModes() & 077, 0) << fileName;
    }
    EXPECT_EQ(PermissionBits(Path()), 0640u);
}

TEST_F(TStoreUnderFaults, InterruptedCallsAreTriedAgain) {
    {
        TArmed armed("", 0, TFaultKind::InterruptFirstTries);
        parameter_.Load();
        parameter_.WriteText("Added", "yes");
        parameter_.Save();
    }
    EXPECT_GT(TFaults::Count("openat"), 0);
    EXPECT_EQ(FileContent(Path()), kOldContent + "Added=yes\r\n");
}

// A file that keeps growing while it is read is read only a little beyond the size it
// had, not until the memory runs out.
TEST_F(TStoreUnderFaults, AFileThatNeverEndsIsNotReadForEver) {
    try {
        TArmed armed("read", 0, TFaultKind::Endless);
        parameter_.Load();
        FAIL() << "a file without end was loaded";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Code(), std::errc::file_too_large);
    }
    EXPECT_LT(TFaults::Count("read"), 64);
    EXPECT_EQ(parameter_.GetCount(), 1);
}

TEST_F(TStoreUnderFaults, AFullDiskSaysSo) {
    try {
        TArmed armed("write", 1, TFaultKind::Error, ENOSPC);
        parameter_.Save();
        FAIL() << "a full disk was not reported";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.Message(), "ストリームへの書き込みエラー");
        EXPECT_EQ(error.Code(), std::errc::no_space_on_device);
    }
    EXPECT_EQ(FileContent(Path()), kOldContent);
    EXPECT_TRUE(ReplacementFilesIn(folder_.Path()).empty());
}

// The rename is made durable by flushing the folder, the second flush of a save; when that
// fails, the new file is in place, but the save says that it may not survive a crash.
TEST_F(TStoreUnderFaults, AFailedFlushOfTheFolderFailsTheSave) {
    parameter_.WriteText("Added", "yes");
    try {
        TArmed armed("fsync", 2, TFaultKind::Error, EIO);
        parameter_.Save();
        FAIL() << "a failed flush of the folder was not reported";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.Message(),
                  "ファイル " + Path() + " を保存しましたが、ディスクへの書き込みを確認できません");
        EXPECT_EQ(error.Code(), std::errc::io_error);
    }
    EXPECT_EQ(TFaults::Count("fsync"), 2);
    EXPECT_EQ(FileContent(Path()), "Kept=1\r\nAdded=yes\r\n");
    EXPECT_TRUE(ReplacementFilesIn(folder_.Path()).empty());
}

// The new content is on the disk before it takes the file's name, so that a crash in between
// leaves the old file and never an empty or torn one; the folder is flushed after the
// rename, so that the rename lasts. The order itself, not only the number of flushes.
TEST_F(TStoreUnderFaults, TheNewFileIsFlushedBeforeItTakesTheName) {
    const std::set<std::string> steps = {"write", "fsync", "rename", "renameat"};
    for (const bool merged : {false, true}) {
        parameter_.WriteText("Added", merged ? "merged" : "saved");
        std::string sequence;
        {
            const TArmed recording("");
            merged ? static_cast<void>(parameter_.SaveMerged()) : parameter_.Save();
            sequence = TFaults::Sequence();
        }
        std::istringstream calls(sequence);
        std::string order;
        for (std::string call; calls >> call;) {
            if (steps.contains(call)) {
                order += (order.empty() ? "" : " ") + call;
            }
        }
        EXPECT_TRUE(std::regex_match(order, std::regex("(write )+fsync renameat fsync")))
            << (merged ? "merged: " : "save: ") << order;
    }
}

} // namespace
