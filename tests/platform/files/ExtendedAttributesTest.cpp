// SPDX-License-Identifier: MIT
// A replaced file keeps what other programs and users gave it besides its bytes: owner,
// group, mode, extended attributes and ACL entries.
#include "platform/files/Files.h"

#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

// What a command prints, or "" when it fails.
std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer;
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), got);
    }
    return ::pclose(pipe) == 0 ? output : std::string();
}

TEST(ExtendedAttributes, AnotherUsersFileSavedByRootKeepsWhatItWasGiven) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "saving another user's file and keeping its owner needs root";
    }
    TTempFolder folder;
    const std::string path = folder / "Wexo.ini";
    WriteFile(path, "old", 0640);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    if (::setxattr(path.c_str(), "user.origin", "backup", 6, 0) != 0) {
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }
    // Lets the user daemon read the file although its mode gives others nothing.
    ASSERT_EQ(std::system(("setfacl -m u:daemon:r " + path).c_str()), 0);
    const std::string acl = OutputOf("getfacl --omit-header --absolute-names " + path);
    ASSERT_NE(acl.find("user:daemon:r--"), std::string::npos) << acl;

    ASSERT_EQ(ReplaceWholeFile(path, "new").result, TReplaceResult::Replaced);
    EXPECT_EQ(FileContent(path), "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    std::array<char, 16> origin{};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", origin.data(), origin.size()), 6);
    EXPECT_EQ(std::string(origin.data()), "backup");
    EXPECT_EQ(OutputOf("getfacl --omit-header --absolute-names " + path), acl);
}

} // namespace
