// SPDX-License-Identifier: MIT
#include "platform/shell/SpecialFolders.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/com/Com.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/shell/UserEnvironment.h"

using namespace wexo;

namespace {

// Both steps of a lookup, as a caller makes them; nothing when either refuses.
std::optional<std::string> FolderPath(std::int32_t specialFolder) {
    // Not null beforehand, so that a refusal is seen to clear it.
    ITEMIDLIST* itemList = reinterpret_cast<ITEMIDLIST*>(&specialFolder);
    // The three outcomes stay distinct for the tests: no value when the identifier is refused, an
    // empty string when there is a list but no path for it, and otherwise the path.
    if (SHGetSpecialFolderLocation(nullptr, specialFolder, &itemList) != S_OK) {
        EXPECT_EQ(itemList, nullptr) << "a refusal hands out no list";
        return std::nullopt;
    }
    std::string path;
    const bool converted = SHGetPathFromIDList(itemList, path);
    // The caller owns the list, so it is freed before the result of the conversion is looked at,
    // on both ways out.
    CoTaskMemFree(itemList);
    if (!converted) {
        return std::string();
    }
    return path;
}

// Each test gets its own folder tree and starts with the folder variables unset, so the result
// depends on what the test sets and not on the account that runs it.
class SpecialFolders : public testing::Test {
protected:
    // Creates the folder with its parents and returns the full path, which the tests then use as
    // the expected value.
    std::string Make(const std::string& relative) {
        const std::string path = root_ / relative;
        std::filesystem::create_directories(path);
        return path;
    }

    TTempFolder root_;
    TUserEnvironment environment_;
};

} // namespace

TEST_F(SpecialFolders, DefaultsUnderHomeWhenTheyExist) {
    const std::string home = Make("home/ユーザー");
    // The slash at the end of HOME must not show up doubled in the results, which are compared
    // with paths built without it.
    environment_.Set("HOME", home + "/");
    const std::string desktop = Make("home/ユーザー/Desktop");
    const std::string applications = Make("home/ユーザー/.local/share/applications");
    const std::string config = Make("home/ユーザー/.config");
    const std::string cache = Make("home/ユーザー/.cache");
    // A plain file has the name of the default documents folder, so the lookup has to check for a
    // folder and not merely that the name exists.
    WriteFile(home + "/Documents", "a file, not a folder");

    struct TCase {
        std::int32_t id;
        std::optional<std::string> expected;
    };
    // Two identifiers may share one folder. Those without a value have a default that was not
    // created here or, for documents, is no folder.
    const TCase cases[] = {
        {CSIDL_DESKTOP, desktop},       {CSIDL_DESKTOPDIRECTORY, desktop},
        {CSIDL_PROGRAMS, applications}, {CSIDL_STARTMENU, applications},
        {CSIDL_APPDATA, config},        {CSIDL_INTERNET_CACHE, cache},
        {CSIDL_PERSONAL, std::nullopt}, {CSIDL_TEMPLATES, std::nullopt},
        {CSIDL_STARTUP, std::nullopt},  {CSIDL_BITBUCKET, std::nullopt},
        {CSIDL_HISTORY, std::nullopt},
    };
    for (const TCase& each : cases) {
        EXPECT_EQ(FolderPath(each.id), each.expected) << "identifier " << each.id;
    }
}

TEST_F(SpecialFolders, XdgVariablesAndUserDirsWin) {
    const std::string home = Make("home");
    environment_.Set("HOME", home);
    environment_.Set("XDG_DATA_HOME", Make("data"));
    environment_.Set("XDG_CONFIG_HOME", Make("config"));
    // Slashes at the end are dropped: the expected cache folder has none.
    environment_.Set("XDG_CACHE_HOME", Make("cache") + "//");
    // A relative value does not count, so the history falls back to .local/state under HOME, which
    // is created next.
    environment_.Set("XDG_STATE_HOME", "relative/state");
    Make("home/.local/state");
    const std::string desktop = Make("home/デスクトップ");
    const std::string documents = Make("elsewhere/文書 \"quoted\"");
    Make("home/Templates");
    // The later of the two desktop lines gives the expected folder. The documents line has escaped
    // quotes that must be unescaped, and the templates line has spaces around the name and the
    // equals sign. Its value "$HOME/" yields the home folder itself, although home/Templates
    // exists.
    WriteFile(root_ / "config/user-dirs.dirs", "# written by the user-dirs tool\n"
                                               "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                               "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
                                               "XDG_DOCUMENTS_DIR=\"" +
                                                   root_.Path().string() +
                                                   "/elsewhere/文書 \\\"quoted\\\"\"\n" +
                                                   "  XDG_TEMPLATES_DIR = \"$HOME/\"\n"
                                                   "XDG_MUSIC_DIR=\"relative/ignored\"\n");
    Make("data/applications");
    Make("data/Trash");
    Make("config/autostart");

    struct TCase {
        std::int32_t id;
        std::string expected;
    };
    const TCase cases[] = {
        {CSIDL_DESKTOP, desktop},
        {CSIDL_PERSONAL, documents},
        {CSIDL_TEMPLATES, home},
        {CSIDL_PROGRAMS, root_ / "data/applications"},
        {CSIDL_BITBUCKET, root_ / "data/Trash"},
        {CSIDL_STARTUP, root_ / "config/autostart"},
        {CSIDL_APPDATA, root_ / "config"},
        {CSIDL_INTERNET_CACHE, root_ / "cache"},
        {CSIDL_HISTORY, home + "/.local/state"},
    };
    for (const TCase& each : cases) {
        EXPECT_EQ(FolderPath(each.id), each.expected) << "identifier " << each.id;
    }
}

