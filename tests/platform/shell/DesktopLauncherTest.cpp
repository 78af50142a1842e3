// SPDX-License-Identifier: MIT
#include "platform/shell/DesktopLauncher.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/shell/ProgramRun.h"

using namespace wexo;

namespace {

// The value of the entry's line "key=value", as written.
std::string WrittenValue(const std::string& entry, const std::string& key) {
    // The line break in front ties the key to the start of a line, so the same text inside another
    // value is not found.
    const std::size_t start = entry.find("\n" + key + "=");
    if (start == std::string::npos) {
        return "(no " + key + ")";
    }
    // The 2 skips the line break and the "=": for "Name" the value begins 6 characters after
    // start.
    const std::size_t value = start + key.size() + 2;
    return entry.substr(value, entry.find('\n', value) - value);
}

// A refused text becomes "(none)", in which WrittenValue finds no key, so a comparison fails with
// a readable message instead of an access to an empty optional.
std::string TextFor(const std::string& name, const std::string& target,
                    const std::string& workingDirectory) {
    return DesktopLauncherText(
               {.name = name, .target = target, .workingDirectory = workingDirectory})
        .value_or("(none)");
}

} // namespace

TEST(DesktopLauncher, TheWindowsShortcutAsAnEntry) {
    EXPECT_EQ(TextFor("TParameter のテスト", "/opt/ツール/Wexo", "/opt/ツール/"),
              "[Desktop Entry]\n"
              "Version=1.4\n"
              "Type=Application\n"
              "Name=TParameter のテスト\n"
              "Exec=\"/opt/ツール/Wexo\"\n"
              "Path=/opt/ツール/\n"
              "Icon=wexo\n"
              "Terminal=false\n");
    // An empty working directory leaves the whole Path line out rather than writing an empty
    // value.
    EXPECT_EQ(WrittenValue(TextFor("bare", "Wexo", ""), "Path"), "(no Path)");
}

