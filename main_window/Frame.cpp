// SPDX-License-Identifier: MIT
#include "main_window/Frame.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <ctime>
#include <filesystem>

#include "main_window/BothChangedBox.h"
#include "main_window/FailedSaveBox.h"
#include "main_window/SettingsFolder.h"
#include "main_window/WindowSettings.h"
#include "platform/base/Format.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/shell/SpecialFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateTimeText.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/FileChangeNotifier.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/Text.h"
#include <wexo/Param.h>

namespace wexo {

// Runs the settings window from show to close. The constructor builds the controls and the
// settings object, FormShow opens the parameter file and restores or seeds the window, and
// FormCloseQuery saves the values back. In between, file notices reach ParameterFileChanged, which
// lets settings_ take in the changes and passes the outcome to Tell. The other handlers do their
// work inside Handle, while the close catches errors itself to let the user choose.
TFrameForm* FrameForm = nullptr;

namespace {

// Shared by Button2Click and Button3Click, so that the delete looks for the very name that the
// create used.
constexpr const char* kShortcutName = "TParameter のテスト";
// Minutes are nn here, because mm is already the month.
constexpr const char* kDateTimePattern = "yyyy/mm/dd hh:nn:ss";

struct TSpecialFolderRow {
    std::int32_t id;
    const char* name;
};

// The list box shows the rows in this order, leaving out those for which no path is found.
constexpr TSpecialFolderRow kSpecialFolders[] = {
    {CSIDL_DESKTOP, "CSIDL_DESKTOP"},
    {CSIDL_INTERNET, "CSIDL_INTERNET"},
    {CSIDL_PROGRAMS, "CSIDL_PROGRAMS"},
    {CSIDL_CONTROLS, "CSIDL_CONTROLS"},
    {CSIDL_PRINTERS, "CSIDL_PRINTERS"},
    {CSIDL_PERSONAL, "CSIDL_PERSONAL"},
    {CSIDL_FAVORITES, "CSIDL_FAVORITES"},
    {CSIDL_STARTUP, "CSIDL_STARTUP"},
    {CSIDL_RECENT, "CSIDL_RECENT"},
    {CSIDL_SENDTO, "CSIDL_SENDTO"},
    {CSIDL_BITBUCKET, "CSIDL_BITBUCKET"},
    {CSIDL_STARTMENU, "CSIDL_STARTMENU"},
    {CSIDL_DESKTOPDIRECTORY, "CSIDL_DESKTOPDIRECTORY"},
    {CSIDL_DRIVES, "CSIDL_DRIVES"},
    {CSIDL_NETWORK, "CSIDL_NETWORK"},
    {CSIDL_NETHOOD, "CSIDL_NETHOOD"},
    {CSIDL_FONTS, "CSIDL_FONTS"},
    {CSIDL_TEMPLATES, "CSIDL_TEMPLATES"},
    {CSIDL_COMMON_STARTMENU, "CSIDL_COMMON_STARTMENU"},
    {CSIDL_COMMON_PROGRAMS, "CSIDL_COMMON_PROGRAMS"},
    {CSIDL_COMMON_STARTUP, "CSIDL_COMMON_STARTUP"},
    {CSIDL_COMMON_DESKTOPDIRECTORY, "CSIDL_COMMON_DESKTOPDIRECTORY"},
    {CSIDL_APPDATA, "CSIDL_APPDATA"},
    {CSIDL_PRINTHOOD, "CSIDL_PRINTHOOD"},
    {CSIDL_ALTSTARTUP, "CSIDL_ALTSTARTUP"},
    {CSIDL_COMMON_ALTSTARTUP, "CSIDL_COMMON_ALTSTARTUP"},
    {CSIDL_COMMON_FAVORITES, "CSIDL_COMMON_FAVORITES"},
    {CSIDL_INTERNET_CACHE, "CSIDL_INTERNET_CACHE"},
    {CSIDL_COOKIES, "CSIDL_COOKIES"},
    {CSIDL_HISTORY, "CSIDL_HISTORY"},
};

// The label above a panel names it; a screen reader finds the text shown in the panel in
// its description.
void ShowInPanel(QLabel& panel, const std::string& text) {
    panel.setText(ToQString(text));
    panel.setAccessibleDescription(panel.text());
}

std::string DateTimeLine() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatDateTime(kDateTimePattern, local, Application->DateSeparator(),
                          Application->TimeSeparator());
}

} // namespace

TFrameForm::TFrameForm(QWidget* parent) : TForm(parent) {
    ui_.setupUi(this);
    AdoptStoredLayout();
    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetFont(FontOf(*this));
    Parameter1 = new TParameter(ComponentOwner());
    Parameter1->SetName("Parameter1");
    FontDialog1->setObjectName("FontDialog1");
    // Takes references to the window and Parameter1, so both the controls and Parameter1 have to
    // exist by now.
    settings_ = std::make_unique<TWindowSettings>(*this, *Parameter1);
}

TFrameForm::~TFrameForm() {
    // Another window may have been put there since; only a pointer to this one is cleared.
    if (FrameForm == this) {
        FrameForm = nullptr;
    }
}

