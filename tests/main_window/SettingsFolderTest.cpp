// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <filesystem>
#include <sys/stat.h>

#include "main_window/SettingsFolder.h"

using namespace wexo;

namespace {

// Checks which folder the settings go to, first by asking the path functions directly, then by
// closing a real window and looking at the disk. The fixture has unset XDG_CONFIG_HOME and pointed
// HOME at a temporary folder, so the fallback answers lie under home_. Permissions are read with
// the file type bits masked out, so that they compare directly with 0700.
mode_t PermissionsOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(FrameFormTest, TheUserFolderFollowsXdgConfigHomeWhenItIsAbsolute) {
    const std::string home = home_.Path().string();
    const struct {
        const char* configHome;
        std::string folder;
    } cases[] = {
        {nullptr, home + "/.config/Wexo"},           {"", home + "/.config/Wexo"},
        {"relative/config", home + "/.config/Wexo"}, {"/srv/config", "/srv/config/Wexo"},
        {"/srv/config/", "/srv/config/Wexo"},
    };
    for (const auto& c : cases) {
        // Null stands for an unset variable, a case apart from the empty string, though both must
        // fall back to .config.
        if (c.configHome == nullptr) {
            ::unsetenv("XDG_CONFIG_HOME");
        } else {
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        }
        EXPECT_EQ(UserSettingsFolder(), c.folder) << (c.configHome ? c.configHome : "(unset)");
    }
}

TEST_F(FrameFormTest, OnlyAnExecutableFolderThatCannotBeWrittenSendsTheSettingsAway) {
    // An empty answer means that the settings stay beside the executable. The folder "missing" is
    // not created, so nothing can be written there.
    EXPECT_EQ(SettingsFolderInsteadOfBeside(files_ / "Wexo"), "");
    EXPECT_EQ(SettingsFolderInsteadOfBeside(files_ / "missing/Wexo"), UserSettingsFolder());
}

// Root can write into /usr/bin, and must not.
TEST_F(FrameFormTest, AnExecutableUnderUsrKeepsItsSettingsInTheUserFolder) {
    for (const char* executable : {"/usr/bin/Wexo", "/usr/local/bin/Wexo", "/usr/Wexo"}) {
        EXPECT_EQ(SettingsFolderInsteadOfBeside(executable), UserSettingsFolder()) << executable;
    }
    // Only a path that starts at /usr counts, not a folder that happens to be called usr further
    // down.
    const std::filesystem::path usrLookalike = files_ / "usr";
    std::filesystem::create_directory(usrLookalike);
    EXPECT_EQ(SettingsFolderInsteadOfBeside(usrLookalike / "Wexo"), "");
}

TEST_F(FrameFormTest, TheUserFolderIsMadePrivateAtTheFirstSaveAndShownInThePanel) {
    const std::string folder = home_ / ".config/Wexo";
    form_->KeepParametersInUserFolder(folder);
    application_->ShowMainForm();
    const std::string file = folder + "/" + form_->Parameter1->GetFileName();
    EXPECT_EQ(ToUtf8(form_->Panel2()->text()), file);
    // Showing the window must leave the disk alone; even the parent folder waits for the save.
    EXPECT_FALSE(std::filesystem::exists(home_ / ".config"));

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(PermissionsOf(home_ / ".config"), 0700u);
    EXPECT_EQ(PermissionsOf(folder), 0700u);
    // The size of kFirstRunFile in bytes.
    EXPECT_EQ(ReadFile(file).size(), 265u);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
