// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "platform/ui/Font.h"

using namespace wexo;

namespace {

// Runs the real window from start to close against a parameter file and compares what is on disk,
// byte for byte, with what the file should hold. ShowMainForm restores from the file and close
// saves to it, so a test sets the folder and writes any starting file before the show, and makes
// the user's changes between the two. The fixture collects the message boxes, which lets a test
// demand silence or an exact text. FailedSaveTest blocks the save to go through the answers that
// its box offers.
TEST_F(FrameFormTest, AFirstRunClosedUnchangedWritesTheSeededSettings) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    // As many as kFirstRunFile has lines: the header and ten settings.
    EXPECT_EQ(form_->Parameter1->GetCount(), 11);
    // The seeded settings exist only in memory until the close.
    EXPECT_FALSE(std::filesystem::exists(ParameterFile()));
    EXPECT_EQ(ToUtf8(form_->Panel2()->text()), ParameterFile());
    EXPECT_FALSE(form_->Panel1()->text().isEmpty());

    ASSERT_TRUE(form_->close());
    const std::string written = ReadFile(ParameterFile());
    EXPECT_EQ(written, kFirstRunFile);
    // Bytes, not characters: a Japanese character takes three in UTF-8.
    EXPECT_EQ(written.size(), 265u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameFormTest, TheNextRunRestoresPlaceSizeTextAndFont) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), kChangedFile);
    application_->ShowMainForm();

    EXPECT_EQ(form_->frameGeometry(), QRect(20, 30, 500, 400));
    EXPECT_EQ(form_->WindowState(), wsNormal);
    EXPECT_EQ(form_->Edit1()->text(), "abc");
    // The stored size of 12 comes back as a height of -16: 12 * 96 / 72 = 16, with the sign
    // turned. The character set has no line in the file.
    const TFont restored{"IPAGothic", -16, fsBold | fsUnderline, SHIFTJIS_CHARSET, 255};
    EXPECT_EQ(FontOf(*form_->Edit1()), restored);
    EXPECT_EQ(FontOf(*form_->ListBox1()), restored);

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), kChangedFile);
}

// The user's editor writes the file while the window is open: the close keeps what it
// wrote where the window changed nothing, its line ends included, and stores what the
// window changed.
TEST_F(FrameFormTest, AFileEditedWhileTheWindowIsOpenKeepsTheEditsAtClose) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), kChangedFile);
    application_->ShowMainForm();
    // From FontColor on the lines end in a bare line feed, the earlier ones in CR LF, so a save
    // that made the line ends uniform would fail the comparison.
    const std::string edited =
        WithLine(kChangedFile, "FontColor=255\r\n", "FontColor=255\nEdited=by the user\n");
    WriteFile(ParameterFile(), edited);
    form_->Edit1()->setText("changed");

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), WithLine(edited, "適当な文字=abc", "適当な文字=changed"));
}

TEST_F(FrameFormTest, TheEditBoxHeightFollowsTheRestoredFont) {
    // Taken before the show, while the box still has its designed font and height of 20. With a
    // font 14 pixels high the border would be 6, and a restored font 40 pixels high would then
    // need a box of 46.
    const int designedBorder = 20 - form_->Edit1()->fontMetrics().height();
    KeepParametersInTemp();
    WriteFile(ParameterFile(), WithLine(kFirstRunFile, "FontSize=9", "FontSize=24"));
    application_->ShowMainForm();

    const QRect edit = form_->Edit1()->geometry();
    EXPECT_EQ(edit.topLeft(), QPoint(8, 104));
    EXPECT_EQ(edit.width(), 609);
    EXPECT_GT(edit.height(), 20);
    EXPECT_EQ(edit.height() - form_->Edit1()->fontMetrics().height(), designedBorder);
}

TEST_F(FrameFormTest, AStoredMaximizedStateOpensMaximizedOverTheStoredRectangle) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), WithLine(kChangedFile, "WindowState=0", "WindowState=2"));
    application_->ShowMainForm();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    EXPECT_TRUE(form_->isMaximized());
    EXPECT_EQ(form_->WindowState(), wsMaximized);
    // Leaving the maximized state shows whether the stored rectangle was kept underneath; the
    // events must run before the geometry is read.
    form_->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form_->frameGeometry(), QRect(20, 30, 500, 400));
}

TEST_F(FrameFormTest, ClosingMaximizedKeepsTheEarlierBoundsAndStoresState2) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->showMaximized();
    QApplication::processEvents();
    // Without a real change of geometry, finding the old bounds in the file would prove nothing.
    ASSERT_NE(form_->frameGeometry(), QRect(194, 115, 635, 478));

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), WithLine(kFirstRunFile, "WindowState=0", "WindowState=2"));
}

