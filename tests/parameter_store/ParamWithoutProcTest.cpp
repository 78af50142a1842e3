// SPDX-License-Identifier: MIT
// Open() with its defaults where /proc is not mounted, as in a container or a sandbox.
#include <wexo/Param.h>

#include <cstdio>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include "platform/files/PathParts.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/files/WithoutProc.h"
#include <wexo/ApplicationPresence.h>

using namespace wexo;

namespace {

TEST(ParamWithoutProc, OpenFindsTheFileBesideTheExecutable) {
    const std::string executable = ExecutablePath();
    TTempFolder folder;
    const int result = RunWithoutProc([&] {
        TApplicationPresence application;
        TParameter parameter(nullptr);
        parameter.Open();
        if (parameter.GetFullName() != FolderPart(executable) + "/param_tests.ini") {
            std::fprintf(stderr, "Open() chose \"%s\"\n", parameter.GetFullName().c_str());
            return 1;
        }
        // Saved elsewhere than into the build.
        parameter.SetDir(folder.Path());
        parameter.WriteText("Runs", "1");
        parameter.Save();
        return 0;
    });
    if (result == kNoMountNamespace) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(FileContent(folder / "param_tests.ini"), "Runs=1\r\n");
    EXPECT_EQ(ReplacementFilesIn(folder.Path()), std::vector<std::string>());
}

// With the executable's folder hidden, the path the program was started by names nothing
// any more: Open() says so instead of filling in an empty location that saves nothing.
TEST(ParamWithoutProc, OpenWithoutTheExecutablesPathSaysSo) {
    const std::string executableFolder = FolderPart(ExecutablePath());
    const int result = RunWithoutProc([&] {
        if (::mount("hidden", executableFolder.c_str(), "tmpfs", 0, nullptr) != 0) {
            return kNoMountNamespace;
        }
        TApplicationPresence application;
        TParameter parameter(nullptr);
        try {
            parameter.Open();
            std::fprintf(stderr, "Open() chose \"%s\"\n", parameter.GetFullName().c_str());
            return 1;
        } catch (const EFOpenError& error) {
            if (error.Message() != "実行ファイルのパスを取得できません" ||
                error.Code() != std::errc::no_such_file_or_directory) {
                std::fprintf(stderr, "Open() raised \"%s\"\n", error.what());
                return 2;
            }
        }
        return parameter.GetExeName().empty() && parameter.GetFullName().empty() ? 0 : 3;
    });
    if (result == kNoMountNamespace) {
        GTEST_SKIP() << kNoMountNamespaceReason;
    }
    EXPECT_EQ(result, 0);
}

} // namespace
