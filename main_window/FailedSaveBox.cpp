// SPDX-License-Identifier: MIT
#include "main_window/FailedSaveBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Application.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Text.h"

namespace wexo {

namespace {

// Shows an error box with three buttons of its own and turns the one clicked into a
// TFailedSaveAnswer. The text is a fixed first line, then the message taken from the error.
constexpr const char* kNotSaved = "設定を保存できませんでした。";
constexpr const char* kRetry = "再試行(&R)";
constexpr const char* kCloseWithoutSaving = "保存せずに終了(&D)";
constexpr const char* kKeepOpen = "キャンセル";

} // namespace

TFailedSaveAnswer AskAfterFailedSave(const std::exception& error) {
    const std::string text = std::string(kNotSaved) + "\n" + ErrorDisplayText(MessageOf(error));
    const std::unique_ptr<QMessageBox> shown =
        Application->NewErrorBox(text, QMessageBox::NoButton);
    QMessageBox& box = *shown;
    QPushButton* retry = box.addButton(ToQString(kRetry), QMessageBox::AcceptRole);
    QPushButton* closeWithoutSaving =
        box.addButton(ToQString(kCloseWithoutSaving), QMessageBox::DestructiveRole);
    QPushButton* keepOpen = box.addButton(ToQString(kKeepOpen), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    // Escape then counts as a click on keepOpen, so clickedButton reports it like a real one.
    box.setEscapeButton(keepOpen);
    box.exec();
    if (box.clickedButton() == retry) {
        return TFailedSaveAnswer::Retry;
    }
    // Whatever is neither of the two other buttons, a null clickedButton included, keeps the
    // window open; the settings are given up only on an explicit click.
    return box.clickedButton() == closeWithoutSaving ? TFailedSaveAnswer::CloseWithoutSaving
                                                     : TFailedSaveAnswer::KeepOpen;
}

} // namespace wexo
