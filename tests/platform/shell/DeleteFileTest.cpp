// SPDX-License-Identifier: MIT
#include "platform/shell/DeleteFile.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

TEST(DeleteFile, RemovesFilesAndLinksOnly) {
    TTempFolder folder;
    WriteFile(folder / "target", "kept");
    WriteFile(folder / "doomed.lnk", "x");
    std::filesystem::create_symlink(folder / "target", folder / "link.lnk");
    std::filesystem::create_directory(folder / "folder.lnk");
    // A path cut at its NUL would turn the eight characters of "cut\0.lnk" below into this file's
    // name.
    WriteFile(folder / "cut", "must survive");

    struct TCase {
        std::string path;
        bool deleted;
    };
    const TCase cases[] = {
        {folder / "doomed.lnk", true},
        {folder / "link.lnk", true},
        {folder / "missing.lnk", false},
        {folder / "folder.lnk", false},
        {folder / std::string("cut\0.lnk", 8), false},
        {"", false},
    };
    for (const TCase& each : cases) {
        EXPECT_EQ(DeleteFile(each.path), each.deleted) << each.path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "doomed.lnk"));
    // is_symlink asks about the link itself; the target's kept content then shows that the link
    // was not followed.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link.lnk"));
    EXPECT_EQ(FileContent(folder / "target"), "kept");
    EXPECT_EQ(FileContent(folder / "cut"), "must survive");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.lnk"));
}

// Removing a file takes write permission on its folder, not on the file, so the folder's mode 0555
// is what forbids it.
TEST(DeleteFile, NoRightToRemove) {
    TTempFolder folder;
    const std::string locked = folder / "locked";
    std::filesystem::create_directory(locked);
    WriteFile(locked + "/x.lnk", "x");
    ::chmod(locked.c_str(), 0555);
    // Root would pass over that mode, hence the unprivileged child. Its 0 stands for a refused
    // deletion, 1 for one that went through.
    EXPECT_EQ(RunAsUnprivileged([&locked] { return DeleteFile(locked + "/x.lnk") ? 1 : 0; }), 0);
    EXPECT_TRUE(std::filesystem::exists(locked + "/x.lnk"));
}
