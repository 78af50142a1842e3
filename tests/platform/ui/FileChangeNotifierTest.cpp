// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <filesystem>

#include "platform/ui/FileChangeNotifier.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/ui/TestApplication.h"
#include <wexo/Exception.h>

using namespace wexo;

namespace {

// The event loop alone delivers the notice: nothing but the file's change wakes it.
TEST(FileChangeNotifierTest, TheLoopHearsOfAReplaceAndNotOfAnotherFile) {
    TTestArguments arguments;
    QCoreApplication application(arguments.argc, arguments.argv);
    TTempFolder folder;
    const std::string path = folder / "Wexo.ini";
    // The file is there before the notifier is built, so its own creation cannot count as a
    // change.
    WriteFile(path, "A=1\r\n");
    TFileChangeNotifier notifier(path);
    QSignalSpy changed(&notifier, &TFileChangeNotifier::Changed);

    // A neighbour in the same folder must stay silent; this wait is expected to run its full 300
    // ms.
    WriteFile(folder / "Other.ini", "A=1\r\n");
    EXPECT_FALSE(changed.wait(300));

    // The new content arrives by a rename over the path, so the file is replaced and not written
    // in place. Writing New.ini and renaming it must give one notice together.
    WriteFile(folder / "New.ini", "A=2\r\n");
    std::filesystem::rename(folder / "New.ini", path);
    EXPECT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 1);
}

TEST(FileChangeNotifierTest, AMissingFolderIsEFOpenError) {
    TTempFolder folder;
    EXPECT_THROW(TFileChangeNotifier notifier(folder / "missing/Wexo.ini"), EFOpenError);
}

} // namespace
