// SPDX-License-Identifier: MIT
#include "platform/files/Folders.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

TEST(FoldersTest, FilesCanBeCreatedOnlyInAFolderThatIsThere) {
    TTempFolder folder;
    EXPECT_TRUE(CanCreateFilesIn(folder.Path()));
    EXPECT_FALSE(CanCreateFilesIn(folder / "missing"));
    EXPECT_FALSE(CanCreateFilesIn(""));
    // The length 9 keeps the NUL in the text. Cut at that NUL, the path would be that of the
    // standing folder, so the expected false shows that the whole text counts.
    EXPECT_FALSE(CanCreateFilesIn(folder.Path().string() + std::string("\0/missing", 9)));
}

TEST(FoldersTest, EveryMissingFolderIsCreatedWithTheModeAndStandingOnesKeepTheirs) {
    TTempFolder folder;
    // create_directory leaves the mode to the umask, so it is set to 0755 explicitly for the check
    // below.
    fs::create_directory(folder / "standing");
    ::chmod((folder / "standing").c_str(), 0755);
    CreateFolders(folder / "standing/new/newer", 0700);
    EXPECT_EQ(PermissionBits(folder / "standing"), 0755u);
    EXPECT_EQ(PermissionBits(folder / "standing/new"), 0700u);
    EXPECT_EQ(PermissionBits(folder / "standing/new/newer"), 0700u);
}

} // namespace
