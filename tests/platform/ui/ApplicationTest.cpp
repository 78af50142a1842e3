// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>
#include <optional>

#include "platform/com/Com.h"
#include "platform/ui/Application.h"
#include "platform/ui/StartUp.h"
#include "tests/platform/ui/ModalWatcher.h"
#include "tests/platform/ui/TestApplication.h"
#include <wexo/Exception.h>

using namespace wexo;

namespace {

// Runs handlers and start-up code that throw, and reads the message boxes that result through a
// reader created beforehand. The application is held in an optional so that a test can destroy it
// early and look at what is left. The arguments are declared before it and therefore outlive it.
class ApplicationTest : public ::testing::Test {
protected:
    TTestArguments arguments_;
    std::optional<TApplication> application_{std::in_place, arguments_.argc, arguments_.argv};
};

TEST_F(ApplicationTest, TitleComesFromTheRunningExecutable) {
    EXPECT_EQ(application_->Title(), "ui_tests");
}

TEST_F(ApplicationTest, ErrorsLeavingAHandlerAreShownInACriticalBox) {
    TMessageBoxReader reader;
    EXPECT_FALSE(
        application_->HandleEvent([] { throw EConvertError("'x' は整数ではありません"); }));
    // A handler that ends normally returns true and adds no box, so the count of one below belongs
    // to the error alone.
    EXPECT_TRUE(application_->HandleEvent([] {}));
    ASSERT_EQ(reader.Shown().size(), 1u);
    EXPECT_EQ(reader.Shown()[0].title, "ui_tests");
    // The full stop at the end is not part of the thrown text; it is added for display.
    EXPECT_EQ(reader.Shown()[0].text, "'x' は整数ではありません.");
    EXPECT_EQ(reader.Shown()[0].icon, QMessageBox::Critical);
}

TEST_F(ApplicationTest, AnAbortIsSilentButStillEndsTheMouseCapture) {
    TMessageBoxReader reader;
    QWidget window;
    window.show();
    // The capture has to be in place before the abort, or the later check for no grabber would
    // prove nothing.
    window.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &window);
    EXPECT_FALSE(application_->HandleEvent([] { throw EAbort(); }));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(reader.Shown().empty());
}

TEST_F(ApplicationTest, TheApartmentOpenedAtStartIsClosedAtExit) {
    application_->Initialize();
    application_.reset();
    // S_OK means that this call opened the apartment anew. Had the application left it open, the
    // result would be S_FALSE.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST_F(ApplicationTest, AnApartmentAlreadyOpenStillCountsAndIsBalanced) {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    application_->Initialize();
    application_.reset();
    // S_FALSE shows that the first opening is still in force, so the application gave back only
    // its own. Two calls follow, one for this opening and one for the first.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    CoUninitialize();
}

TEST(StartUpTest, AnErrorEscapingStartUpIsShownAndEndsWithCode1) {
    TTestArguments arguments;
    std::optional<TMessageBoxReader> reader;
    const int code = RunApplication(arguments.argc, arguments.argv, [&](TApplication&) {
        // The reader is created only once RunApplication has handed over its application, and it
        // lives outside the callback so that the box shown after the throw can still be read.
        reader.emplace();
        throw EResNotFound("TFrameForm リソースが見つかりません");
    });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(reader->Shown().size(), 1u);
    EXPECT_EQ(reader->Shown()[0].title, "アプリケーション エラー");
    EXPECT_EQ(reader->Shown()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(reader->Shown()[0].format, Qt::PlainText);
    const std::string& text = reader->Shown()[0].text;
    // The address after "0x" varies between runs, so the text is checked in two parts: how it
    // begins, and what follows the address.
    EXPECT_EQ(text.rfind("EResNotFoundがモジュール ui_tests の 0x", 0), 0u) << text;
    EXPECT_NE(text.find(" で発生しました。\nTFrameForm リソースが見つかりません."),
              std::string::npos)
        << text;
}

} // namespace
