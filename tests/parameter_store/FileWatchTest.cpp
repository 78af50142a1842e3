// SPDX-License-Identifier: MIT
#include <wexo/FileWatch.h>
#include <wexo/Param.h>

#include <filesystem>
#include <poll.h>

#include <gtest/gtest.h>

#include "tests/platform/files/FileFixtures.h"

using namespace wexo;

namespace {

bool Readable(const TFileWatch& watch) {
    // Waits up to a second for a notice; a time-out (0) or an error (-1) counts as not readable.
    pollfd notice{watch.Descriptor(), POLLIN, 0};
    return ::poll(&notice, 1, 1000) == 1;
}

TEST(FileWatchTest, TellsOfEveryKindOfChangeOfTheFileAndOfNoOtherFile) {
    TTempFolder folder;
    const std::string path = folder / "Wexo.ini";
    // The watch starts before the file exists, so that its creation is noticed too.
    TFileWatch watch(path);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"created", [&] { WriteFile(path, "A=1\r\n"); }},
        {"written in place", [&] { WriteFile(path, "A=2\r\n"); }},
        {"replaced by a save",
         [&] {
             TParameter parameter(nullptr);
             parameter.SetDir(folder.Path());
             parameter.SetFileName("Wexo.ini");
             // Saves an empty store over the file, and the watch must still follow the path for
             // the removal after it.
             parameter.Save();
         }},
        {"removed", [&] { std::filesystem::remove(path); }},
    };
    for (const auto& each : changes) {
        each.change();
        EXPECT_TRUE(Readable(watch)) << each.what;
        EXPECT_TRUE(watch.TakeNotices()) << each.what;
        // The call before must have taken all notices, or a leftover would pass for the next
        // change.
        EXPECT_FALSE(watch.TakeNotices()) << each.what << ": notices were left";
    }
    WriteFile(folder / "Other.ini", "A=1\r\n");
    // A neighbour in the same folder does wake the descriptor, but TakeNotices answers false
    // because none of the notices concerns the watched file.
    EXPECT_TRUE(Readable(watch));
    EXPECT_FALSE(watch.TakeNotices());
}

TEST(FileWatchTest, AFolderThatIsNotThereCannotBeWatched) {
    TTempFolder folder;
    const std::string path = folder / "missing/Wexo.ini";
    try {
        TFileWatch watch(path);
        // Reached only if the constructor did not throw.
        FAIL() << "a missing folder was watched";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "ファイル " + path + " は開けません");
        EXPECT_EQ(error.Code(), std::errc::no_such_file_or_directory);
    }
}

} // namespace
