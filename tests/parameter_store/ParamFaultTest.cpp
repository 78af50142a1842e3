// SPDX-License-Identifier: MIT
// Saving under real faults: a full disk, a kill at any moment, two writers at
// once, missing rights. The parameter file must always be some saved version,
// whole; failures leave the old file as it was and no temporary file behind.
#include <wexo/Param.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/parameter_store/ErrorMessage.h"
#include "tests/platform/files/ChildProcess.h"
#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

namespace fs = std::filesystem;

// A version of the file: `lines` lines that all name the version.
std::vector<std::string> VersionLines(int version, int lines) {
    std::vector<std::string> content;
    for (int line = 0; line < lines; ++line) {
        content.push_back("Key" + std::to_string(line) + "=version " + std::to_string(version));
    }
    return content;
}

std::string VersionContent(int version, int lines) {
    std::string content;
    for (const std::string& line : VersionLines(version, lines)) {
        content += line + "\r\n";
    }
    return content;
}

class TParamFaultTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(Path(), kOldContent, 0640); }

    std::string Path() const { return folder_ / "Wexo.ini"; }
    const fs::path& Folder() const { return folder_.Path(); }
    // Saves the given version `rounds` times; the number of saves that failed.
    int SaveVersion(int version, int lines, int rounds = 1) const {
        TParameter parameter(nullptr);
        parameter.SetDir(folder_.Path());
        parameter.SetFileName("Wexo.ini");
        for (const std::string& line : VersionLines(version, lines)) {
            parameter.Add(line);
        }
        int failures = 0;
        for (int round = 0; round < rounds; ++round) {
            try {
                parameter.Save();
            } catch (const Exception&) {
                ++failures;
            }
        }
        return failures;
    }

    const std::string kOldContent = "Old=1\r\n";

private:
    TTempFolder folder_;
};

TEST_F(TParamFaultTest, AFullDiskRaisesEWriteErrorAndKeepsTheOldFile) {
    const int result = RunInChild([&] {
        // The limit makes writes past 4 KiB fail with EFBIG, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TParameter parameter(nullptr);
        parameter.SetDir(Folder());
        parameter.SetFileName("Wexo.ini");
        for (const std::string& line : VersionLines(1, 1000)) {
            parameter.Add(line);
        }
        const std::string message = MessageOf<EWriteError>([&] { parameter.Save(); });
        return message == "ストリームへの書き込みエラー" && parameter.GetCount() == 1000 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileContent(Path()), kOldContent);
    EXPECT_EQ(PermissionBits(Path()), 0640u);
    EXPECT_TRUE(ReplacementFilesIn(Folder()).empty());
}

// A kill between naming the new file and moving it over the old leaves that file
// behind: nothing removes it, since it might belong to a save still running in
// another process.
// The parameter file itself is whole after every kill.
TEST_F(TParamFaultTest, AKillAtAnyMomentLeavesOneWholeVersion) {
    std::set<std::string> versions = {kOldContent};
    for (int version = 0; version < 3; ++version) {
        versions.insert(VersionContent(version, 500 + 1500 * version));
    }
    std::mt19937 random(7);
    const int kills = 500;
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int round = 0;; ++round) {
                SaveVersion(round % 3, 500 + 1500 * (round % 3));
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 4000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(versions.count(FileContent(Path())), 1u) << "after kill " << kill;
        ASSERT_LE(ReplacementFilesIn(Folder()).size(), static_cast<std::size_t>(kill));
    }
    EXPECT_EQ(PermissionBits(Path()), 0640u);
}

TEST_F(TParamFaultTest, TwoWritersAtOnceLeaveOneOfTheirVersionsWhole) {
    const std::set<std::string> versions = {kOldContent, VersionContent(1, 10),
                                            VersionContent(2, 400)};
    std::vector<pid_t> writers;
    for (const auto& [version, lines] : {std::pair{1, 10}, std::pair{2, 400}}) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::_exit(SaveVersion(version, lines, 1000) == 0 ? 0 : 1);
        }
        writers.push_back(writer);
    }
    // Readers in the meantime see whole versions only.
    for (int read = 0; read < 2000; ++read) {
        ASSERT_EQ(versions.count(ReadWholeFile(Path()).content), 1u);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string last = FileContent(Path());
    EXPECT_TRUE(last == VersionContent(1, 10) || last == VersionContent(2, 400));
    EXPECT_TRUE(ReplacementFilesIn(Folder()).empty());
}

