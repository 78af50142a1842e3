// SPDX-License-Identifier: MIT
#include "tests/main_window/FrameFormFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "platform/files/Files.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/internal/FontDialogWindow.h"

using namespace wexo;

namespace {

// Checks the main window against its design, then its hints, accessible names, keyboard handling,
// scrolling and start states. A table of designed controls, looked up by object name, serves both
// the layout and the hint test, and smaller tables drive the names, the tab cycle and the window
// sizes. Where the settings matter, a test names their folder before ShowMainForm; where focus or
// hints matter, it also waits until the window is active or exposed. The last tests set the show
// command before showing, which affects when the settings are loaded and with what state they are
// seeded.
struct TDesignedControl {
    const char* name;
    // Relative to the control's parent. Labels are held to the corner alone, the other controls to
    // the whole rectangle.
    QRect place;
    const char* text;
    // Empty where resting the pointer must bring up no hint.
    const char* hint;
    // True where a font is set on the control itself instead of being inherited from the form; Qt
    // records this in WA_SetFont.
    bool ownFont;
};

const TDesignedControl kDesign[] = {
    {"Label1", {8, 8, 172, 12}, "アプリケーションの実行ファイル名", "", true},
    {"Label2", {8, 48, 224, 12}, "アプリケーションのパラメータ保存ファイル名", "", true},
    {"Label3", {8, 88, 197, 12}, "ここに適当な文字を書き込んで下さい。", "", true},
    {"Label4",
     {8, 368, 368, 12},
     "※ウィンドウの位置やサイズ、文字やフォントを適当に変更して終了すると",
     "",
     false},
    {"Label5",
     {8, 384, 296, 12},
     "変更された内容がバラメータ保存ファイルに保存されます。",
     "",
     false},
    {"Label6", {8, 136, 163, 12}, "Windows の特殊フォルダの一覧", "", false},
    {"Panel1", {8, 24, 609, 17}, "", "", false},
    {"Panel2", {8, 64, 609, 17}, "", "", false},
    {"Edit1", {8, 104, 609, 20}, "東京都特許許可局", "", true},
    {"Button1", {280, 408, 57, 25}, "フォント", "フォントを変更します。", true},
    {"Button2",
     {8, 408, 121, 25},
     "ショートカットの作成",
     "デスクトップにショートカットを作成します。",
     true},
    {"Button3",
     {144, 408, 121, 25},
     "ショートカットの削除",
     "デスクトップのショートカットを削除します。",
     true},
    {"ListBox1", {8, 152, 609, 201}, "", "", false},
    {"Button4",
     {392, 368, 177, 25},
     "パラメータ保存ファイルの表示",
     "Wexo.ini の内容を表示します。",
     false},
};

// The panels are labels too and take the first branch. A control of another class, such as the
// list box, gives a null string, which equals the empty text in the table.
QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return button->text();
    }
    return {};
}

TEST_F(FrameFormTest, TheWindowAndItsControlsAreAsDesigned) {
    EXPECT_EQ(form_->windowTitle(), "TParameter のテスト");
    EXPECT_EQ(form_->frameGeometry(), QRect(194, 115, 635, 478));
    // The height of -12 is 9 points at 96 dots per inch: 9 * 96 / 72 is 12.
    const TFont windowFont{"ＭＳ Ｐゴシック", -12, 0, SHIFTJIS_CHARSET, clWindowText};
    EXPECT_EQ(FontOf(*form_), windowFont);
    for (const TDesignedControl& designed : kDesign) {
        const auto* control = form_->findChild<QWidget*>(designed.name);
        // Must stop the test, since the pointer is used in the lines that follow.
        ASSERT_NE(control, nullptr) << designed.name;
        if (std::string_view(designed.name).starts_with("Label")) {
            // Labels size themselves to their caption in the face drawn here.
            EXPECT_EQ(control->pos(), designed.place.topLeft()) << designed.name;
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(designed.text))
                << designed.name;
        } else {
            EXPECT_EQ(control->geometry(), designed.place) << designed.name;
        }
        EXPECT_EQ(TextOf(*control), designed.text) << designed.name;
        EXPECT_EQ(control->testAttribute(Qt::WA_SetFont), designed.ownFont) << designed.name;
        TFont expected = windowFont;
        // The colour takes part in the comparison, and the edit box has plain black where the
        // others have the system's window text colour.
        expected.Color = control == form_->Edit1() ? clBlack : clWindowText;
        EXPECT_EQ(FontOf(*control), expected) << designed.name;
    }
    EXPECT_EQ(form_->FontDialog1->Font(), windowFont);
    EXPECT_EQ(form_->FontDialog1->objectName(), QString("FontDialog1"));
    EXPECT_EQ(form_->Parameter1->Name(), "Parameter1");
    EXPECT_EQ(form_->Parameter1->Owner(), form_->ComponentOwner());
    EXPECT_EQ(form_->Parameter1->GetDigit(), 15);
}

