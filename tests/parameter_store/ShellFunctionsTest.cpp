// SPDX-License-Identifier: MIT
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "platform/com/Com.h"
#include "platform/shell/SettingsBroadcast.h"
#include "platform/shell/ShellLink.h"
#include "platform/shell/SpecialFolders.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/shell/LnkInfo.h"
#include "tests/platform/shell/ProgramRun.h"
#include "tests/platform/shell/UserEnvironment.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

// Counts the shell link objects made and keeps a reference of the test's own to the last
// one, so that a test can see every other reference given back.
class TObservedShellLinks {
public:
    TObservedShellLinks() {
        // RegisterClassFactory returns the factory it replaces. The lambda forwards to it, so the
        // platform's real object is still made and this class only watches. The lambda holds this,
        // so the observer has to outlive its registration.
        original_ = RegisterClassFactory(CLSID_ShellLink, [this](const IID& iid, void** object) {
            const HRESULT result = original_(iid, object);
            // A creation that fails, or succeeds with another code than S_OK, leaves both the
            // count and the held reference as they were.
            if (result == S_OK) {
                ++created_;
                // The reference to the previous object is given back before last_ is overwritten;
                // otherwise that object would stay alive for good. The number is dropped here, so
                // a test that wants it must ask before the next creation.
                ReferencesLeft();
                last_ = static_cast<IUnknown*>(*object);
                // The extra reference keeps the object alive after the code under test has let go
                // of it, which is what makes a later Release able to report the remaining count.
                last_->AddRef();
            }
            return result;
        });
    }
    ~TObservedShellLinks() {
        // The factory goes back first, so that no registered lambda points to a destroyed
        // observer.
        RegisterClassFactory(CLSID_ShellLink, std::move(original_));
        ReferencesLeft();
    }
    // A copy would release the same reference a second time, and the registered lambda would still
    // point to the first observer.
    TObservedShellLinks(const TObservedShellLinks&) = delete;
    TObservedShellLinks& operator=(const TObservedShellLinks&) = delete;

    int Created() const { return created_; }
    // The references left once the test gives back its own: 0 when nothing leaked.
    ULONG ReferencesLeft() {
        // last_ is cleared before the release, so a second call returns 0 instead of releasing
        // twice. The result is also 0 when no object was made, so a test that needs to know of a
        // creation must check Created() too.
        IUnknown* object = last_;
        last_ = nullptr;
        return object == nullptr ? 0 : object->Release();
    }

private:
    TClassFactory original_;
    int created_ = 0;
    IUnknown* last_ = nullptr;
};

// Gives each test a desktop of its own under a temporary HOME, an initialised COM apartment on the
// test's thread and a count of the settings broadcasts. The members depend on their order: home_
// is built from root_ and desktop_ from home_, and root_ is destroyed last.
class ShellFunctions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        environment_.Set("HOME", home_);
        // Makes the home folder as well, since it is the desktop's parent and does not exist yet.
        std::filesystem::create_directories(desktop_);
        // The listener holds this, so TearDown removes it before the fixture is destroyed.
        listener_ = AddSettingsChangeListener([this] { ++broadcasts_; });
    }
    void TearDown() override {
        RemoveSettingsChangeListener(listener_);
        CoUninitialize();
    }

    TTempFolder root_;
    const std::string home_ = root_ / "ホーム";
    const std::string desktop_ = home_ + "/Desktop";
    TUserEnvironment environment_;
    TObservedShellLinks shellLinks_;
    TSettingsListenerId listener_ = 0;
    int broadcasts_ = 0;
};

// Counts files, links and folders directly inside, without going into subfolders. A folder that
// does not exist throws, so a missing desktop cannot pass as an empty one.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    return entries;
}

} // namespace

TEST_F(ShellFunctions, SpecialFolderPathIsTheWholePathOrEmpty) {
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), desktop_);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PRINTERS), "") << "a place with no path";
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_FAVORITES), "") << "refused";
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), "") << "no such folder";
    EXPECT_EQ(GetSpecialFolderPath(-1), "");

    // Each round adds 51 bytes, a slash and a 50-byte name, until the path is longer than 300. A
    // home of 30 bytes takes six rounds and ends at 336. The single names stay short, so it is the
    // whole path that is long and not one part of it.
    std::string deep = home_;
    while (deep.size() <= 300) {
        deep += "/" + std::string(50, 'z');
    }
    std::filesystem::create_directories(deep + "/Desktop");
    // HOME changes after the first lookups of the same test, so the expected result also shows
    // that an earlier answer is not reused.
    environment_.Set("HOME", deep);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), deep + "/Desktop");
}