TEST_F(SpecialFolders, SystemFoldersAreFixed) {
    struct TCase {
        std::int32_t id;
        const char* folder;
    };
    const TCase cases[] = {
        {CSIDL_FONTS, "/usr/share/fonts"},
        {CSIDL_COMMON_STARTMENU, "/usr/share/applications"},
        {CSIDL_COMMON_PROGRAMS, "/usr/share/applications"},
        {CSIDL_COMMON_STARTUP, "/etc/xdg/autostart"},
    };
    for (const TCase& each : cases) {
        // The expectation follows the machine: where a folder is not installed, the lookup has to
        // refuse it instead of naming a path that does not exist.
        const std::optional<std::string> expected = std::filesystem::is_directory(each.folder)
                                                        ? std::optional<std::string>(each.folder)
                                                        : std::nullopt;
        EXPECT_EQ(FolderPath(each.id), expected) << each.folder;
    }
}

TEST_F(SpecialFolders, VirtualPlacesHaveNoPathAndOthersAreRefused) {
    environment_.Set("HOME", Make("home"));
    // These identifiers succeed in the first step and fail in the second, hence an empty string
    // and not a missing value.
    for (const std::int32_t id :
         {CSIDL_INTERNET, CSIDL_CONTROLS, CSIDL_PRINTERS, CSIDL_DRIVES, CSIDL_NETWORK}) {
        EXPECT_EQ(FolderPath(id), std::string()) << "identifier " << id;
    }
    // Refusal has to cover bare numbers, a negative one and one with a high bit set as well as
    // named identifiers.
    for (const std::int32_t id :
         {CSIDL_FAVORITES, CSIDL_RECENT, CSIDL_SENDTO, 12, 13, 14, 15, CSIDL_NETHOOD,
          CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PRINTHOOD, 28, CSIDL_ALTSTARTUP,
          CSIDL_COMMON_ALTSTARTUP, CSIDL_COMMON_FAVORITES, CSIDL_COOKIES, 35, -1, 0x8000}) {
        EXPECT_EQ(FolderPath(id), std::nullopt) << "identifier " << id;
    }
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, nullptr), E_INVALIDARG);
}

TEST_F(SpecialFolders, LongPathsComeWhole) {
    std::string relative = "home";
    // Each round adds 61 characters to the initial 4, so ten rounds give 614. The length is spread
    // over parts of 60 characters, because a single name of that size would exceed the limit of
    // the file system.
    while (relative.size() < 600) {
        relative += "/" + std::string(60, 'd');
    }
    const std::string home = Make(relative);
    environment_.Set("HOME", home);
    Make(relative + "/Desktop");
    const std::optional<std::string> desktop = FolderPath(CSIDL_DESKTOP);
    ASSERT_TRUE(desktop);
    EXPECT_GT(desktop->size(), 600u);
    EXPECT_EQ(*desktop, home + "/Desktop");
}

TEST_F(SpecialFolders, WithoutHomeVariableTheAccountsHomeFolderCounts) {
    const char* accountHome = nullptr;
    if (const passwd* account = ::getpwuid(::geteuid())) {
        accountHome = account->pw_dir;
    }
    ASSERT_NE(accountHome, nullptr);
    // HOME is already unset by the fixture. The relative value has to be passed over too, which
    // leaves the home folder from the account database.
    environment_.Set("XDG_CONFIG_HOME", "not/absolute");
    const std::optional<std::string> config = FolderPath(CSIDL_APPDATA);
    const std::string expected = std::string(accountHome) + "/.config";
    // The account that runs the test may have no .config folder, and then a refusal is the right
    // answer.
    if (std::filesystem::is_directory(expected)) {
        EXPECT_EQ(config, expected);
    } else {
        EXPECT_EQ(config, std::nullopt);
    }
}

// Only a plain file of a sensible size is read: a device would fill the memory and a
// pipe without a writer would block the lookup for ever. The defaults hold instead.
TEST_F(SpecialFolders, UserDirsThatIsNoPlainFileOrTooLargeIsPassedOver) {
    const std::string home = Make("home");
    const std::string desktop = Make("home/Desktop");
    environment_.Set("HOME", home);
    Make("home/.config");
    const std::string userDirs = home + "/.config/user-dirs.dirs";
    // The assignment is valid and points to the home folder, not to Desktop. If the oversized file
    // were read after all, the result would differ from the default.
    const std::string assignment = "XDG_DESKTOP_DIR=\"$HOME\"\n";
    const std::function<void()> setUps[] = {
        [&] { std::filesystem::create_symlink("/dev/zero", userDirs); },
        [&] { ::mkfifo(userDirs.c_str(), 0644); },
        [&] { WriteFile(userDirs, std::string(64 * 1024, '#') + "\n" + assignment); },
    };
    for (const auto& setUp : setUps) {
        // Each setup needs the name to be free, since neither a link nor a pipe can be created
        // over an existing entry. Removing the link leaves its target alone, and in the first
        // round there is nothing to remove.
        std::filesystem::remove(userDirs);
        setUp();
        EXPECT_EQ(FolderPath(CSIDL_DESKTOP), desktop);
    }
    // The counterpart: the same assignment behind a shorter comment line is obeyed, so the large
    // file was passed over for its size and not for its content.
    WriteFile(userDirs, std::string(1000, '#') + "\n" + assignment);
    EXPECT_EQ(FolderPath(CSIDL_DESKTOP), home);
}
