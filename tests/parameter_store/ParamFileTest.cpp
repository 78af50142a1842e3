// SPDX-License-Identifier: MIT
#include <wexo/Param.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/parameter_store/ErrorMessage.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"
#include <wexo/ApplicationPresence.h>

using namespace wexo;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Builds the bytes Save is expected to leave in the file. The last line gets its CR LF too: {"a",
// "b"} gives "a\r\nb\r\n", {""} gives "\r\n", and no lines at all give an empty string, so an
// empty list and a list of one empty line stay distinct.
std::string WithLineEnds(const Lines& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line + "\r\n";
    }
    return content;
}

// The folder is what precedes the last slash, and the file name is the rest with its last
// extension replaced by ".ini", so "my.app.bin" becomes "my.app.ini". A dot in the folder, as in
// "/opt/a.b/tool", does not count. A folder made of slashes alone is kept as it is. A backslash is
// an ordinary character, so the last case has no folder, and without a folder the full name stays
// empty.
TEST(ParamFileTest, OpenTakesItsDefaultsFromTheExecutablePath) {
    const struct {
        std::string exeName;
        std::string dir;
        std::string fileName;
        std::string fullName;
    } cases[] = {
        {"/opt/tools/Wexo", "/opt/tools", "Wexo.ini", "/opt/tools/Wexo.ini"},
        {"/Wexo", "/", "Wexo.ini", "/Wexo.ini"},
        {"//Wexo", "//", "Wexo.ini", "//Wexo.ini"},
        {"/opt/tools/my.app.bin", "/opt/tools", "my.app.ini", "/opt/tools/my.app.ini"},
        {"/opt/a.b/tool", "/opt/a.b", "tool.ini", "/opt/a.b/tool.ini"},
        {"/opt/tools/.bin", "/opt/tools", ".ini", "/opt/tools/.ini"},
        {"/opt/tools/", "/opt/tools", ".ini", "/opt/tools/.ini"},
        {"Wexo", "", "Wexo.ini", ""},
        {"C:\\Tools\\Wexo.exe", "", "C:\\Tools\\Wexo.ini", ""},
    };
    // Each case gets a fresh component, so nothing that one Open filled in is there for the next.
    for (const auto& c : cases) {
        TParameter parameter(nullptr);
        parameter.SetExeName(c.exeName);
        parameter.Open();
        EXPECT_EQ(parameter.GetExeName(), c.exeName);
        EXPECT_EQ(parameter.GetDir(), c.dir) << c.exeName;
        EXPECT_EQ(parameter.GetFileName(), c.fileName) << c.exeName;
        EXPECT_EQ(parameter.GetFullName(), c.fullName) << c.exeName;
    }
}

// Open fills in only what is still empty. The first component has a folder and derives its file
// name from the executable's name; the second has a file name and derives its folder.
TEST(ParamFileTest, OpenKeepsWhatWasSetBeforeIt) {
    TTempFolder folder;
    WriteFile(folder / "Wexo.ini", "Left=7\r\n");
    WriteFile(folder / "Other.ini", "Left=8\r\n");
    // With an application object, so that the executable's own path is at hand.
    TApplicationPresence application;
    TParameter parameter(nullptr);
    parameter.SetDir(folder.Path().string() + "/");
    parameter.SetExeName("/opt/tools/Wexo");
    parameter.Open();
    EXPECT_EQ(parameter.GetExeName(), "/opt/tools/Wexo");
    // The folder keeps the trailing slash it was given, and the full name still has a single slash
    // before "Wexo.ini".
    EXPECT_EQ(parameter.GetDir(), folder.Path().string() + "/");
    EXPECT_EQ(parameter.GetFullName(), folder / "Wexo.ini");
    // The two files hold different numbers, so the value read tells which of them Open loaded.
    EXPECT_EQ(parameter.ReadInteger("Left"), 7);

    TParameter named(nullptr);
    named.SetExeName(folder / "Wexo");
    named.SetFileName("Other.ini");
    named.Open();
    EXPECT_EQ(named.GetFullName(), folder / "Other.ini");
    EXPECT_EQ(named.ReadInteger("Left"), 8);
}