TEST_F(ShellFunctions, ShortcutsReadBackInLnkinfo) {
    // The expected working directory is the target up to and including its last slash:
    // "/opt/tools/Wexo" gives "/opt/tools/", and "/Wexo" gives "/".
    struct TCase {
        std::string target;
        std::string folder;
        std::string name;
        std::string file;
        std::string workingDirectory;
    };
    // One case has a slash in its name and so lands in this subfolder. It is made beforehand
    // because a missing folder makes the creation fail.
    std::filesystem::create_directory(desktop_ + "/サブ");
    // The rows vary one thing at a time: a folder that already ends in a slash gets no second one,
    // blanks around a name are kept, and a colon or a backslash is an ordinary character that
    // neither splits the path nor is replaced.
    const TCase cases[] = {
        {"/opt/tools/Wexo", desktop_, "Wexo", desktop_ + "/Wexo.lnk", "/opt/tools/"},
        {"/opt/ツール/テスト", desktop_ + "/", "TParameter のテスト",
         desktop_ + "/TParameter のテスト.lnk", "/opt/ツール/"},
        {"/srv/Ünïcødé/ελληνικά/приложение", desktop_, "Ωμέγα", desktop_ + "/Ωμέγα.lnk",
         "/srv/Ünïcødé/ελληνικά/"},
        {"/usr/bin/prog", desktop_, " blanks ", desktop_ + "/ blanks .lnk", "/usr/bin/"},
        {"/usr/bin/prog", desktop_, "サブ/中", desktop_ + "/サブ/中.lnk", "/usr/bin/"},
        {"/Wexo", desktop_, "root", desktop_ + "/root.lnk", "/"},
        {"/opt/a:b\\c/Wexo", desktop_, "a:b\\c", desktop_ + "/a:b\\c.lnk", "/opt/a:b\\c/"},
    };
    for (const TCase& each : cases) {
        // An assertion rather than an expectation, since without the file there is nothing for the
        // next lines to read.
        ASSERT_TRUE(CreateShortcutFile(each.target, each.folder, each.name)) << each.file;
        const TLnkInfo info = ReadWithLnkinfo(each.file);
        ASSERT_TRUE(info.readable) << info.report;
        EXPECT_EQ(info.localPath, each.target) << info.report;
        EXPECT_EQ(info.workingDirectory, each.workingDirectory) << info.report;
        // The call also gives back the test's reference, so each round looks at the object of its
        // own shortcut.
        EXPECT_EQ(shellLinks_.ReferencesLeft(), 0u) << each.file;
    }
    EXPECT_EQ(broadcasts_, 0) << "the free functions announce nothing";
}

// A target with no slash has no folder part. The entry is then left out of the shortcut
// altogether, which hasWorkingDirectory tells apart from an empty one.
TEST_F(ShellFunctions, TargetWithoutFolderGetsNoWorkingDirectory) {
    ASSERT_TRUE(CreateShortcutFile("Wexo", desktop_, "bare"));
    const TLnkInfo info = ReadWithLnkinfo(desktop_ + "/bare.lnk");
    EXPECT_EQ(info.localPath, "Wexo") << info.report;
    EXPECT_FALSE(info.hasWorkingDirectory) << info.report;
}

TEST_F(ShellFunctions, CreatingTwiceSavesAgain) {
    ASSERT_TRUE(CreateShortcutFile("/first/app", desktop_, "twice"));
    ASSERT_TRUE(CreateShortcutFile("/second/app", desktop_, "twice"));
    EXPECT_EQ(ReadWithLnkinfo(desktop_ + "/twice.lnk").localPath, "/second/app");
    // Each call makes a new object; the second one does not reuse the first or stop because the
    // file exists.
    EXPECT_EQ(shellLinks_.Created(), 2);
}

TEST_F(ShellFunctions, EmptyArgumentsMakeNoObject) {
    struct TCase {
        const char* target;
        const char* folder;
        const char* name;
    };
    const std::string folder = desktop_;
    // Each case empties one argument and leaves the other two usable, so the refusal can come from
    // that argument alone.
    for (const TCase& each : {TCase{"", folder.c_str(), "x"}, TCase{"/opt/app", "", "x"},
                              TCase{"/opt/app", folder.c_str(), ""}}) {
        EXPECT_FALSE(CreateShortcutFile(each.target, each.folder, each.name));
    }
    EXPECT_FALSE(DeleteShortcutFile("", "x"));
    EXPECT_FALSE(DeleteShortcutFile(folder, ""));
    // The arguments are checked before COM is asked for anything, hence a count of zero and not
    // merely no file.
    EXPECT_EQ(shellLinks_.Created(), 0);
    EXPECT_EQ(EntriesIn(desktop_), 0u);
}

