// SPDX-License-Identifier: MIT
#include "platform/files/Files.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

// Runs the file functions against real files, links, pipes and devices in a temporary folder that
// each test makes for itself. Reads must tell a missing file from one that cannot be read;
// replacements must land whole or leave everything as it was, with no replacement file left
// behind. Checks that depend on permission bits run in a forked child without root's rights, which
// reports back through its exit status. Some tests can only be set up by root and are skipped
// otherwise.
TEST(FilesTest, ExecutablePathIsThisTestProgram) {
    const std::string path = ExecutablePath();
    EXPECT_EQ(path, fs::canonical("/proc/self/exe").string());
    // The name of the built test program is fixed here, so renaming its build target fails this
    // test.
    EXPECT_EQ(fs::path(path).filename(), "files_tests");
}

TEST(FilesTest, FileExistsOnlyForEntriesThatAreNoFolder) {
    TTempFolder folder;
    WriteFile(folder / "file", "x");
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "file", folder / "link-to-file");
    fs::create_symlink(folder / "folder", folder / "link-to-folder");
    fs::create_symlink(folder / "missing", folder / "dangling");
    ::mkfifo((folder / "fifo").c_str(), 0644);
    // Links are judged by what they lead to. The last path goes on after a NUL byte: cut there, it
    // would name the existing file and wrongly give true.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {folder / "file", true},
        {folder / "link-to-file", true},
        {folder / "fifo", true},
        {folder / "folder", false},
        {folder / "link-to-folder", false},
        {folder / "dangling", false},
        {folder / "missing", false},
        {"", false},
        {folder / "file" += std::string("\0/other", 7), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    }
}

TEST(FilesTest, ReadWholeFileTakesEveryByte) {
    TTempFolder folder;
    // The length of 7 is given because the literal holds a NUL byte, at which the text would
    // otherwise end. The long tail makes the file 300007 bytes.
    const std::string content = std::string("a\0b\r\n\x1A\xFF", 7) + std::string(300000, 'z');
    WriteFile(folder / "file", content);
    const TFileRead read = ReadWholeFile(folder / "file");
    EXPECT_EQ(read.result, TReadResult::Read);
    EXPECT_EQ(read.content, content);
    WriteFile(folder / "empty", "");
    // An empty file is still a file that was read, not a missing one.
    EXPECT_EQ(ReadWholeFile(folder / "empty").result, TReadResult::Read);
    // The kernel's own files report a size of 0 and still have content.
    EXPECT_NE(ReadWholeFile("/proc/self/status").content, "");
}

TEST(FilesTest, ReadWholeFileTellsNoFileFromAFileThatCannotBeRead) {
    TTempFolder folder;
    fs::create_directory(folder / "folder");
    WriteFile(folder / "file", "x");
    fs::create_symlink("missing", folder / "dangling");
    fs::create_symlink("loop", folder / "loop");
    // A device that never ends: it has to be refused, since reading to its end would not finish.
    fs::create_symlink("/dev/zero", folder / "endless");
    ::mkfifo((folder / "fifo").c_str(), 0644);
    // Where the path leads to no file, a folder included, the result is NoFile and the error stays
    // 0. Failed is for what exists but cannot be read as a file, and carries the reason.
    const struct {
        std::string path;
        TReadResult result;
        int error;
    } cases[] = {
        {folder / "missing", TReadResult::NoFile, 0},
        {folder / "dangling", TReadResult::NoFile, 0},
        {folder / "file/below", TReadResult::NoFile, 0},
        {folder / "folder", TReadResult::NoFile, 0},
        {"", TReadResult::NoFile, 0},
        // The part before a NUL byte is another file than the one named.
        {(folder / "file") + std::string("\0x", 2), TReadResult::NoFile, 0},
        {folder / "loop", TReadResult::Failed, ELOOP},
        {folder / "endless", TReadResult::Failed, EINVAL},
        {folder / "fifo", TReadResult::Failed, EINVAL},
    };
    for (const auto& c : cases) {
        const TFileRead read = ReadWholeFile(c.path);
        EXPECT_EQ(read.result, c.result) << c.path;
        EXPECT_EQ(read.error.value(), c.error) << c.path;
    }
    WriteFile(folder / "secret", "x", 0600);
    // The child hands back the error number as its exit status. Run as root, it becomes another
    // user and mode 0600 shuts it out; otherwise it still owns the file and reads it, giving 0.
    EXPECT_EQ(RunAsUnprivileged([&] { return ReadWholeFile(folder / "secret").error.value(); }),
              ::geteuid() == 0 ? EACCES : 0);
}