void TFrameForm::FormShow() {
    Handle([this] {
        Parameter1->Open();
        ShowInPanel(*ui_.Panel1, Parameter1->GetExeName());
        ShowInPanel(*ui_.Panel2, Parameter1->GetFullName());
        // An empty list means that there is nothing to restore, so the window's current values
        // become the list instead.
        if (Parameter1->GetCount() <= 0) {
            settings_->Seed();
        } else {
            settings_->Restore();
        }

        // Comes after the restore, so that the list box takes the edit box's restored font.
        SetFont(*ui_.ListBox1, FontOf(*ui_.Edit1));
        ui_.ListBox1->setUpdatesEnabled(false);
        ui_.ListBox1->clear();
        ui_.ListBox1->addItem(ToQString(DateTimeLine()));
        ui_.ListBox1->addItem(QString());
        for (const TSpecialFolderRow& row : kSpecialFolders) {
            AddSpecialFolder(row.id, row.name);
        }
        ui_.ListBox1->setUpdatesEnabled(true);
    });
    // The baseline for telling the user's changes from the file's. Taken before the restore, it
    // would make restored values look like changes made by the user.
    settings_->TakeShownAsAgreed();
    if (!Parameter1->GetFullName().empty()) {
        Handle([this] { FollowParameterFile(); });
    }
}

// The folder of a first run in the user's own folder is made at the first save; until
// then nobody else can write the file there, and the close still looks for one.
void TFrameForm::FollowParameterFile() {
    const std::string path = Parameter1->GetFullName();
    if (!std::filesystem::is_directory(FolderPart(path))) {
        return;
    }
    connect(new TFileChangeNotifier(path, this), &TFileChangeNotifier::Changed, this,
            &TFrameForm::ParameterFileChanged);
}

// A box opened by Tell runs its own event loop, so another notice can arrive before this call
// ends. It only sets refreshAgain_; three notices during one box lead to a single further pass.
void TFrameForm::ParameterFileChanged() {
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    do {
        // Cleared before the refresh, so that a notice arriving during it is not lost.
        refreshAgain_ = false;
        Handle([this] {
            const TFont before = FontOf(*ui_.Edit1);
            const TFileNews news = settings_->Refresh();
            if (FontOf(*ui_.Edit1) != before) {
                SetFont(*ui_.ListBox1, FontOf(*ui_.Edit1));
            }
            Tell(news);
        });
    } while (refreshAgain_);
    refreshing_ = false;
}

// An unreadable value is shown as the start shows it, by the error display.
void TFrameForm::Tell(const TFileNews& news) const {
    if (!news.bothChanged.empty()) {
        TellBothChanged(news.bothChanged);
    }
    if (news.unreadable) {
        // Rethrown inside Handle so that the original exception, with its own type and message, is
        // what gets reported.
        Handle([&news] { std::rethrow_exception(news.unreadable); });
    }
}

// Deferred until the window manager has put the window back and given it its normal
// frame, from which the outer rectangle is worked out.
void TFrameForm::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // With the window as context object, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { settings_->ShowBoundsKeptWhileMaximized(); });
    }
}

// The folder is kept as well as set, because SaveSettings has to create it; an empty userFolder_
// means that no folder is made.
void TFrameForm::KeepParametersInUserFolder(const std::string& folder) {
    userFolder_ = folder;
    Parameter1->SetDir(folder);
}

void TFrameForm::SaveSettings() {
    if (!userFolder_.empty()) {
        CreatePrivateFolder(userFolder_);
    }
    // While maximized, the window's rectangle is not the one it returns to, so the bounds are left
    // out. Errors pass on to FormCloseQuery.
    Tell(settings_->Save(WindowState() != wsMaximized));
}

// A save that fails asks the user what to do; it never keeps the window from closing
// against the user's will.
void TFrameForm::FormCloseQuery(bool& CanClose) {
    // Only Retry goes round again, with the folder creation repeated too. CanClose is touched for
    // KeepOpen alone; a successful save and CloseWithoutSaving leave it as the caller set it.
    for (;;) {
        try {
            SaveSettings();
            return;
        } catch (const std::exception& error) {
            switch (AskAfterFailedSave(error)) {
            case TFailedSaveAnswer::Retry:
                continue;
            case TFailedSaveAnswer::CloseWithoutSaving:
                return;
            case TFailedSaveAnswer::KeepOpen:
                CanClose = false;
                return;
            }
        }
    }
}

// Cancelling the dialog leaves both fonts alone. A chosen font is not written to Parameter1 here;
// it reaches the file with the next save.
void TFrameForm::Button1Click() {
    Handle([this] {
        FontDialog1->SetFont(FontOf(*ui_.Edit1));
        if (FontDialog1->Execute()) {
            SetFont(*ui_.Edit1, FontDialog1->Font());
            SetFont(*ui_.ListBox1, FontDialog1->Font());
        }
    });
}

void TFrameForm::Button2Click() {
    Handle([this] { Parameter1->CreateShortcut(CSIDL_DESKTOP, kShortcutName); });
}

void TFrameForm::Button3Click() {
    Handle([this] { Parameter1->DeleteShortcut(CSIDL_DESKTOP, kShortcutName); });
}

void TFrameForm::Button4Click() {
    Handle([this] {
        const std::string path = Parameter1->GetFullName();
        // On a first run there is no file until the first save, and the button then does nothing.
        if (FileExists(path)) {
            OpenDocument(path);
        }
    });
}

void TFrameForm::AddSpecialFolder(std::int32_t specialFolder, const std::string& name) {
    const std::string path = GetSpecialFolderPath(specialFolder);
    if (path.empty()) {
        return;
    }
    // The id is padded to at least two hexadecimal digits: 5 is shown as 05H.
    ui_.ListBox1->addItem(ToQString(Format("%.2XH = %s : %s", static_cast<unsigned>(specialFolder),
                                           name.c_str(), path.c_str())));
}

} // namespace wexo
