// SPDX-License-Identifier: MIT
// Another writer (an editor, a script, a second window) changes the parameter file while
// the window is open.
#include "tests/main_window/FrameFormFixture.h"

#include <QTest>
#include <filesystem>

#include "platform/ui/Font.h"

using namespace wexo;

namespace {

// The first run's lines with `lines` after the header.
std::string FirstRunWith(const std::string& lines) {
    return WithLine(kFirstRunFile, std::string(kHeaderLine) + "\r\n",
                    std::string(kHeaderLine) + "\r\n" + lines);
}

// Written beside and renamed over the file, as an editor that replaces it does.
void ReplaceFile(const std::string& path, const std::string& content) {
    const std::string beside = path + ".new";
    std::ofstream(beside, std::ios::binary) << content;
    std::filesystem::rename(beside, path);
}

class OtherWriterTest : public FrameFormTest {
protected:
    // Waits for the window to have taken in the file's change notice.
    template <class Condition> bool Follows(Condition condition) {
        return QTest::qWaitFor(condition, 10000);
    }
};

TEST_F(OtherWriterTest, OnAFirstRunAnotherWritersLinesSurviveTheCloseAfterTheHeader) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    WriteFile(ParameterFile(), "ScriptNote=x\r\n");

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), FirstRunWith("ScriptNote=x\r\n"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OtherWriterTest, OnAFirstRunTheWindowShowsWhatAnotherWriterSetAndStoresTheRestAfterIt) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    ReplaceFile(ParameterFile(), "FontSize=20\r\nScriptNote=x\r\n");

    ASSERT_TRUE(Follows([this] { return FontOf(*form_->Edit1()).Size() == 20; }));
    EXPECT_EQ(FontOf(*form_->ListBox1()).Size(), 20);
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()),
              WithLine(FirstRunWith("FontSize=20\r\nScriptNote=x\r\n"), "FontSize=9\r\n", ""));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(OtherWriterTest, ASettingDeletedWhileTheWindowShowsItIsBackAfterTheClose) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), kChangedFile);
    application_->ShowMainForm();
    const std::string withoutSize = WithLine(kChangedFile, "FontSize=12\r\n", "");
    WriteFile(ParameterFile(), withoutSize);

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), withoutSize + "FontSize=12\r\n");
}

TEST_F(OtherWriterTest, BothChangedTheUsersValueIsSavedAndTheUserIsTold) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), kChangedFile);
    application_->ShowMainForm();
    form_->Edit1()->setText("typed");
    WriteFile(ParameterFile(), WithLine(kChangedFile, "適当な文字=abc", "適当な文字=scripted"));

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()),
              WithLine(kChangedFile, "適当な文字=abc", "適当な文字=typed"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, application_->Title());
    EXPECT_EQ(Boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Boxes()[0].text,
              "次の設定は、ほかのプログラムがパラメータ保存ファイルで変更しましたが、"
              "このウィンドウでも変更されています。ウィンドウの値を残します。\n"
              "適当な文字");
}

// The bounds that a maximized close leaves as they are must be there to be left: the
// next start would stop at the first one missing.
TEST_F(OtherWriterTest, AHeaderOnlyFileClosedMaximizedGetsAllTenSettings) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), std::string(kHeaderLine) + "\r\n");
    application_->ShowMainForm();
    ASSERT_EQ(Boxes().size(), 1u);
    form_->showMaximized();
    QApplication::processEvents();

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), WithLine(kFirstRunFile, "WindowState=0", "WindowState=2"));
}

} // namespace