TEST(FilesTest, ReadWholeFileStopsAtItsLimit) {
    TTempFolder folder;
    WriteFile(folder / "file", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass a limit of 1000. With 999 the read fails as a whole
    // and does not give a shortened text.
    EXPECT_EQ(ReadWholeFile(folder / "file", 1000).result, TReadResult::Read);
    const TFileRead read = ReadWholeFile(folder / "file", 999);
    EXPECT_EQ(read.result, TReadResult::Failed);
    EXPECT_EQ(read.error, std::errc::file_too_large);
}

TEST(FilesTest, ReplaceWholeFileCreatesAndReplaces) {
    TTempFolder folder;
    const std::string path = folder / "file";
    EXPECT_EQ(ReplaceWholeFile(path, "first").result, TReplaceResult::Replaced);
    EXPECT_EQ(FileContent(path), "first");
    EXPECT_EQ(ReplaceWholeFile(path, std::string("a\0b", 3)).result, TReplaceResult::Replaced);
    EXPECT_EQ(FileContent(path), std::string("a\0b", 3));
    // Empty content is a valid replacement: it leaves a file of 0 bytes and does not delete it.
    EXPECT_EQ(ReplaceWholeFile(path, "").result, TReplaceResult::Replaced);
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_TRUE(ReplacementFilesIn(folder.Path()).empty());
}

TEST(FilesTest, ReplacedFileKeepsItsPermissionBits) {
    TTempFolder folder;
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        // The mode is written in decimal, so 0600 gives "file384"; the four modes give four
        // different files.
        const std::string path = folder / ("file" + std::to_string(mode));
        WriteFile(path, "old", mode);
        EXPECT_EQ(ReplaceWholeFile(path, "new").result, TReplaceResult::Replaced);
        EXPECT_EQ(PermissionBits(path), mode);
    }
}

