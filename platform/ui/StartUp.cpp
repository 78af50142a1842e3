// SPDX-License-Identifier: MIT
#include "platform/ui/StartUp.h"

#include <QMessageBox>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Application.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Text.h"
#include <wexo/Exception.h>

namespace wexo {

namespace {

// Runs a program from its application object to the end of its message loop and reports a failed
// start. While the application object is built, a fatal Qt message goes to standard error; after
// that, an exception from Initialize or createForms is shown in a message box. Both reports get
// their text from StartupErrorTextFor.
constexpr const char* kStartupErrorTitle = "アプリケーション エラー";
constexpr const char* kNoDisplayMessage = "ディスプレイに接続できません";

// Where start-up errors are said to come from: the start-up routine itself.
const void* StartupAddress() {
    return reinterpret_cast<const void*>(&RunApplication);
}

std::string StartupErrorTextFor(const std::string& className, const std::string& message) {
    return StartupErrorText(className, ExecutableFileName(), StartupAddress(), message);
}

void ShowStartupError(const std::exception& error) {
    // An exception of another type has no ClassName, so it is reported as "Exception" with its
    // what().
    const auto* known = dynamic_cast<const Exception*>(&error);
    const std::string text =
        StartupErrorTextFor(known != nullptr ? known->ClassName() : "Exception",
                            known != nullptr ? known->Message() : error.what());
    QMessageBox box(QMessageBox::Critical, kStartupErrorTitle, ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Set by RunApplication; messages that are not fatal are passed on to it.
QtMessageHandler previousMessageHandler = nullptr;

// Qt ends the process when it can open no display; the user is told why first.
void ReportMissingDisplay(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type != QtFatalMsg) {
        previousMessageHandler(type, context, message);
        return;
    }
    const std::string text = StartupErrorTextFor("Exception", kNoDisplayMessage);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers on the half-built application and need not flush
    // streams, hence the fflush before it.
    std::_Exit(1);
}

} // namespace

int RunApplication(int argc, char** argv, const std::function<void(TApplication&)>& createForms) {
    previousMessageHandler = qInstallMessageHandler(ReportMissingDisplay);
    TApplication application(argc, argv);
    // The handler is needed only while the constructor connects to the display; later fatal
    // messages take their usual way.
    qInstallMessageHandler(previousMessageHandler);
    try {
        application.Initialize();
        createForms(application);
    } catch (const std::exception& error) {
        ShowStartupError(error);
        return 1;
    }
    application.Run();
    return 0;
}

} // namespace wexo
