// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "platform/ui/DocumentOpener.h"
#include "platform/ui/Font.h"
#include "platform/ui/internal/FontDialogWindow.h"

using namespace wexo;

namespace {

// Each case starts both controls from the same font and makes the same size and style choice, so
// only the confirming button and the colour step decide the outcome. The cancelled case changes
// the colour too, so that there is something of every kind to discard.
TEST_F(FrameFormTest, TheFontDialogChangesBothFontsOnlyWhenConfirmed) {
    const struct {
        const char* what;
        bool confirm;
        bool pickColour;
        TFont expected;
    } cases[] = {
        {"confirmed, colour untouched",
         true,
         false,
         {"ＭＳ Ｐゴシック", -19, fsBold, SHIFTJIS_CHARSET, RGBColor(1, 2, 3)}},
        {"confirmed, colour picked",
         true,
         true,
         {"ＭＳ Ｐゴシック", -19, fsBold, SHIFTJIS_CHARSET, RGBColor(128, 0, 0)}},
        {"cancelled",
         false,
         true,
         {"ＭＳ Ｐゴシック", -12, 0, SHIFTJIS_CHARSET, RGBColor(1, 2, 3)}},
    };
    KeepParametersInTemp();
    application_->ShowMainForm();
    for (const auto& c : cases) {
        TFont start = FontOf(*form_->Edit1());
        // Differs from the confirmed result in height and style, so a dialog that changed nothing
        // would not pass. The colour is kept apart from the one picked below.
        start.Height = -12;
        start.Style = 0;
        start.Color = RGBColor(1, 2, 3);
        SetFont(*form_->Edit1(), start);
        SetFont(*form_->ListBox1(), start);
        // Must exist before the click on Button1, because the dialog is answered from this
        // callback while that click is still being handled.
        TModalWatcher<internal::TFontDialogWindow> user([&](internal::TFontDialogWindow& dialog) {
            // 14 points at 96 dots per inch are 14 * 96 / 72 = 18.67 pixels, hence the expected
            // height of -19.
            dialog.findChild<QSpinBox*>("SizeBox")->setValue(14);
            dialog.findChild<QComboBox*>("StyleBox")->setCurrentIndex(2);
            if (c.pickColour) {
                auto* colours = dialog.findChild<QComboBox*>("ColorBox");
                colours->setFocus();
                QTest::keyClick(colours, Qt::Key_Down);
                QTest::keyClick(colours, Qt::Key_Down);
            }
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QString("OK"));
            EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString("キャンセル"));
            buttons->button(c.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        form_->Button1()->click();
        EXPECT_EQ(user.Answered(), 1) << c.what;
        EXPECT_EQ(FontOf(*form_->Edit1()), c.expected) << c.what;
        EXPECT_EQ(FontOf(*form_->ListBox1()), c.expected) << c.what;
    }
    // The first two lines are the time and an empty one, so more than two means that folder lines
    // are listed as well.
    EXPECT_GT(form_->ListBox1()->count(), 2);
}

// The form shows sooner without the dialog's window, which lists every screen font.
TEST_F(FrameFormTest, TheFontDialogBuildsItsWindowWhenFirstExecutedAndKeepsIt) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    // The window is looked up among the form's children. None may exist after the show, and one
    // must be left after two runs: a window deleted on closing would give 0, a new one for each
    // run 2.
    EXPECT_TRUE(form_->findChildren<internal::TFontDialogWindow*>().isEmpty());
    TModalWatcher<internal::TFontDialogWindow> user(
        [](internal::TFontDialogWindow& dialog) { dialog.reject(); });
    form_->Button1()->click();
    form_->Button1()->click();
    EXPECT_EQ(user.Answered(), 2);
    EXPECT_EQ(form_->findChildren<internal::TFontDialogWindow*>().size(), 1);
}

// Includes the extension and has to match the name under which the form saves its shortcut.
const std::string kShortcutName = "TParameter のテスト.lnk";

// Each button is clicked twice: creating over an existing shortcut must leave one in place, and
// deleting one that is already gone must raise no message box.
TEST_F(FrameFormTest, TheShortcutButtonsCreateAndDeleteTheDesktopShortcut) {
    // The shortcut needs an existing Desktop folder; the next test covers a home without one.
    std::filesystem::create_directories(home_.Path() / "Desktop");
    const std::string shortcut = home_ / ("Desktop/" + kShortcutName);
    KeepParametersInTemp();
    application_->ShowMainForm();

    form_->Button2()->click();
    EXPECT_TRUE(std::filesystem::is_regular_file(shortcut));
    form_->Button2()->click();
    EXPECT_TRUE(std::filesystem::is_regular_file(shortcut));
    form_->Button3()->click();
    EXPECT_FALSE(std::filesystem::exists(shortcut));
    form_->Button3()->click();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameFormTest, WithoutADesktopFolderTheShortcutButtonsDoNothing) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->Button2()->click();
    form_->Button3()->click();
    EXPECT_TRUE(Boxes().empty());
    // The parameter file lives in the other temporary folder, so anything found here, even a newly
    // made Desktop folder, would come from the buttons or the show.
    EXPECT_TRUE(std::filesystem::is_empty(home_.Path()));
}

// The desktop's program for a file type starts outside this process and cannot be
// watched from a test, so a recording opener stands in for the desktop here.
class ParameterFileViewTest : public FrameFormTest {
protected:
    // SetDocumentOpener returns the opener it replaces, which is kept so that TearDown can put it
    // back. The recording one captures this fixture and must not stay installed after it.
    void SetUp() override {
        FrameFormTest::SetUp();
        desktopOpener_ =
            SetDocumentOpener([this](const std::string& path) { opened_.push_back(path); });
    }
    void TearDown() override {
        SetDocumentOpener(desktopOpener_);
        FrameFormTest::TearDown();
    }

    TDocumentOpener desktopOpener_;
    std::vector<std::string> opened_;
};

// Closing the form is what writes the parameter file. The form object outlives its closing, so its
// button can still be clicked, and the single recorded path shows that the first click opened
// nothing.
TEST_F(ParameterFileViewTest, OpensTheParameterFileOnlyOnceItExists) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->Button4()->click();
    EXPECT_TRUE(opened_.empty());

    ASSERT_TRUE(form_->close());
    form_->Button4()->click();
    EXPECT_EQ(opened_, std::vector<std::string>{ParameterFile()});
}

// The folder name has a leading dash, a space, both kinds of quote, a dollar sign and a semicolon.
// The opener must receive the plain path, with nothing quoted or escaped on the way.
TEST_F(ParameterFileViewTest, HandsOverAPathWithShellCharactersAsItIs) {
    const std::string folder = files_ / "-a b'\"$x;y";
    std::filesystem::create_directories(folder);
    KeepParametersIn(folder);
    application_->ShowMainForm();
    ASSERT_TRUE(form_->close());
    form_->Button4()->click();
    EXPECT_EQ(opened_, std::vector<std::string>{folder + "/Wexo.ini"});
}

} // namespace