TEST(FilesTest, ALinkStaysAndItsTargetIsReplaced) {
    TTempFolder folder;
    fs::create_directory(folder / "real");
    WriteFile(folder / "real/file", "old", 0640);
    // A relative link to a relative link: each resolves against its own folder.
    fs::create_symlink("real/file", folder / "inner");
    fs::create_directory(folder / "links");
    // From links, "../inner" leads to inner in the top folder, and from there "real/file" leads to
    // the file. Resolved against the wrong folder, either link would miss it.
    fs::create_symlink("../inner", folder / "links/outer");
    EXPECT_EQ(ReplaceWholeFile(folder / "links/outer", "new").result, TReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(folder / "links/outer"));
    EXPECT_TRUE(fs::is_symlink(folder / "inner"));
    EXPECT_EQ(FileContent(folder / "real/file"), "new");
    EXPECT_EQ(PermissionBits(folder / "real/file"), 0640u);
    // A link whose target does not exist yet gets its target created.
    fs::create_symlink("later", folder / "dangling");
    // The target "later" is created beside the link, and the link itself stays a link.
    EXPECT_EQ(ReplaceWholeFile(folder / "dangling", "made").result, TReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(FileContent(folder / "later"), "made");
}

TEST(FilesTest, WhatCannotBeCreatedLeavesEverythingAsItWas) {
    TTempFolder folder;
    fs::create_directory(folder / "folder");
    fs::create_symlink("loop", folder / "loop");
    // In turn: a folder, a file in a missing folder, a link to itself, a place where the kernel
    // allows no new files, an empty path, and a path with a NUL byte inside.
    const std::string cases[] = {folder / "folder",
                                 folder / "missing/file",
                                 folder / "loop",
                                 "/proc/self/no-such-file",
                                 "",
                                 (folder / "file") + std::string("\0x", 2)};
    for (const std::string& path : cases) {
        EXPECT_EQ(ReplaceWholeFile(path, "x").result, TReplaceResult::CannotCreate) << path;
    }
    // Nothing may be put inside the folder that was named as the target.
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    EXPECT_FALSE(fs::exists(folder / "file")) << "the path was cut at its NUL byte";
    EXPECT_TRUE(ReplacementFilesIn(folder.Path()).empty());
}

TEST(FilesTest, WithoutTheRightsNothingIsCreated) {
    TTempFolder folder;
    // A folder that only its owner may write into, and a read-only file in an open one.
    fs::create_directory(folder / "closed");
    ::chmod((folder / "closed").c_str(), 0755);
    // The file may be written by anyone, but a replacement needs a new entry in the folder, and
    // the folder's mode decides that.
    WriteFile(folder / "closed/file", "old", 0666);
    // Here it is the other way round: the file's own mode must be respected even where the folder
    // would allow the replacement.
    WriteFile(folder / "read-only", "old", 0444);
    const int result = RunAsUnprivileged([&] {
        const bool refused =
            ReplaceWholeFile(folder / "closed/file", "new").result ==
                TReplaceResult::CannotCreate &&
            ReplaceWholeFile(folder / "closed/other", "new").result ==
                TReplaceResult::CannotCreate &&
            ReplaceWholeFile(folder / "read-only", "new").result == TReplaceResult::CannotCreate;
        return refused ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileContent(folder / "closed/file"), "old");
    EXPECT_EQ(FileContent(folder / "read-only"), "old");
    EXPECT_FALSE(fs::exists(folder / "closed/other"));
    EXPECT_TRUE(ReplacementFilesIn(folder / "closed").empty());
    EXPECT_TRUE(ReplacementFilesIn(folder.Path()).empty());
}

TEST(FilesTest, AFailedReplacementSaysWhy) {
    TTempFolder folder;
    fs::create_directory(folder / "folder");
    fs::create_directory(folder / "closed");
    ::chmod((folder / "closed").c_str(), 0755);
    EXPECT_EQ(ReplaceWholeFile(folder / "missing/file", "x").error,
              std::errc::no_such_file_or_directory);
    // The target's kind is reported as the reason, not a general failure to create.
    EXPECT_EQ(ReplaceWholeFile(folder / "folder", "x").error, std::errc::is_a_directory);
    const int error = RunAsUnprivileged(
        [&] { return ReplaceWholeFile(folder / "closed/file", "x").error.value(); });
    // As root the child becomes another user and is refused; otherwise it still owns the closed
    // folder, so the save succeeds with error 0.
    EXPECT_EQ(error, ::geteuid() == 0 ? EACCES : 0);
}

// A folder that may be written into but not read cannot be opened to be flushed; its
// files are saved all the same.
TEST(FilesTest, AFolderThatCannotBeReadIsSavedWithoutItsFlush) {
    TTempFolder folder;
    fs::create_directory(folder / "write-only");
    // Mode 0666 lets the child write the old file, so the folder's missing read permission is the
    // one obstacle under test.
    WriteFile(folder / "write-only/old", "old", 0666);
    ::chmod((folder / "write-only").c_str(), 0333);
    const int result = RunAsUnprivileged([&] {
        const bool saved = ReplaceWholeFile(folder / "write-only/new", "made").result ==
                               TReplaceResult::Replaced &&
                           ReplaceWholeFile(folder / "write-only/old", "replaced").result ==
                               TReplaceResult::Replaced;
        return saved ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileContent(folder / "write-only/new"), "made");
    EXPECT_EQ(FileContent(folder / "write-only/old"), "replaced");
    EXPECT_TRUE(ReplacementFilesIn(folder / "write-only").empty());
}

// As the kernel does for links it follows itself: in a shared sticky folder such as
// /tmp, a link is followed only when the caller or the folder's owner made it.
TEST(FilesTest, ALinkThatAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting a link as another user needs root";
    }
    TTempFolder folder;
    fs::create_directory(folder / "private");
    ::chmod((folder / "private").c_str(), 0700);
    // Only root can reach this file, so a link followed on root's behalf would overwrite what the
    // link's maker could not.
    const std::string secret = folder / "private/secret";
    WriteFile(secret, "root only", 0600);
    fs::create_directory(folder / "shared");
    fs::create_directory(folder / "open");
    ::chmod((folder / "shared").c_str(), 01777);
    ::chmod((folder / "open").c_str(), 0777);
    // The same user plants the same link in both folders, which differ only in the sticky bit;
    // that bit alone must decide whether the link is followed.
    for (const std::string& link : {folder / "shared/planted", folder / "open/planted"}) {
        const std::string plant =
            "setpriv --reuid=65534 --regid=65534 --clear-groups ln -s " + secret + " " + link;
        ASSERT_EQ(std::system(plant.c_str()), 0);
    }
    // Root's own link in the sticky folder is the counterpart: same folder and same target, but
    // made by the caller.
    fs::create_symlink(secret, folder / "shared/own");

    const TFileReplacement planted = ReplaceWholeFile(folder / "shared/planted", "overwritten");
    EXPECT_EQ(planted.result, TReplaceResult::CannotCreate);
    EXPECT_EQ(planted.error, std::errc::permission_denied);
    EXPECT_EQ(FileContent(secret), "root only");
    EXPECT_TRUE(fs::is_symlink(folder / "shared/planted"));
    // The refusal must come before any temporary file is made, or leave none, both beside the link
    // and beside its target.
    EXPECT_TRUE(ReplacementFilesIn(folder / "shared").empty());
    EXPECT_TRUE(ReplacementFilesIn(folder / "private").empty());

    EXPECT_EQ(ReplaceWholeFile(folder / "shared/own", "own").result, TReplaceResult::Replaced);
    EXPECT_EQ(FileContent(secret), "own");
    // Without the sticky bit the other user's link is followed, so the secret is replaced through
    // it.
    EXPECT_EQ(ReplaceWholeFile(folder / "open/planted", "open").result, TReplaceResult::Replaced);
    EXPECT_EQ(FileContent(secret), "open");
    // The target keeps its own mode through both replacements.
    EXPECT_EQ(PermissionBits(secret), 0600u);
}

// Every step of a save happens in the folder opened first, so a folder that is pointed
// elsewhere while saves run keeps no replacement file, and every save lands whole.
TEST(FilesTest, AFolderSwappedDuringSavesKeepsNoReplacementFile) {
    TTempFolder folder;
    fs::create_directory(folder / "one");
    fs::create_directory(folder / "two");
    fs::create_symlink("one", folder / "current");
    // The child keeps switching the link while the parent saves, so a switch can fall between any
    // two steps of a save.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        const std::string next = folder / "next";
        const std::string current = folder / "current";
        // The new link is made under another name and renamed over the current one, so "current"
        // exists at every moment and leads to either "one" or "two". The bound lets the child end
        // by itself if it is not killed.
        for (int swap = 0; swap < 1000000; ++swap) {
            ::symlink(swap % 2 == 0 ? "two" : "one", next.c_str());
            ::rename(next.c_str(), current.c_str());
        }
        ::_exit(0);
    }
    int replaced = 0;
    const int saves = 500;
    for (int save = 0; save < saves; ++save) {
        // Each save that succeeds adds 1, so the sum must reach 500; a single save lost to a
        // switch fails the test.
        replaced +=
            ReplaceWholeFile(folder / "current/file", "save " + std::to_string(save)).result ==
            TReplaceResult::Replaced;
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_EQ(replaced, saves);
    // Which folder a save lands in depends on timing, so both are searched, after the child has
    // been stopped.
    EXPECT_EQ(ReplacementFilesIn(folder / "one"), std::vector<std::string>());
    EXPECT_EQ(ReplacementFilesIn(folder / "two"), std::vector<std::string>());
}

} // namespace