TEST_F(FrameFormTest, OnlyTheFourButtonsShowHints) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    for (const TDesignedControl& designed : kDesign) {
        auto* control = form_->findChild<QWidget*>(designed.name);
        const QPoint inside(2, 2);
        // Sent straight to the control, so the test need not move a pointer and wait for it to
        // rest.
        QHelpEvent restingPointer(QEvent::ToolTip, inside, control->mapToGlobal(inside));
        QApplication::sendEvent(control, &restingPointer);
        const bool hinted = *designed.hint != '\0';
        EXPECT_EQ(QToolTip::isVisible(), hinted) << designed.name;
        if (hinted) {
            EXPECT_EQ(QToolTip::text(), designed.hint);
        }
        QToolTip::hideText();
        // A hint does not vanish at once when told to hide. Without the wait it could still be
        // visible when the next control is checked and pass for that control's hint.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
}

// What a screen reader announces for a control: its accessible name.
std::string AccessibleName(QObject* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // The substitute text turns a missing interface into a failed comparison that can be read,
    // instead of a crash on a null pointer.
    return accessible == nullptr ? "(no accessible interface)"
                                 : ToUtf8(accessible->text(QAccessible::Name));
}

TEST_F(FrameFormTest, TheWindowIsAFrameAndItsControlsAreNamedByTheLabelsAboveThem) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(ToUtf8(window->text(QAccessible::Name)), "TParameter のテスト");
    const struct {
        QLabel* label;
        QWidget* control;
        const char* name;
    } named[] = {{form_->Label1(), form_->Panel1(), "アプリケーションの実行ファイル名"},
                 {form_->Label2(), form_->Panel2(), "アプリケーションのパラメータ保存ファイル名"},
                 {form_->Label3(), form_->Edit1(), "ここに適当な文字を書き込んで下さい。"},
                 {form_->Label6(), form_->ListBox1(), "Windows の特殊フォルダの一覧"}};
    for (const auto& [label, control, name] : named) {
        // The link and the announced name are checked separately. A panel is itself a label, which
        // would normally be announced by its own text, here the path, rather than by the caption
        // above it.
        EXPECT_EQ(label->buddy(), control);
        EXPECT_EQ(AccessibleName(control), name);
    }
}

TEST_F(FrameFormTest, APathPanelTellsItsPathInItsDescription) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    for (QLabel* panel : {form_->Panel1(), form_->Panel2()}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(panel);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(panel->text().isEmpty());
        // The caption has taken the place of the name, so the description is where a screen reader
        // user learns the path.
        EXPECT_EQ(accessible->text(QAccessible::Description), panel->text());
    }
}

TEST_F(FrameFormTest, TheFontDialogsFieldsAndTheirPartsAreNamedByTheirLabels) {
    // Built directly and not run as a modal dialog, so its fields can be inspected without
    // anything to answer.
    internal::TFontDialogWindow dialog(form_);
    const struct {
        const char* field;
        const char* name;
    } named[] = {{"FaceBox", "フォント名"},
                 {"StyleBox", "スタイル"},
                 {"SizeBox", "サイズ"},
                 {"ColorBox", "色"}};
    for (const auto& [field, name] : named) {
        auto* control = dialog.findChild<QWidget*>(field);
        ASSERT_NE(control, nullptr) << field;
        EXPECT_EQ(AccessibleName(control), name) << field;
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            // The value that the name no longer carries is the box's text.
            QAccessibleTextInterface* shown =
                QAccessible::queryAccessibleInterface(box)->textInterface();
            ASSERT_NE(shown, nullptr) << field;
            EXPECT_EQ(shown->text(0, shown->characterCount()), box->currentText()) << field;
            // The drop-down list and the line edit are widgets of their own to a screen reader, so
            // naming the box alone would leave them without its label.
            EXPECT_EQ(AccessibleName(box->view()), name) << field;
            // A box that is not editable has no line edit, and lineEdit() gives null for it.
            if (box->isEditable()) {
                EXPECT_EQ(AccessibleName(box->lineEdit()), name) << field;
            }
        }
    }
}

TEST_F(FrameFormTest, FocusStartsInTheEditWithItsTextSelectedAndTabCyclesControls) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->activateWindow();
    // The application has no focus widget until one of its windows is active, so both the checks
    // and the keys below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    ASSERT_EQ(QApplication::focusWidget(), form_->Edit1());
    EXPECT_EQ(form_->Edit1()->selectedText(), form_->Edit1()->text());

    // Starts with the control after the edit box and ends with the edit box itself, so the last
    // step proves that the order closes to a circle. Labels and panels are passed over.
    const QWidget* const cycle[] = {form_->Button1(),  form_->Button2(), form_->Button3(),
                                    form_->ListBox1(), form_->Button4(), form_->Edit1()};
    for (const QWidget* next : cycle) {
        // The key goes to whichever control has the focus now, which makes each round continue
        // from the one before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Coming back by Tab selects the text again, just as at the start.
    EXPECT_EQ(form_->Edit1()->selectedText(), form_->Edit1()->text());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form_->Button4());
}

