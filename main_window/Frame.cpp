// SPDX-License-Identifier: MIT
#include "main_window/Frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <ctime>

#include "main_window/FailedSaveBox.h"
#include "main_window/SettingsFolder.h"
#include "platform/base/Format.h"
#include "platform/files/Files.h"
#include "platform/shell/SpecialFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateTimeText.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/Text.h"
#include <wexo/Param.h>

namespace wexo {

// Ties the window's controls to a parameter store: FormShow opens the store and either fills it
// with the current settings or applies those it holds, and FormCloseQuery writes them back and
// saves. WriteSettings and RestoreSettings use the same keys, so a setting added to one needs its
// line in the other. KeepParametersInUserFolder has to run before FormShow, whose Open works with
// the folder set by then. FormShow and the buttons run inside Handle, while FormCloseQuery catches
// errors itself in order to ask the user.
TFrameForm* FrameForm = nullptr;

namespace {

// Goes in as the first line of an empty store and asks the reader not to edit the file.
constexpr const char* kHeaderLine =
    "Wexo.exe 環境設定ファイル --- このファイルは、編集しないで下さい。";
// Button2Click creates the desktop shortcut and Button3Click deletes it by this name, so both must
// use the same text.
constexpr const char* kShortcutName = "TParameter のテスト";
// The minutes are nn, because mm is the month.
constexpr const char* kDateTimePattern = "yyyy/mm/dd hh:nn:ss";

struct TSpecialFolderRow {
    std::int32_t id;
    const char* name;
};

// The list box shows the folders in this order; an id whose path comes back empty gets no line.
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

// The ten settings, in the order of every read and write; the bounds come first so
// that a close while maximized can leave them out.
void WriteSettings(TFrameForm& form, bool withBounds) {
    TParameter& parameters = *form.Parameter1;
    // Left out, the bounds already in the store stay as they were, so the next start still finds a
    // place and size to restore.
    if (withBounds) {
        parameters.WriteInteger("Left", form.Left());
        parameters.WriteInteger("Top", form.Top());
        parameters.WriteInteger("Width", form.Width());
        parameters.WriteInteger("Height", form.Height());
    }
    parameters.WriteInteger("WindowState", form.WindowState());
    parameters.WriteText("適当な文字", ToUtf8(form.Edit1()->text()));
    // The four font values describe the font of Edit1, which is also where RestoreSettings puts
    // them.
    const TFont font = FontOf(*form.Edit1());
    parameters.WriteText("FontName", font.Name);
    parameters.WriteInteger("FontSize", font.Size());
    parameters.WriteFontStyle("FontStyle", font.Style);
    parameters.WriteInteger("FontColor", font.Color);
}

// A stored state other than the three leaves the window's state as it is.
void RestoreWindowState(TFrameForm& form, std::int32_t state) {
    // Checked before the cast, because the number comes from a file that may hold anything: a
    // stored 7 is ignored.
    if (state == wsNormal || state == wsMinimized || state == wsMaximized) {
        form.SetWindowState(static_cast<TWindowState>(state));
    }
}

// Each value takes effect as soon as it is read, so a failing read leaves the
// earlier ones applied.
void RestoreSettings(TFrameForm& form) {
    const TParameter& parameters = *form.Parameter1;
    form.SetLeft(parameters.ReadInteger("Left"));
    form.SetTop(parameters.ReadInteger("Top"));
    form.SetWidth(parameters.ReadInteger("Width"));
    form.SetHeight(parameters.ReadInteger("Height"));
    RestoreWindowState(form, parameters.ReadInteger("WindowState"));
    form.Edit1()->setText(ToQString(parameters.ReadText("適当な文字")));
    TFont font = FontOf(*form.Edit1());
    font.Name = parameters.ReadText("FontName");
    SetFont(*form.Edit1(), font);
    // Fetched again after the name was set, so that the size is applied to the font the control
    // now has.
    font = FontOf(*form.Edit1());
    font.SetSize(parameters.ReadInteger("FontSize"));
    SetFont(*form.Edit1(), font);
    font.Style = parameters.ReadFontStyle("FontStyle");
    SetFont(*form.Edit1(), font);
    font.Color = parameters.ReadInteger("FontColor");
    SetFont(*form.Edit1(), font);
}

std::string DateTimeLine() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own tm, where localtime would hand out a shared one.
    localtime_r(&now, &local);
    return FormatDateTime(kDateTimePattern, local, Application->DateSeparator(),
                          Application->TimeSeparator());
}

} // namespace

