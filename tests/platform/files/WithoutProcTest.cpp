// SPDX-License-Identifier: MIT
// The files layer where /proc is not mounted: the executable's path and the replacement
// of a file, which link the new file in through /proc where it is there.
#include "platform/files/Files.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/files/WithoutProc.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

TEST(WithoutProc, ExecutablePathIsThisTestProgram) {
    const std::string expected = ExecutablePath();
    ASSERT_FALSE(expected.empty());
    const int result = RunWithoutProc([&] {
        const std::string path = ExecutablePath();
        if (path != expected) {
            std::fprintf(stderr, "without /proc the executable is \"%s\"\n", path.c_str());
            return 1;
        }
        return 0;
    });
    if (result == kNoMountNamespace) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    EXPECT_EQ(result, 0);
}

// The new file cannot be linked in through /proc/self/fd, so it is made under a name of
// its own; the result is the same.
TEST(WithoutProc, AReplacementWritesTheSameBytesAndLeavesNoOtherFile) {
    TTempFolder folder;
    const std::string content = std::string("Left=194\r\n\0x", 12);
    WriteFile(folder / "kept", "old", 0640);
    if (::geteuid() == 0) {
        ::chown((folder / "kept").c_str(), 65534, 65534);
    }
    const int result = RunWithoutProc([&] {
        for (const std::string name : {"kept", "new"}) {
            const TFileReplacement replaced = ReplaceWholeFile(folder / name, content);
            if (replaced.result != TReplaceResult::Replaced) {
                std::fprintf(stderr, "%s: %s\n", name.c_str(), replaced.error.message().c_str());
                return 1;
            }
        }
        return 0;
    });
    if (result == kNoMountNamespace) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    ASSERT_EQ(result, 0);
    for (const std::string name : {"kept", "new"}) {
        EXPECT_EQ(FileContent(folder / name), content) << name;
    }
    EXPECT_EQ(PermissionBits(folder / "kept"), 0640u);
    struct stat status {};
    ::stat((folder / "kept").c_str(), &status);
    EXPECT_EQ(status.st_uid, ::geteuid() == 0 ? 65534u : ::geteuid());
    EXPECT_EQ(ReplacementFilesIn(folder.Path()), std::vector<std::string>());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

} // namespace
