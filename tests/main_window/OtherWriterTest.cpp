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

TEST_F(OtherWriterTest, OnAFirstRunTheWindowShowsWhatAnotherWriterSet) {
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

// The first close puts the header line first, a write of the whole list: what the file
// holds at the close counts, not what the window last took in.
TEST_F(OtherWriterTest, OnAFirstRunTheCloseTakesInWhatCameAfterTheLastLook) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    WriteFile(ParameterFile(), "ScriptNote=x\r\n");
    ASSERT_TRUE(Follows([this] { return !form_->Parameter1->FileChanged(); }));
    WriteFile(ParameterFile(), "ScriptNote=y\r\nOther=z\r\n");

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), FirstRunWith("ScriptNote=y\r\nOther=z\r\n"));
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
              "このウィンドウでも変更されています。ウィンドウの値を残します。\n\n"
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

// An open window whose file another writer then changes.
class FollowedFileTest : public OtherWriterTest {
protected:
    void SetUp() override {
        OtherWriterTest::SetUp();
        KeepParametersInTemp();
        WriteFile(ParameterFile(), kChangedFile);
        application_->ShowMainForm();
    }
};

TEST_F(FollowedFileTest, EverySettingAnotherWriterChangedShowsInTheWindow) {
    const std::string edited = std::string(kHeaderLine) +
                               "\r\nLeft=40\r\nTop=50\r\nWidth=520\r\nHeight=410\r\n"
                               "WindowState=0\r\n適当な文字=edited\r\nFontName=IPAPGothic\r\n"
                               "FontSize=20\r\nFontStyle=[fsItalic]\r\nFontColor=65280\r\n";
    WriteFile(ParameterFile(), edited);

    ASSERT_TRUE(Follows([this] { return form_->Edit1()->text() == "edited"; }));
    EXPECT_EQ(form_->frameGeometry(), QRect(40, 50, 520, 410));
    const TFont shown = FontOf(*form_->Edit1());
    EXPECT_EQ(shown.Name, "IPAPGothic");
    EXPECT_EQ(shown.Size(), 20);
    EXPECT_EQ(shown.Style, fsItalic);
    EXPECT_EQ(shown.Color, 65280);
    EXPECT_EQ(FontOf(*form_->ListBox1()), shown);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), edited);
}

TEST_F(FollowedFileTest, AUsersChangeKeepsTheUsersValueAndTheUserIsToldOnce) {
    form_->Edit1()->setText("typed");
    ReplaceFile(ParameterFile(),
                WithLine(WithLine(kChangedFile, "適当な文字=abc", "適当な文字=scripted"),
                         "FontSize=12", "FontSize=20"));

    ASSERT_TRUE(Follows([this] { return FontOf(*form_->Edit1()).Size() == 20; }));
    EXPECT_EQ(form_->Edit1()->text(), "typed");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, QMessageBox::Warning);
    EXPECT_NE(Boxes()[0].text.find("\n適当な文字"), std::string::npos);
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()),
              WithLine(WithLine(kChangedFile, "適当な文字=abc", "適当な文字=typed"), "FontSize=12",
                       "FontSize=20"));
    EXPECT_EQ(Boxes().size(), 1u);
}

// Reported once for the change that brought it: a later change of another line is not
// news about the value.
TEST_F(FollowedFileTest, AnUnreadableValueIsReportedOnceAndTheWindowKeepsItsOwn) {
    const std::string unreadable = WithLine(kChangedFile, "FontSize=12", "FontSize=big");
    WriteFile(ParameterFile(), unreadable);
    ASSERT_TRUE(Follows([this] { return Boxes().size() == 1; }));
    EXPECT_EQ(Boxes()[0].text, "'big' は整数ではありません.");
    EXPECT_EQ(Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(FontOf(*form_->Edit1()).Size(), 12);

    WriteFile(ParameterFile(), WithLine(unreadable, "適当な文字=abc", "適当な文字=later"));
    ASSERT_TRUE(Follows([this] { return form_->Edit1()->text() == "later"; }));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FollowedFileTest, ADeletedSettingIsReportedAndWrittenBackAtClose) {
    const std::string withoutSize = WithLine(kChangedFile, "FontSize=12\r\n", "");
    WriteFile(ParameterFile(), withoutSize);
    ASSERT_TRUE(Follows([this] { return Boxes().size() == 1; }));
    EXPECT_EQ(Boxes()[0].text, "Name 'FontSize' is not found in parameters.");

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), withoutSize + "FontSize=12\r\n");
}

// Maximized, the window has no bounds of its own to show them on; it returns to them.
TEST_F(FollowedFileTest, BoundsChangedWhileMaximizedAreWhereTheWindowReturnsTo) {
    form_->showMaximized();
    QApplication::processEvents();
    WriteFile(ParameterFile(), WithLine(WithLine(kChangedFile, "Left=20", "Left=60"),
                                        "適当な文字=abc", "適当な文字=moved"));
    ASSERT_TRUE(Follows([this] { return form_->Edit1()->text() == "moved"; }));
    EXPECT_TRUE(form_->isMaximized());

    form_->showNormal();
    EXPECT_TRUE(Follows([this] { return form_->frameGeometry() == QRect(60, 30, 500, 400); }))
        << "the window returned to " << form_->frameGeometry().x() << ","
        << form_->frameGeometry().y();
}

// Emptied, as an editor that truncates before it writes leaves it for a moment, the
// file is a first run's: nothing to report, and the close writes it whole.
TEST_F(FollowedFileTest, AnEmptiedFileIsWrittenWholeAtCloseWithoutAWord) {
    WriteFile(ParameterFile(), "");
    ASSERT_TRUE(Follows([this] { return !form_->Parameter1->FileChanged(); }));

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), kChangedFile);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