// Exec goes through both steps, Path only through the second. The one backslash in /s\/W becomes
// two by quoting and four by escaping in Exec, but just two in Path. A leading blank becomes \s in
// Path, while in Exec the opening quote stands before it and it stays as it is.
TEST(DesktopLauncher, ValuesAreQuotedAndEscaped) {
    struct TCase {
        std::string target;
        std::string exec;
        std::string path;
    };
    // In a quoted argument '"', '`', '$' and '\' take a backslash and '%' doubles;
    // then every backslash doubles again and line breaks and tabs become escapes.
    const TCase cases[] = {
        {"/a b/W", R"("/a b/W")", "/a b/"},
        {"/q\"/W", R"("/q\\"/W")", "/q\"/"},
        {"/b`/W", R"("/b\\`/W")", "/b`/"},
        {"/d$/W", R"("/d\\$/W")", "/d$/"},
        {"/s\\/W", R"("/s\\\\/W")", R"(/s\\/)"},
        {"/p%/W", R"("/p%%/W")", "/p%/"},
        {"/n\n/W", R"("/n\n/W")", R"(/n\n/)"},
        {"/t\t\r/W", R"("/t\t\r/W")", R"(/t\t\r/)"},
        {"/;&|<>~*?#()'=[]/W", R"("/;&|<>~*?#()'=[]/W")", "/;&|<>~*?#()'=[]/"},
        {" /lead/W", R"(" /lead/W")", "\\s/lead/"},
    };
    for (const TCase& each : cases) {
        // The folder keeps its final slash: in "/a b/W" the last slash is at 4, so the first 5
        // characters, "/a b/", are taken.
        const std::string folder = each.target.substr(0, each.target.rfind('/') + 1);
        const std::string entry = TextFor("x", each.target, folder);
        EXPECT_EQ(WrittenValue(entry, "Exec"), each.exec) << each.target;
        EXPECT_EQ(WrittenValue(entry, "Path"), each.path) << each.target;
    }
    // Blanks at both ends of a value are written as \s; the inner one of "/a b/" above stays
    // plain.
    EXPECT_EQ(WrittenValue(TextFor(" blanks ", "/W", "/"), "Name"), "\\sblanks\\s");
    EXPECT_EQ(WrittenValue(TextFor("a\\b\nc", "/W", "/"), "Name"), "a\\\\b\\nc");
}

// Each text is put into one field at a time with the other two valid, so a refusal can only come
// from that field. The length 3 keeps the NUL inside the last text.
TEST(DesktopLauncher, TextNoEntryCanHoldGivesNone) {
    for (const std::string& text : {std::string("\xFF"), std::string("a\x01"), std::string("a\x7F"),
                                    std::string("a\0b", 3)}) {
        EXPECT_FALSE(DesktopLauncherText({.name = text, .target = "/W", .workingDirectory = "/"}));
        EXPECT_FALSE(DesktopLauncherText({.name = "x", .target = text, .workingDirectory = "/"}));
        EXPECT_FALSE(DesktopLauncherText({.name = "x", .target = "/W", .workingDirectory = text}));
    }
}

TEST(DesktopLauncher, WrittenLauncherValidatesAndIsExecutable) {
    TTempFolder folder;
    const std::string path = folder / "TParameter のテスト.desktop";
    // Under this umask a file created with 0755 would end up as 0700, so the check below shows
    // that the mode does not depend on the umask. The umask belongs to the whole process and is
    // put back after the write.
    const mode_t umask = ::umask(077);
    ASSERT_TRUE(
        WriteDesktopLauncher(path, TextFor("TParameter のテスト", "/a b/$x%/W", "/a b/$x%/")));
    ::umask(umask);
    EXPECT_EQ(PermissionBits(path), 0755u);
    EXPECT_EQ(DesktopEntryComplaints(path), "");

    // An earlier launcher is replaced, and becomes executable too.
    WriteFile(path, "old", 0600);
    ASSERT_TRUE(WriteDesktopLauncher(path, TextFor("new", "/W", "/")));
    EXPECT_EQ(WrittenValue(FileContent(path), "Name"), "new");
    EXPECT_EQ(PermissionBits(path), 0755u);
}

// A folder under the launcher's name is not replaced, and a missing parent folder is not created.
TEST(DesktopLauncher, FailedWriteLeavesWhatWasThere) {
    TTempFolder folder;
    std::filesystem::create_directory(folder / "taken.desktop");
    EXPECT_FALSE(WriteDesktopLauncher(folder / "taken.desktop", TextFor("x", "/W", "/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.desktop"));
    EXPECT_FALSE(WriteDesktopLauncher(folder / "missing/x.desktop", TextFor("x", "/W", "/")));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// The desktop's own reader starts what the launcher names, in its folder, whatever the
// folder's name holds. (GLib looks for the program before it undoes the "%%" of a
// quoted "%", so a "%" is left to the text test above.)
TEST(DesktopLauncher, GioStartsTheTargetInItsFolder) {
    TTempFolder root;
    // Every round uses this one answer file. It lies in root, outside the oddly named folders, so
    // that a name such as "ap'q" never gets into the script's single quotes.
    const std::string started = root / "started";
    const std::string names[] = {"a b",   "q\"uote",     "b`q",   "d$q",  "bs\\q",
                                 "ap'q",  ";&|<>~*?#()", "t\tab", "n\nl", "日本語 ü",
                                 " lead", "trail ",      "eq=[x]"};
    for (const std::string& name : names) {
        const std::string folder = root / name;
        std::filesystem::create_directory(folder);
        const std::string target = folder + "/prog";
        // The script reports its own path and its real working directory. It writes to a .part
        // file and renames it, so the waiting loop cannot see a half-written answer.
        WriteFile(target,
                  "#!/bin/sh\nprintf '%s\\n%s' \"$0\" \"$(pwd -P)\" > '" + started +
                      ".part' && mv '" + started + ".part' '" + started + "'\n",
                  0755);
        const std::string launcher = root / "launcher.desktop";
        ASSERT_TRUE(WriteDesktopLauncher(launcher, TextFor(name, target, folder + "/"))) << name;
        ASSERT_EQ(DesktopEntryComplaints(launcher), "") << name;

        const TProgramRun gio = RunProgram({"gio", "launch", launcher});
        ASSERT_EQ(gio.exitCode, 0) << name << ": " << gio.output;
        // The program runs on its own once started; the test waits for its answer.
        for (int tries = 0; tries < 300 && !std::filesystem::exists(started); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The launcher got the folder with a final slash, but pwd prints it without one, and the
        // script's printf adds no line break at the end.
        EXPECT_EQ(FileContent(started), target + "\n" + folder) << name;
        // A leftover answer would end the next round's wait at once, with this round's text.
        std::filesystem::remove(started);
    }
}
