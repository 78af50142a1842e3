// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/SettingsBroadcast.h"
#include <wexo/ApplicationPresence.h>

class QApplication;
class QObject;

namespace wexo {

namespace internal {
class TEndOfWorkSignals;
}
class TForm;

// Show commands that the application applies to its main form when the loop starts.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWMINNOACTIVE = 7;

// The running executable's file name, without its folder.
std::string ExecutableFileName();

// The executable's file name cut at its first ".", every character after the first
// in lower case: "WEXO.EXE" gives "Wexo".
std::string ApplicationTitle(const std::string& executablePath);

// The application object: one a process. It owns the Qt application and the forms,
// carries the title and the icon, shows hints, runs the message loop and shows the
// errors that leave an event handler.
class TApplication : public TApplicationPresence {
public:
    TApplication(int argc, char** argv);
    // The exit sequence: the forms go first, then the apartment that Initialize opened.
    ~TApplication() override;

    const std::string& Title() const { return title_; }

    // Opens the thread's apartment; any success counts, and is balanced at exit.
    void Initialize();

    // The first form created becomes the main form.
    template <class TFormClass> TFormClass* CreateForm() {
        auto form = std::make_unique<TFormClass>();
        TFormClass* created = form.get();
        AdoptForm(std::move(form));
        return created;
    }
    TForm* MainForm() const;

    // The show command that the message loop applies to the main form; normal by default.
    void SetShowCommand(int showCommand) { showCommand_ = showCommand; }

    // What the message loop does before it dispatches: applies the show command,
    // then shows the main form, or only minimizes it, leaving its show handler for
    // the first time the user restores it.
    void ShowMainForm();
    // Shows the main form and dispatches messages until the main form has closed.
    void Run();

    // Runs one event handler; an error that leaves it goes to ShowException.
    // False when it did.
    bool HandleEvent(const std::function<void()>& handler) const;
    // The error display: the mouse capture ends, EAbort stays silent, anything else
    // is shown in a modal critical box titled with the application title.
    void ShowException(const std::exception& error) const;
    // A box (critical unless told) titled with the application's title, modal to the
    // application and over the window that was active; its text is shown as it stands.
    std::unique_ptr<QMessageBox> NewErrorBox(const std::string& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::Icon icon = QMessageBox::Critical) const;

    // The desktop asks whether the user's session may end: the main form is asked
    // as if it were closed. False refuses.
    bool QueryEndSession() const;
    // The user's work ends (SIGTERM, SIGHUP, SIGINT): once the main form agrees, every
    // message loop ends and the exit sequence follows. When it refuses, the program
    // goes on.
    void EndSession() const;

    // The locale's separators as last read: at start-up and on every settings change.
    char DateSeparator() const { return dateSeparator_; }
    char TimeSeparator() const { return timeSeparator_; }

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void ReadLocaleSeparators();

    int argc_;
    std::unique_ptr<QApplication> qtApplication_;
    std::unique_ptr<QObject> hints_;
    std::unique_ptr<internal::TEndOfWorkSignals> endOfWork_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    int showCommand_ = SW_SHOWNORMAL;
    bool comInitialized_ = false;
    char dateSeparator_ = '/';
    char timeSeparator_ = ':';
    TSettingsListenerId settingsListener_;
};

// The one application object while it lives.
extern TApplication* Application;

} // namespace wexo