TEST(ParamFileTest, OpenFindsTheExecutableOnlyWithAnApplicationObject) {
    {
        // With no executable path there is no folder and no full name, only the bare extension as
        // file name. There is then no file to load, and the line added beforehand survives.
        TParameter parameter(nullptr);
        parameter.Add("kept");
        parameter.Open();
        EXPECT_EQ(parameter.Lines(), Lines{"kept"}) << "Open clears nothing by itself";
        EXPECT_EQ(parameter.GetExeName(), "");
        EXPECT_EQ(parameter.GetDir(), "");
        EXPECT_EQ(parameter.GetFileName(), ".ini");
        EXPECT_EQ(parameter.GetFullName(), "");
    }
    TApplicationPresence application;
    TParameter parameter(nullptr);
    parameter.Open();
    // On Linux this link leads to the running binary, so the expected path does not depend on how
    // the tests were started. The check of the full name also relies on the test binary being
    // called param_tests.
    const fs::path executable = fs::canonical("/proc/self/exe");
    EXPECT_EQ(parameter.GetExeName(), executable.string());
    EXPECT_EQ(parameter.GetFullName(), (executable.parent_path() / "param_tests.ini").string());
}

TEST(ParamFileTest, OpenLoadsThroughTheVirtualSlot) {
    class TCountingParameter : public TParameter {
    public:
        using TParameter::TParameter;
        // The override counts and reads nothing, so the count rises only if Open makes a virtual
        // call. Two calls of Open must give 2: a repeated Open loads again.
        void Load() override { ++loads; }
        int loads = 0;
    };
    TCountingParameter parameter(nullptr);
    parameter.Open();
    parameter.Open();
    EXPECT_EQ(parameter.loads, 2);
}

// CR LF, a lone CR and a lone LF each end a line, and an end at the very end of the content starts
// no further line. "\r\r\n\n" is therefore CR, CR LF, LF: three empty lines. LF followed by CR is
// two ends, which gives "a\n\rb" an empty line in the middle. A NUL ends the content, and the
// strings holding one need an explicit length because a literal would otherwise stop there.
TEST(ParamFileTest, LoadFollowsTheLineRulesAndSaveEndsEveryLineWithCrLf) {
    const struct {
        std::string content;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\r\n\n", {"", "", ""}},
        {std::string("x\r\na\0b\r\nc", 9), {"x", "a"}},
        {std::string("\0a", 2), {}},
        {"h\x1A\r\n=\x1A", {"h\x1A", "=\x1A"}},
        {"\xFF\xC3(\r\x80", {"\xFF\xC3(", "\x80"}},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        WriteFile(folder / "p.ini", c.content);
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName("p.ini");
        // This line must be gone after Load, which shows that loading replaces the list instead of
        // appending to it, even when the file is empty.
        parameter.Add("before");
        parameter.Load();
        EXPECT_EQ(parameter.Lines(), c.lines) << c.content;
        parameter.Save();
        // Saving writes the loaded lines with uniform ends: "a\rb\r" comes back as "a\r\nb\r\n",
        // and whatever followed a NUL is no longer in the file.
        EXPECT_EQ(FileContent(folder / "p.ini"), WithLineEnds(c.lines)) << c.content;
    }
}

TEST(ParamFileTest, BytesRoundTripExactly) {
    TTempFolder folder;
    TParameter parameter(nullptr);
    parameter.SetDir(folder.Path());
    parameter.SetFileName("p.ini");
    // The lines mix UTF-8 text, bytes that are not valid UTF-8, the byte 0x1A beside other text,
    // an empty line and a value of 1,048,576 characters. None of them may be decoded, trimmed or
    // cut on the way.
    const Lines lines = {"Wexo 環境設定ファイル",
                         "Empty=\x1A",
                         "Bad=\xFF\xFE\xC3",
                         "",
                         "Long=" + std::string(1 << 20, 'v') + "\x1A",
                         "=",
                         "x\x1A"};
    for (const std::string& line : lines) {
        parameter.Add(line);
    }
    parameter.Save();
    EXPECT_EQ(FileContent(folder / "p.ini"), WithLineEnds(lines));
    // A second component starts with no lines, so what it holds afterwards can only have come from
    // the file.
    TParameter reloaded(nullptr);
    reloaded.SetDir(folder.Path());
    reloaded.SetFileName("p.ini");
    reloaded.Load();
    EXPECT_EQ(reloaded.Lines(), lines);
}

