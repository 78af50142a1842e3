// SPDX-License-Identifier: MIT
#include "main_window/BothChangedBox.h"

#include <QMessageBox>

#include "platform/ui/Application.h"

namespace wexo {

namespace {

// Shows one warning box made of a fixed message, a blank line and one setting name per line; exec
// is modal, so the call returns once it is closed.
constexpr const char* kBothChanged =
    "次の設定は、ほかのプログラムがパラメータ保存ファイルで変更しましたが、"
    "このウィンドウでも変更されています。ウィンドウの値を残します。";

} // namespace

void TellBothChanged(const std::vector<std::string>& names) {
    std::string text = std::string(kBothChanged) + "\n";
    for (const std::string& name : names) {
        text += "\n" + name;
    }
    Application->NewErrorBox(text, QMessageBox::Ok, QMessageBox::Warning)->exec();
}

} // namespace wexo