TFrameForm::TFrameForm(QWidget* parent) : TForm(parent) {
    // Creates the controls behind ui_; until then the pointers that the accessors return are not
    // set.
    ui_.setupUi(this);
    AdoptStoredLayout();
    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetFont(FontOf(*this));
    // Like the font dialog, the store is handed an owner when it is made; the destructor below
    // deletes neither.
    Parameter1 = new TParameter(ComponentOwner());
    Parameter1->SetName("Parameter1");
    FontDialog1->setObjectName("FontDialog1");
}

TFrameForm::~TFrameForm() {
    // Only the form that the global points to clears it, so destroying another one leaves the
    // pointer intact.
    if (FrameForm == this) {
        FrameForm = nullptr;
    }
}

void TFrameForm::FormShow() {
    Handle([this] {
        // Has to come first: Open fills in the file name shown in Panel2 and loads the lines
        // counted below.
        Parameter1->Open();
        ShowInPanel(*ui_.Panel1, Parameter1->GetExeName());
        ShowInPanel(*ui_.Panel2, Parameter1->GetFullName());
        // An empty store, as on the first run, takes the window's present settings as its start.
        // They stay in memory until a save.
        if (Parameter1->GetCount() <= 0) {
            Parameter1->Add(kHeaderLine);
            WriteSettings(*this, true);
        } else {
            RestoreSettings(*this);
        }

        // Follows the restore, so that the list takes the font just given to Edit1.
        SetFont(*ui_.ListBox1, FontOf(*ui_.Edit1));
        // Holds back repainting while the lines are added one by one; the clear keeps a second
        // show from doubling them.
        ui_.ListBox1->setUpdatesEnabled(false);
        ui_.ListBox1->clear();
        ui_.ListBox1->addItem(ToQString(DateTimeLine()));
        ui_.ListBox1->addItem(QString());
        for (const TSpecialFolderRow& row : kSpecialFolders) {
            AddSpecialFolder(row.id, row.name);
        }
        ui_.ListBox1->setUpdatesEnabled(true);
    });
}

void TFrameForm::KeepParametersInUserFolder(const std::string& folder) {
    // The folder is kept here as well as in the store, because SaveSettings must know whether
    // there is one to create. Empty means that none was chosen.
    userFolder_ = folder;
    Parameter1->SetDir(folder);
}

void TFrameForm::SaveSettings() {
    // A maximized window saves its state but not its bounds.
    WriteSettings(*this, WindowState() != wsMaximized);
    if (!userFolder_.empty()) {
        // Comes before the save, which needs the folder to exist; on a user's first save it may
        // not.
        CreatePrivateFolder(userFolder_);
    }
    // Merged, so that a line the user wrote into the file while the window was open stays.
    Parameter1->SaveMerged();
}

// A save that fails asks the user what to do; it never keeps the window from closing
// against the user's will.
void TFrameForm::FormCloseQuery(bool& CanClose) {
    // Each pass is one attempt to save. CanClose is changed only for KeepOpen, so after a save or
    // CloseWithoutSaving the caller's value stands.
    for (;;) {
        try {
            SaveSettings();
            return;
        } catch (const std::exception& error) {
            switch (AskAfterFailedSave(error)) {
            case TFailedSaveAnswer::Retry:
                // Goes on with the for loop, not the switch, so SaveSettings collects the settings
                // afresh and tries again.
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

void TFrameForm::Button1Click() {
    Handle([this] {
        // The dialog starts from the font in use; if it is cancelled, neither control changes. The
        // choice reaches the store at the next save, through Edit1.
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
        // Before the first save there may be no file yet, and the click then does nothing.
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
    // The id appears as at least two hexadecimal digits, so 5 gives 05H and 46 gives 2EH.
    ui_.ListBox1->addItem(ToQString(Format("%.2XH = %s : %s", static_cast<unsigned>(specialFolder),
                                           name.c_str(), path.c_str())));
}

} // namespace wexo