TEST(ParamFileTest, WithoutAFileLoadAndSaveDoNothing) {
    TTempFolder folder;
    // A directory takes the place of the parameter file, so the last case names a path that exists
    // but is not a file. Load treats it like a missing one.
    fs::create_directory(folder / "Wexo.ini");
    const struct {
        std::string dir;
        std::string fileName;
    } cases[] = {{folder.Path(), "missing.ini"},
                 {folder.Path(), ""},
                 {"", "Wexo.ini"},
                 {folder.Path(), "Wexo.ini"}};
    for (const auto& c : cases) {
        TParameter parameter(nullptr);
        parameter.SetDir(c.dir);
        parameter.SetFileName(c.fileName);
        parameter.WriteInteger("Kept", 1);
        parameter.Load();
        EXPECT_EQ(parameter.Lines(), Lines{"Kept=1"}) << c.dir << " " << c.fileName;
    }
    // Save without a file name returns quietly, even though the folder is set and there is a line
    // to write.
    TParameter unnamed(nullptr);
    unnamed.SetDir(folder.Path());
    unnamed.Add("x");
    unnamed.Save();
    EXPECT_EQ(fs::directory_iterator(folder.Path())->path().filename(), "Wexo.ini");
}

// An existing empty file is not the same as a missing one: loading it clears the list, here
// removing "x=1", whereas a missing file leaves the lines alone.
TEST(ParamFileTest, AnEmptyListIsAnEmptyFileAndBack) {
    TTempFolder folder;
    TParameter parameter(nullptr);
    parameter.SetDir(folder.Path());
    parameter.SetFileName("p.ini");
    parameter.Save();
    EXPECT_EQ(fs::file_size(folder / "p.ini"), 0u);
    parameter.Add("x=1");
    parameter.Load();
    EXPECT_EQ(parameter.GetCount(), 0);
}

TEST(ParamFileTest, FailuresRaiseTheirMessagesAndChangeNothing) {
    TTempFolder folder;
    fs::create_directory(folder / "Folder.ini");
    // One target is a directory and the other lies in a folder that does not exist. Save raises
    // for both, while Load passes over a directory in silence.
    for (const std::string fileName : {"Folder.ini", "missing/p.ini"}) {
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName(fileName);
        parameter.Add("x");
        EXPECT_EQ(MessageOf<EFCreateError>([&] { parameter.Save(); }),
                  "ファイル " + (folder / fileName) + " を作成できません");
        EXPECT_EQ(parameter.Lines(), Lines{"x"});
    }
    EXPECT_TRUE(fs::is_empty(folder / "Folder.ini"));
    WriteFile(folder / "secret.ini", "a=1\r\n", 0600);
    // Root may read a file whatever its mode, so mode 0600 causes a failure only for a user
    // without privileges. The body returns its verdict as a number, 0 for success, which is
    // checked after the call.
    const int result = RunAsUnprivileged([&] {
        TParameter parameter(nullptr);
        parameter.SetDir(folder.Path());
        parameter.SetFileName("secret.ini");
        parameter.Add("kept");
        const std::string message = MessageOf<EFOpenError>([&] { parameter.Load(); });
        return message == "ファイル " + (folder / "secret.ini") + " は開けません" &&
                       parameter.Lines() == Lines{"kept"}
                   ? 0
                   : 1;
    });
    EXPECT_EQ(result, 0);
}

} // namespace