TEST_F(FrameFormTest, EnterClicksTheFocusedButtonAndNothingElse) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    // Must exist before the first key is sent: the dialog is modal, and the click that opens it
    // would not return without someone to answer. The watcher rejects the dialogs and counts them,
    // so the numbers below are running totals.
    TModalWatcher<internal::TFontDialogWindow> fontDialog(
        [](internal::TFontDialogWindow& dialog) { dialog.reject(); });

    QTest::keyClick(form_->Edit1(), Qt::Key_Return);
    EXPECT_EQ(fontDialog.Answered(), 0);
    form_->Button1()->setFocus(Qt::TabFocusReason);
    // Return with Shift held does not click, so the total stays at 0.
    QTest::keyClick(form_->Button1(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(fontDialog.Answered(), 0);
    // Qt reports the Enter key of the number pad with the keypad modifier, which must not block
    // the click as Shift does.
    QTest::keyClick(form_->Button1(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fontDialog.Answered(), 1);
    QTest::keyClick(form_->Button1(), Qt::Key_Return);
    EXPECT_EQ(fontDialog.Answered(), 2);
    QTest::keyClick(form_->Button1(), Qt::Key_Escape);
    EXPECT_EQ(fontDialog.Answered(), 2);
}

TEST_F(FrameFormTest, ASmallWindowScrollsItsControlsInsteadOfMovingThem) {
    KeepParametersInTemp();
    application_->ShowMainForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    const auto* clientArea = form_->findChild<QScrollArea*>();
    ASSERT_NE(clientArea, nullptr);
    // The controls reach 8 + 609 = 617 to the right and 408 + 25 = 433 down, so the first size is
    // the smallest without scroll bars. One pixel less in a direction brings the bar for that
    // direction, as the next two cases show with ample room in the other.
    const struct {
        QSize client;
        bool horizontal, vertical;
    } cases[] = {{{617, 433}, false, false},
                 {{616, 600}, true, false},
                 {{800, 432}, false, true},
                 {{300, 200}, true, true},
                 {{800, 600}, false, false}};
    for (const auto& c : cases) {
        form_->resize(c.client);
        QApplication::processEvents();
        EXPECT_EQ(clientArea->horizontalScrollBar()->isVisible(), c.horizontal)
            << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(clientArea->verticalScrollBar()->isVisible(), c.vertical)
            << c.client.width() << "x" << c.client.height();
        // The position is relative to the scrolled content, so it holds at each size, however
        // little of the content is visible.
        EXPECT_EQ(form_->Edit1()->geometry(), QRect(8, 104, 609, 20));
    }
}

TEST_F(FrameFormTest, AMinimizedStartShowsTheSettingsOnlyWhenFirstRestored) {
    KeepParametersInTemp();
    application_->SetShowCommand(SW_SHOWMINNOACTIVE);
    application_->ShowMainForm();
    EXPECT_TRUE(form_->isMinimized());
    EXPECT_FALSE(form_->WasShown());
    // The path panels are filled when the window is first really shown, not when it starts as an
    // icon.
    EXPECT_TRUE(form_->Panel1()->text().isEmpty());

    form_->showNormal();
    EXPECT_TRUE(form_->WasShown());
    EXPECT_EQ(form_->WindowState(), wsNormal);
    EXPECT_EQ(ToUtf8(form_->Panel2()->text()), ParameterFile());

    form_->showMinimized();
    // Minimizing does not count as a state of its own: the window still reports the one it will
    // return to.
    EXPECT_EQ(form_->WindowState(), wsNormal);
}

TEST_F(FrameFormTest, ClosingAMinimizedStartBeforeItWasShownSavesNothing) {
    application_->SetShowCommand(SW_SHOWMINNOACTIVE);
    application_->ShowMainForm();
    EXPECT_TRUE(form_->close());
    // Ten entries, one fewer than after an ordinary first showing, and an empty file name show
    // that the settings were not set up. The close must then write nothing, or it would store
    // values that were never loaded.
    EXPECT_EQ(form_->Parameter1->GetCount(), 10);
    EXPECT_TRUE(form_->Parameter1->GetFullName().empty());
    // No folder was named for the parameters in this test, so the check looks for a file beside
    // the executable.
    EXPECT_FALSE(FileExists(ExecutablePath() + ".ini"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameFormTest, AMaximizedStartIsMaximizedWhenTheSettingsAreSeeded) {
    KeepParametersInTemp();
    application_->SetShowCommand(SW_SHOWMAXIMIZED);
    application_->ShowMainForm();
    // Read before waiting for the window to appear: the state has to be known when the settings
    // are seeded, not just once the window is on the screen.
    EXPECT_EQ(form_->Parameter1->ReadInteger("WindowState"), wsMaximized);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    EXPECT_TRUE(form_->isMaximized());
}

} // namespace