TEST_F(ShellFunctions, FailedSavesGiveFalseAndWriteNothing) {
    // The name "taken" becomes "taken.lnk", so this folder sits exactly where the shortcut would
    // go.
    std::filesystem::create_directory(desktop_ + "/taken.lnk");
    struct TCase {
        const char* situation;
        std::string folder;
        std::string name;
    };
    // The 300-byte name is over the 255 bytes that Linux file systems commonly allow for one name.
    // The last name is given its length, 3 + 1 + 4 = 8 bytes, because a plain literal would end at
    // the NUL and become the valid name "cut".
    const TCase cases[] = {
        {"missing folder", root_ / "nowhere", "x"},
        {"missing subfolder", desktop_, "missing/x"},
        {"folder at the path", desktop_, "taken"},
        {"name too long", desktop_, std::string(300, 'n')},
        {"NUL in the name", desktop_, std::string("cut\0rest", 8)},
    };
    for (const TCase& each : cases) {
        EXPECT_FALSE(CreateShortcutFile("/opt/app", each.folder, each.name)) << each.situation;
        EXPECT_EQ(shellLinks_.ReferencesLeft(), 0u) << each.situation;
    }
    // Every case above gets as far as making its object, so these are failures of the save and not
    // of the argument check. The count is taken before the next call, and so says nothing about a
    // name that is not valid text.
    EXPECT_EQ(shellLinks_.Created(), static_cast<int>(std::size(cases)));
    EXPECT_FALSE(CreateShortcutFile("/opt/app", desktop_, "\xFF\xFE")) << "no text";
    EXPECT_EQ(EntriesIn(desktop_), 1u) << "only the folder made beforehand";
    EXPECT_FALSE(std::filesystem::exists(root_ / "nowhere")) << "no folder is created";
}

