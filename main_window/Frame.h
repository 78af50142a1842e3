// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wexo {

class TFontDialog;
class TParameter;

// The window: it remembers its place, size, state, text and font through
// Parameter1, lists the special folders, and offers four commands.
class TFrameForm : public TForm {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // Keeps the parameter file in the user's own folder instead of beside the
    // executable; the folder is made at the first save. Called before the show.
    void KeepParametersInUserFolder(const std::string& folder);

    QLabel* Panel1;
    QLabel* Panel2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLabel* Label4;
    QLabel* Label5;
    TFontDialog* FontDialog1;
    QPushButton* Button1;
    TParameter* Parameter1;
    QPushButton* Button2;
    QPushButton* Button3;
    QListWidget* ListBox1;
    QLabel* Label6;
    QPushButton* Button4;

public slots:
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    void AddSpecialFolder(std::int32_t specialFolder, const std::string& name);
    void SaveSettings();

    std::string userFolder_;
};

// The one window while it lives.
extern TFrameForm* FrameForm;

} // namespace wexo
