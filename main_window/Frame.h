// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Form.h"
#include "ui_Frame.h"

namespace wexo {

class TFontDialog;
class TParameter;
class TWindowSettings;
struct TFileNews;

// The window: it remembers its place, size, state, text and font through
// Parameter1, follows its parameter file while another writer changes it, lists the
// special folders, and offers four commands.
class TFrameForm : public TForm {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // Keeps the parameter file in the user's own folder instead of beside the
    // executable; the folder is made at the first save. Called before the show.
    void KeepParametersInUserFolder(const std::string& folder);

    // Controls of the stored layout, by their names in it.
    QLabel* Label1() const { return ui_.Label1; }
    QLabel* Label2() const { return ui_.Label2; }
    QLabel* Panel1() const { return ui_.Panel1; }
    QLabel* Panel2() const { return ui_.Panel2; }
    QLabel* Label3() const { return ui_.Label3; }
    QLineEdit* Edit1() const { return ui_.Edit1; }
    QListWidget* ListBox1() const { return ui_.ListBox1; }
    QLabel* Label6() const { return ui_.Label6; }
    QPushButton* Button1() const { return ui_.Button1; }
    QPushButton* Button2() const { return ui_.Button2; }
    QPushButton* Button3() const { return ui_.Button3; }
    QPushButton* Button4() const { return ui_.Button4; }

    TFontDialog* FontDialog1;
    TParameter* Parameter1;

public slots:
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void AddSpecialFolder(std::int32_t specialFolder, const std::string& name);
    void SaveSettings();
    void FollowParameterFile();
    void ParameterFileChanged();
    void Tell(const TFileNews& news) const;

    Ui::FrameForm ui_;
    std::string userFolder_;
    std::unique_ptr<TWindowSettings> settings_;
    // A notice that comes while a box of the last one is open waits for it.
    bool refreshing_ = false;
    bool refreshAgain_ = false;
};

// The one window while it lives.
extern TFrameForm* FrameForm;

} // namespace wexo
