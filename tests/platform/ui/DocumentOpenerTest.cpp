// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/platform/files/FileFixtures.h"
#include "tests/platform/ui/ModalWatcher.h"
#include "tests/platform/ui/TestApplication.h"

using namespace wexo;

namespace {

// A desktop of its own: three file types, one opened by a recording program, one by
// a program that is not installed, one by nothing. The desktop library reads these
// folders once a process, so every test shares them.
class TPrivateDesktop {
public:
    TPrivateDesktop() {
        std::filesystem::create_directories(folder_ / "data/applications");
        std::filesystem::create_directories(folder_ / "data/mime");
        std::filesystem::create_directories(folder_ / "config");
        WriteFile(folder_ / "data/mime/globs2", "50:application/x-wexo-recorded:*.recorded\n"
                                                "50:application/x-wexo-missing:*.missing\n"
                                                "50:application/x-wexo-unassociated:*.none\n");
        WriteFile(
            folder_ / "record",
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"$0.part\" && mv \"$0.part\" \"$0.ed\"\n",
            0755);
        WriteDesktopEntry("recorder", folder_ / "record");
        WriteDesktopEntry("missing", folder_ / "not-installed");
        WriteFile(folder_ / "config/mimeapps.list", "[Default Applications]\n"
                                                    "application/x-wexo-recorded=recorder.desktop\n"
                                                    "application/x-wexo-missing=missing.desktop\n");
        // Nothing of the system's, whose programs would answer for these types. They
        // stay set: the desktop library keeps what it read for the rest of the process.
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            ::setenv(name, (folder_ / "data").c_str(), 1);
        }
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            ::setenv(name, (folder_ / "config").c_str(), 1);
        }
        // The reasons in the desktop library's own words, whatever the user's language.
        ::setenv("LANGUAGE", "C", 1);
    }

    std::string Recorded() const { return folder_ / "record.ed"; }

    // A document of the given type in a folder whose name a shell would misread.
    std::string Document(const std::string& extension) const {
        const std::string folder = folder_ / "a 'b' \"c\" $HOME; d";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/Wexo." + extension;
        WriteFile(path, "A=1\r\n");
        return path;
    }

private:
    void WriteDesktopEntry(const std::string& name, const std::string& program) {
        WriteFile(folder_ / ("data/applications/" + name + ".desktop"),
                  "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=\"" + program +
                      "\" %f\n");
    }

    TTempFolder folder_;
};

class DocumentOpenerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop_ = std::make_unique<TPrivateDesktop>(); }
    static void TearDownTestSuite() { desktop_.reset(); }

    static std::unique_ptr<TPrivateDesktop> desktop_;
    TTestArguments arguments_;
    std::optional<TApplication> application_{std::in_place, arguments_.argc, arguments_.argv};
};

std::unique_ptr<TPrivateDesktop> DocumentOpenerTest::desktop_;

TEST_F(DocumentOpenerTest, TheTypesProgramGetsThePathAsItsOneArgument) {
    const std::string path = desktop_->Document("recorded");
    const TMessageBoxReader reader;
    OpenDocument(path);
    EXPECT_TRUE(reader.Shown().empty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::filesystem::exists(desktop_->Recorded()); }, 10000));
    EXPECT_EQ(FileContent(desktop_->Recorded()), "1\n" + path + "\n");
}

// A program that is not installed is no program for the type.
TEST_F(DocumentOpenerTest, WithoutAProgramToStartAWarningNamesTheFileAndTheReason) {
    for (const char* extension : {"none", "missing"}) {
        const std::string path = desktop_->Document(extension);
        const TMessageBoxReader reader;
        OpenDocument(path);
        ASSERT_EQ(reader.Shown().size(), 1u) << extension;
        const TShownBox& box = reader.Shown()[0];
        EXPECT_EQ(box.text, "ファイル " + path +
                                " を開くプログラムを起動できませんでした。\n"
                                "No application is registered as handling this file.");
        EXPECT_EQ(box.title, "ui_tests");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
}

} // namespace