TEST_F(ShellFunctions, UnwritableFolderGivesFalse) {
    // Mode 0555 takes the write permission from everyone, but root is not held to it. The creation
    // therefore runs as an unprivileged user.
    const std::string locked = root_ / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    const int status = RunAsUnprivileged([&] {
        CoInitialize(nullptr);
        const bool created = CreateShortcutFile("/opt/app", locked, "x");
        // The result is the only thing handed back to the test, so both conditions go into it: 0
        // when the creation failed and no reference was left, 1 otherwise.
        return !created && shellLinks_.ReferencesLeft() == 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(EntriesIn(locked), 0u);
}

// A shared sticky folder, such as /tmp as a desktop: another user's link at the
// shortcut's path is not followed, as the kernel's own link protection would refuse it.
TEST_F(ShellFunctions, ALinkAnotherUserPlantedAtTheShortcutPathGivesFalse) {
    // setpriv can switch to another user only when it starts as root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting a link as another user needs root";
    }
    // The mode is set with chmod afterwards, since the umask would cut the one given at creation.
    // The sticky bit lets everyone add entries but not remove those of others.
    const std::string shared = root_ / "shared";
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string secret = root_ / "secret";
    WriteFile(secret, "root only", 0600);
    const std::string plant = "setpriv --reuid=65534 --regid=65534 --clear-groups ln -s " + secret +
                              " " + shared + "/Wexo.lnk";
    ASSERT_EQ(std::system(plant.c_str()), 0);
    EXPECT_FALSE(CreateShortcutFile("/opt/app", shared, "Wexo"));
    // A save that followed the link would have replaced this text.
    EXPECT_EQ(FileContent(secret), "root only");
    // The link itself is still there and is the only entry, so it was neither replaced nor joined
    // by a launcher.
    EXPECT_TRUE(std::filesystem::is_symlink(shared + "/Wexo.lnk"));
    EXPECT_EQ(EntriesIn(shared), 1u);
}

TEST_F(ShellFunctions, ThreadWithoutApartmentRaisesOleSysError) {
    // An exception that leaves a thread's function ends the program, so the error is copied out
    // and examined after the join. COM is initialised per thread, and SetUp did so only for the
    // test's own.
    std::optional<EOleSysError> raised;
    std::thread([&] {
        try {
            CreateShortcutFile("/opt/app", desktop_, "x");
        } catch (const EOleSysError& error) {
            raised = error;
        }
    }).join();
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->ErrorCode(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(raised->Message(), "CoInitialize が呼び出されていません");
    EXPECT_EQ(EntriesIn(desktop_), 0u);
}

TEST_F(ShellFunctions, TheLauncherBesideTheShortcutStartsTheTarget) {
    ASSERT_TRUE(CreateShortcutFile("/opt/ツール/$1 100%/Wexo", desktop_, "TParameter のテスト"));
    const std::string launcher = desktop_ + "/TParameter のテスト.desktop";
    EXPECT_EQ(DesktopEntryComplaints(launcher), "");
    // Executable for everyone, writable for the owner only.
    EXPECT_EQ(PermissionBits(launcher), 0755u);
    const std::string entry = FileContent(launcher);
    // The line ends on both sides pin the whole line, so a longer key that ends in "Name" or a
    // value that goes on cannot match.
    EXPECT_NE(entry.find("\nName=TParameter のテスト\n"), std::string::npos) << entry;
    // In the file this reads \\$1 and 100%%. A dollar sign inside the quotes needs a backslash,
    // that backslash is doubled by the escaping of string values, and a percent sign is doubled
    // because a single one starts a field code. Path is not a command line, so the next check
    // expects the same folder unchanged.
    EXPECT_NE(entry.find("\nExec=\"/opt/ツール/\\\\$1 100%%/Wexo\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=/opt/ツール/$1 100%/\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=wexo\n"), std::string::npos) << entry;
    EXPECT_EQ(ReadWithLnkinfo(desktop_ + "/TParameter のテスト.lnk").localPath,
              "/opt/ツール/$1 100%/Wexo");
    EXPECT_EQ(EntriesIn(desktop_), 2u);
}

TEST_F(ShellFunctions, ShortcutAndLauncherAreWrittenBothOrNeither) {
    std::filesystem::create_directory(desktop_ + "/launcher taken.desktop");
    struct TCase {
        const char* situation;
        std::string target;
        std::string name;
    };
    // With 248 bytes the shortcut's name comes to 252 and fits in 255, while the launcher's comes
    // to 256 and does not. The shortcut alone could be written, yet none may stay behind.
    const TCase cases[] = {
        {"a folder where the launcher goes", "/opt/app", "launcher taken"},
        // 255 bytes hold the name with ".lnk" but not with ".desktop".
        {"room for the shortcut's name only", "/opt/app", std::string(248, 'n')},
        {"a target no launcher can hold", "/opt/\x01/app", "control"},
    };
    for (const TCase& each : cases) {
        EXPECT_FALSE(CreateShortcutFile(each.target, desktop_, each.name)) << each.situation;
        EXPECT_EQ(shellLinks_.ReferencesLeft(), 0u) << each.situation;
        EXPECT_EQ(EntriesIn(desktop_), 1u) << each.situation << ": only the folder made beforehand";
    }
}

// A user who may replace the shortcut but not the launcher beside it keeps both.
TEST_F(ShellFunctions, ALauncherThatCannotBeReplacedKeepsTheOldPair) {
    ::chmod(desktop_.c_str(), 0777);
    // The folder and the old shortcut are writable for everyone, so the refusal comes from the
    // launcher's own mode, 0444.
    const std::string shortcut = desktop_ + "/pair.lnk";
    const std::string launcher = desktop_ + "/pair.desktop";
    WriteFile(shortcut, "old shortcut", 0666);
    WriteFile(launcher, "old launcher", 0444);
    const int status = RunAsUnprivileged([&] {
        CoInitialize(nullptr);
        // Reversed on purpose: 0 stands for a creation that was refused.
        return CreateShortcutFile("/opt/app", desktop_, "pair") ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileContent(shortcut), "old shortcut");
    // The mode is compared as well as the text, because a shortcut put back as a new file could
    // have the old content and other permissions.
    EXPECT_EQ(PermissionBits(shortcut), 0666u);
    EXPECT_EQ(FileContent(launcher), "old launcher");
    EXPECT_EQ(EntriesIn(desktop_), 2u);
}

TEST_F(ShellFunctions, DeleteRemovesWhatCreateWrote) {
    // Created with a slash after the folder and deleted without one; both spellings must lead to
    // the same files.
    ASSERT_TRUE(CreateShortcutFile("/opt/app", desktop_ + "/", "消す"));
    EXPECT_TRUE(DeleteShortcutFile(desktop_, "消す"));
    EXPECT_EQ(EntriesIn(desktop_), 0u) << "the shortcut and its launcher are gone";
    EXPECT_FALSE(DeleteShortcutFile(desktop_, "消す")) << "already gone";

    // Either file alone goes too; the result tells of the shortcut.
    ASSERT_TRUE(CreateShortcutFile("/opt/app", desktop_, "片方"));
    std::filesystem::remove(desktop_ + "/片方.lnk");
    EXPECT_FALSE(DeleteShortcutFile(desktop_, "片方"));
    EXPECT_EQ(EntriesIn(desktop_), 0u) << "the launcher alone is gone";
    ASSERT_TRUE(CreateShortcutFile("/opt/app", desktop_, "片方"));
    std::filesystem::remove(desktop_ + "/片方.desktop");
    EXPECT_TRUE(DeleteShortcutFile(desktop_, "片方"));
    EXPECT_EQ(EntriesIn(desktop_), 0u);

    WriteFile(desktop_ + "/cut", "not ours");
    // The four bytes include the NUL. Cut off there, the path would be that of the file just
    // written, which is why that file has to survive.
    EXPECT_FALSE(DeleteShortcutFile(desktop_, std::string("cut\0", 4)));
    EXPECT_TRUE(std::filesystem::exists(desktop_ + "/cut"));
}

TEST_F(ShellFunctions, DeleteWithoutRightGivesFalse) {
    ASSERT_TRUE(CreateShortcutFile("/opt/app", desktop_, "kept"));
    ::chmod(desktop_.c_str(), 0555);
    // Removing a file takes write permission on its folder, not on the file. The lambda returns 1
    // for a deletion that succeeded, so 0 means refused.
    EXPECT_EQ(RunAsUnprivileged([&] { return DeleteShortcutFile(desktop_, "kept") ? 1 : 0; }), 0);
    ::chmod(desktop_.c_str(), 0755);
    EXPECT_TRUE(std::filesystem::exists(desktop_ + "/kept.lnk"));
}

TEST_F(ShellFunctions, ParameterOperationsAnnounceOnlySuccess) {
    TParameter parameter(nullptr);
    EXPECT_FALSE(parameter.CreateShortcut(CSIDL_DESKTOP, "TParameter のテスト"))
        << "no ExeName yet";
    // Without an ExeName the call stops before an object is made.
    EXPECT_EQ(shellLinks_.Created(), 0);
    EXPECT_EQ(broadcasts_, 0);

    parameter.SetExeName("/opt/ツール/Wexo");
    ASSERT_TRUE(parameter.CreateShortcut(CSIDL_DESKTOP, "TParameter のテスト"));
    EXPECT_EQ(broadcasts_, 1);
    const TLnkInfo info = ReadWithLnkinfo(desktop_ + "/TParameter のテスト.lnk");
    EXPECT_EQ(info.localPath, "/opt/ツール/Wexo") << info.report;
    EXPECT_EQ(info.workingDirectory, "/opt/ツール/") << info.report;

    EXPECT_FALSE(parameter.CreateShortcut(CSIDL_PRINTERS, "x")) << "a place with no path";
    EXPECT_FALSE(parameter.CreateShortcut(CSIDL_DESKTOP, "missing/x"));
    EXPECT_FALSE(parameter.DeleteShortcut(CSIDL_PRINTERS, "TParameter のテスト"));
    EXPECT_FALSE(parameter.DeleteShortcut(CSIDL_DESKTOP, "not there"));
    // Still the one from the successful creation: the four failures above add none.
    EXPECT_EQ(broadcasts_, 1);

    // Deleting needs no ExeName.
    TParameter fresh(nullptr);
    // A second TParameter finds the files by folder and name alone and needs nothing from the one
    // that created them.
    EXPECT_TRUE(fresh.DeleteShortcut(CSIDL_DESKTOP, "TParameter のテスト"));
    EXPECT_EQ(broadcasts_, 2);
    EXPECT_EQ(EntriesIn(desktop_), 0u);
}

TEST_F(ShellFunctions, RaisedErrorAnnouncesNothing) {
    TParameter parameter(nullptr);
    parameter.SetExeName("/opt/app");
    // An empty factory leaves the class unregistered. The one returned is the fixture's observer,
    // which has to go back afterwards.
    TClassFactory original = RegisterClassFactory(CLSID_ShellLink, {});
    try {
        parameter.CreateShortcut(CSIDL_DESKTOP, "x");
        // Records the failure without leaving the test, so the factory is still put back below.
        ADD_FAILURE() << "no error raised";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(error.Message(), "クラスが登録されていません");
    }
    RegisterClassFactory(CLSID_ShellLink, std::move(original));
    EXPECT_EQ(broadcasts_, 0);
    EXPECT_EQ(EntriesIn(desktop_), 0u);
}