TEST_F(TParamFaultTest, AFolderWithoutWriteRightsRaisesEFCreateError) {
    ::chmod(Folder().c_str(), 0755);
    const int result = RunAsUnprivileged([&] {
        TParameter parameter(nullptr);
        parameter.SetDir(Folder());
        parameter.SetFileName("Wexo.ini");
        parameter.Add("New=1");
        const std::string message = MessageOf<EFCreateError>([&] { parameter.Save(); });
        return message == "ファイル " + Path() + " を作成できません" ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileContent(Path()), kOldContent);
    EXPECT_TRUE(ReplacementFilesIn(Folder()).empty());
}

TEST_F(TParamFaultTest, SavingThroughALinkReplacesItsTarget) {
    fs::create_directory(Folder() / "elsewhere");
    fs::rename(Path(), Folder() / "elsewhere/Real.ini");
    fs::create_symlink("elsewhere/Real.ini", Path());
    EXPECT_EQ(SaveVersion(1, 3), 0);
    EXPECT_TRUE(fs::is_symlink(Path()));
    EXPECT_EQ(FileContent(Folder() / "elsewhere/Real.ini"), VersionContent(1, 3));
    EXPECT_EQ(PermissionBits(Folder() / "elsewhere/Real.ini"), 0640u);
    EXPECT_TRUE(ReplacementFilesIn(Folder() / "elsewhere").empty());
}

// Only a missing entry is "no file". A file that is there but cannot be looked at must
// not pass for a first run, or the next save would replace the user's settings.
TEST_F(TParamFaultTest, AFileThatCannotBeLookedAtRaisesEFOpenErrorAndKeepsTheList) {
    fs::create_symlink("loop", Folder() / "loop");
    fs::create_directory(Folder() / "closed");
    WriteFile(Folder() / "closed/Wexo.ini", kOldContent);
    ::chmod((Folder() / "closed").c_str(), 0700);
    const struct {
        std::string dir;
        std::string fileName;
        int error;
    } cases[] = {
        {Folder(), "loop", ELOOP},
        {Folder() / "closed", "Wexo.ini", ::geteuid() == 0 ? EACCES : 0},
    };
    for (const auto& c : cases) {
        const int error = RunAsUnprivileged([&] {
            TParameter parameter(nullptr);
            parameter.SetDir(c.dir);
            parameter.SetFileName(c.fileName);
            parameter.Add("Kept=1");
            try {
                parameter.Load();
            } catch (const EFOpenError& failure) {
                const bool kept = parameter.GetCount() == 1 && parameter.ReadText("Kept") == "1";
                const bool told =
                    failure.Message() == "ファイル " + parameter.GetFullName() + " は開けません";
                return kept && told ? failure.Code().value() : 98;
            }
            return 0;
        });
        EXPECT_EQ(error, c.error) << c.fileName;
    }
}

TEST_F(TParamFaultTest, SaveFailuresCarryTheSystemsReason) {
    fs::create_directory(Folder() / "closed");
    ::chmod((Folder() / "closed").c_str(), 0755);
    const auto saveErrorIn = [](const std::string& dir) {
        TParameter parameter(nullptr);
        parameter.SetDir(dir);
        parameter.SetFileName("Wexo.ini");
        try {
            parameter.Save();
        } catch (const EFCreateError& failure) {
            return failure.Code().value();
        }
        return 0;
    };
    EXPECT_EQ(saveErrorIn(Folder() / "missing"), ENOENT);
    EXPECT_EQ(saveErrorIn(Path()), ENOTDIR);
    EXPECT_EQ(RunAsUnprivileged([&] { return saveErrorIn(Folder() / "closed"); }),
              ::geteuid() == 0 ? EACCES : 0);
}

} // namespace