TEST_F(FrameFormTest, AnEmptiedEditBoxIsStoredAsTheEmptyValueMarker) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->Edit1()->clear();
    ASSERT_TRUE(form_->close());
    // A lone 0x1A byte stands for the empty text. The hex escape ends at the next backslash; a hex
    // digit right after it would be read as part of it.
    EXPECT_NE(ReadFile(ParameterFile()).find("適当な文字=\x1A\r\n"), std::string::npos);
}

TEST_F(FrameFormTest, AStoredTextOfAnyLengthComesBackWhole) {
    // Longer than 32767 characters, where QLineEdit cuts text off unless its maximum length is
    // raised.
    const std::string longText(40000, 'x');
    KeepParametersInTemp();
    const std::string file =
        WithLine(kFirstRunFile, "適当な文字=東京都特許許可局", "適当な文字=" + longText);
    WriteFile(ParameterFile(), file);
    application_->ShowMainForm();
    EXPECT_EQ(ToUtf8(form_->Edit1()->text()), longText);
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), file);
}

TEST_F(FrameFormTest, LineBreaksBecomeBlanksAsTheyEnterTheEditBox) {
    KeepParametersInTemp();
    // U+2028 and U+2029 are the Unicode line and paragraph separators.
    WriteFile(ParameterFile(), WithLine(kFirstRunFile, "適当な文字=東京都特許許可局",
                                        "適当な文字=stored\u2028value\u2029end"));
    application_->ShowMainForm();
    EXPECT_EQ(ToUtf8(form_->Edit1()->text()), "stored value end");

    // Holds all three kinds of line end; CR LF must give one blank, not two. Stored with its
    // breaks, the middle part would read as a FontColor setting of its own.
    QGuiApplication::clipboard()->setText("x\nFontColor=255\r\ny\rz");
    form_->Edit1()->setFocus();
    form_->Edit1()->selectAll();
    QTest::keySequence(form_->Edit1(), QKeySequence::Paste);
    EXPECT_EQ(ToUtf8(form_->Edit1()->text()), "x FontColor=255 y z");
    // Replacing the breaks must not move the cursor from the end of the pasted text.
    EXPECT_EQ(form_->Edit1()->cursorPosition(), form_->Edit1()->text().size());

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), WithLine(kFirstRunFile, "適当な文字=東京都特許許可局",
                                                  "適当な文字=x FontColor=255 y z"));
}

TEST_F(FrameFormTest, AHeaderOnlyFileReportsTheMissingNameAndIsCompletedAtClose) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), std::string(kHeaderLine) + "\r\n");
    application_->ShowMainForm();

    // The restore stops at the first name it misses, so there is one box and not ten. The list box
    // stays empty and keeps the form's font.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, application_->Title());
    EXPECT_EQ(Boxes()[0].text, "Name 'Left' is not found in parameters.");
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->ListBox1()->count(), 0);
    EXPECT_EQ(FontOf(*form_->ListBox1()), FontOf(*form_));
    EXPECT_FALSE(form_->Panel2()->text().isEmpty());

    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), kFirstRunFile);
}

TEST_F(FrameFormTest, AValueThatIsNoNumberStopsTheRestoreWhereItStands) {
    KeepParametersInTemp();
    WriteFile(ParameterFile(), WithLine(kChangedFile, "Width=500", "Width=wide"));
    application_->ShowMainForm();

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "'wide' は整数ではありません.");
    // Left and Top come before Width and are already applied; the text comes after it and stays as
    // designed.
    EXPECT_EQ(form_->Left(), 20);
    EXPECT_EQ(form_->Top(), 30);
    EXPECT_EQ(form_->Edit1()->text(), "東京都特許許可局");
    EXPECT_EQ(form_->ListBox1()->count(), 0);
}

TEST_F(FrameFormTest, MarkupInAPathOrAStoredValueIsShownAsItIs) {
    const std::string folder = files_ / "<b>bold</b>";
    // The slash in the closing tag splits the name, so this makes two nested folders.
    std::filesystem::create_directories(folder);
    KeepParametersIn(folder);
    WriteFile(folder + "/Wexo.ini", WithLine(kChangedFile, "Width=500", "Width=<i>wide</i>"));
    application_->ShowMainForm();

    EXPECT_EQ(ToUtf8(form_->Panel2()->text()), folder + "/Wexo.ini");
    // With Qt's automatic text format the tags would turn into bold or italic text and vanish from
    // view.
    EXPECT_EQ(form_->Panel2()->textFormat(), Qt::PlainText);
    EXPECT_EQ(form_->Panel1()->textFormat(), Qt::PlainText);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "'<i>wide</i>' は整数ではありません.");
    EXPECT_EQ(Boxes()[0].format, Qt::PlainText);
}

