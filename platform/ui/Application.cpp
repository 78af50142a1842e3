// SPDX-License-Identifier: MIT
#include "platform/ui/Application.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSessionManager>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include "internal/AccessibleInterfaces.h"
#include "internal/ApplicationIcon.h"
#include "internal/EndOfWorkSignals.h"
#include "internal/FirstExposure.h"
#include "internal/WindowName.h"
#include "platform/com/Com.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/locale/Locale.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Form.h"
#include "platform/ui/Text.h"
#include <wexo/Exception.h>

namespace wexo {

TApplication* Application = nullptr;

namespace {

constexpr int kHintPause = 500;
constexpr int kHintHidePause = 2500;

class THintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return kHintPause;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shows a control's hint for its fixed time; controls without a hint show none.
class THintTimer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == nullptr || control->toolTip().isEmpty()) {
            return false;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), control->toolTip(),
                           control, {}, kHintHidePause);
        return true;
    }
};

// Only X11 lets a window be placed where it was and tell where it is, and a Wayland
// session offers it through XWayland; so an X display is used wherever there is one,
// with Wayland as the fallback when it cannot be reached.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* kX11First = "xcb;wayland";

// The user's choice of platform stands. Qt reads the choice once, when the application
// starts; the programs that Wexo starts are not told.
std::unique_ptr<QApplication> CreateQtApplication(int& argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable) || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return std::make_unique<QApplication>(argc, argv);
    }
    qputenv(kPlatformVariable, kX11First);
    auto application = std::make_unique<QApplication>(argc, argv);
    qunsetenv(kPlatformVariable);
    return application;
}

} // namespace

std::string ExecutableFileName() {
    return FileNamePart(ExecutablePath());
}

std::string ApplicationTitle(const std::string& executablePath) {
    std::string name = FileNamePart(executablePath);
    const QString title = ToQString(name.substr(0, name.find('.')));
    return ToUtf8(title.left(1) + title.mid(1).toLower());
}

TApplication::TApplication(int argc, char** argv)
    : argc_(argc), qtApplication_(CreateQtApplication(argc_, argv)),
      hints_(std::make_unique<THintTimer>()), title_(ApplicationTitle(ExecutablePath())) {
    Application = this;
    // Qt names the program after argv[0]; the window's class (WM_CLASS) stays the
    // executable's own name whichever link started it.
    QCoreApplication::setApplicationName(ToQString(title_));
    SubstituteDesignedFace();
    QApplication::setWindowIcon(internal::FrameIcon());
    QApplication::setStyle(new THintStyle);
    internal::InstallAccessibleInterfaces();
    qtApplication_->installEventFilter(hints_.get());
    internal::WriteWindowNamesAsUtf8(*qtApplication_);
    QObject::connect(qtApplication_.get(), &QGuiApplication::commitDataRequest,
                     [this](QSessionManager& session) {
                         if (!QueryEndSession()) {
                             session.cancel();
                         }
                     });
    endOfWork_ = std::make_unique<internal::TEndOfWorkSignals>([this] { EndSession(); });
    ReadLocaleSeparators();
    settingsListener_ = AddSettingsChangeListener([this] { ReadLocaleSeparators(); });
}

TApplication::~TApplication() {
    endOfWork_.reset();
    RemoveSettingsChangeListener(settingsListener_);
    forms_.clear();
    if (comInitialized_) {
        CoUninitialize();
    }
    qtApplication_->removeEventFilter(hints_.get());
    Application = nullptr;
}

void TApplication::Initialize() {
    comInitialized_ = SUCCEEDED(CoInitialize(nullptr));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::ShowMainForm() {
    TForm* form = MainForm();
    if (form == nullptr) {
        return;
    }
    if (showCommand_ == SW_SHOWMAXIMIZED) {
        form->SetWindowState(wsMaximized);
    } else if (showCommand_ == SW_SHOWMINNOACTIVE) {
        form->SetWindowState(wsMinimized);
    }
    if (form->WindowState() == wsMinimized) {
        form->ShowMinimizedUnshown();
    } else {
        form->Show();
    }
    // The icon's other sizes once the window has been drawn: the exposure paints it
    // before anything queued now runs.
    internal::WhenFirstExposed(*form->windowHandle(), [] {
        QTimer::singleShot(0, [] { QApplication::setWindowIcon(internal::ApplicationIcon()); });
    });
}

void TApplication::Run() {
    ShowMainForm();
    if (MainForm() != nullptr) {
        QApplication::exec();
    }
}

bool TApplication::HandleEvent(const std::function<void()>& handler) const {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

void TApplication::ShowException(const std::exception& error) const {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (dynamic_cast<const EAbort*>(&error) != nullptr) {
        return;
    }
    NewErrorBox(ErrorDisplayText(MessageOf(error)), QMessageBox::Ok)->exec();
}

std::unique_ptr<QMessageBox> TApplication::NewErrorBox(const std::string& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::Icon icon) const {
    // Over the window that was active, so that it shows on that window's screen.
    auto box = std::make_unique<QMessageBox>(icon, ToQString(title_), ToQString(text), buttons,
                                             QApplication::activeWindow());
    // Messages carry paths and stored values, which may look like markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

bool TApplication::QueryEndSession() const {
    TForm* form = MainForm();
    return form == nullptr || form->CloseQuery();
}

void TApplication::EndSession() const {
    if (QueryEndSession()) {
        // Ends nested loops too (an open dialog or box), and any loop started later.
        QApplication::exit(0);
    }
}

void TApplication::ReadLocaleSeparators() {
    dateSeparator_ = LocaleDateSeparator();
    timeSeparator_ = LocaleTimeSeparator();
}

} // namespace wexo