// In the order of their bytes.
const std::vector<std::string> kFailedSaveButtons = {"キャンセル", "保存せずに終了(&D)",
                                                     "再試行(&R)"};

// A shown window whose parameter file belongs in a folder where a file stands, so
// that every save fails until the test mends it.
class FailedSaveTest : public FrameFormTest {
protected:
    // The base must come first, since it creates form_. With a plain file as its parent, the
    // settings folder cannot exist, and taking the file's lock fails with ENOTDIR.
    void SetUp() override {
        FrameFormTest::SetUp();
        WriteFile(blocker_, "a file where the folder should be");
        KeepParametersIn(folder_);
        application_->ShowMainForm();
    }
    // The file has to go first, because a folder of the same name takes its place.
    void Mend() {
        std::filesystem::remove(blocker_);
        std::filesystem::create_directories(folder_);
    }
    std::string SavedFile() const { return ReadFile(folder_ + "/Wexo.ini"); }

    // Must stay declared before folder_, which is built from it: members are initialised in the
    // order of their declaration.
    const std::string blocker_ = files_ / "blocker";
    const std::string folder_ = blocker_ + "/settings";
};

TEST_F(FailedSaveTest, KeptOpenTheWindowStaysAndTheNextCloseTriesAgain) {
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, application_->Title());
    // The reason is taken from the system's own message for ENOTDIR, so the test does not depend
    // on its wording.
    EXPECT_EQ(Boxes()[0].text, "設定を保存できませんでした。\nThe parameter file " + folder_ +
                                   "/Wexo.ini was not saved: the file's lock could not be taken (" +
                                   std::generic_category().message(ENOTDIR) + ").");
    std::vector<std::string> buttons = Boxes()[0].buttons;
    // The order of a message box's buttons varies with the desktop style, so only the set is
    // compared.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, kFailedSaveButtons);
    // The end of the session tries the save too, and is refused after a second box.
    EXPECT_FALSE(application_->QueryEndSession());
    EXPECT_EQ(Boxes().size(), 2u);

    Mend();
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(SavedFile(), kFirstRunFile);
}

TEST_F(FailedSaveTest, IsTriedAgainUntilItSucceeds) {
    // The folder is mended while the box is being answered, so the second attempt succeeds and no
    // further box appears.
    boxes_->AnswerWith("再試行(&R)", [this] { Mend(); });
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(SavedFile(), kFirstRunFile);
}

TEST_F(FailedSaveTest, LetsTheUserCloseWithoutSaving) {
    boxes_->AnswerWith("保存せずに終了(&D)");
    EXPECT_TRUE(application_->QueryEndSession());
    EXPECT_TRUE(form_->close());
    // Giving up the save at the end of the session is not remembered: the close tries again and
    // asks again.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(ReadFile(blocker_), "a file where the folder should be");
}

TEST_F(FrameFormTest, TheEndOfTheSessionSavesAndIsAllowed) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    EXPECT_TRUE(application_->QueryEndSession());
    // Written by the query itself, with the window not yet closed.
    EXPECT_EQ(ReadFile(ParameterFile()), kFirstRunFile);
}

// A stored size comes back as the edit box's size, and a close that changed nothing
// stores it as it was read.
class StoredFontSizeTest : public FrameFormTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredFontSizeTest, RoundTripsUnchanged) {
    const std::string file =
        WithLine(kFirstRunFile, "FontSize=9", "FontSize=" + std::to_string(GetParam()));
    KeepParametersInTemp();
    WriteFile(ParameterFile(), file);
    application_->ShowMainForm();
    // Zero and negative sizes must come back as the same number too, not be replaced by a default
    // or lose their sign.
    EXPECT_EQ(FontOf(*form_->Edit1()).Size(), GetParam());
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(form_->close());
    EXPECT_EQ(ReadFile(ParameterFile()), file);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoredFontSizeTest, ::testing::Values(9, 0, -20, 1, -1, 2, 72, 200),
                         [](const ::testing::TestParamInfo<int>& size) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique: -20 becomes minus20, and -1 stays
                             // apart from 1.
                             return (size.param < 0 ? "minus" : "") +
                                    std::to_string(std::abs(size.param));
                         });

} // namespace
