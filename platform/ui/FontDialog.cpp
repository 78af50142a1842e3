// SPDX-License-Identifier: MIT
#include "platform/ui/FontDialog.h"

#include "internal/FontDialogWindow.h"

namespace wexo {

// Execute hands the kept font to a window built on demand, or built again once its QPointer reads
// null, and stores only a confirmed choice.
TFontDialog::TFontDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TFontDialog::Execute() {
    if (window_ == nullptr) {
        window_ = new internal::TFontDialogWindow(owner_);
    }
    const std::optional<TFont> chosen = window_->Execute(font_);
    if (!chosen) {
        return false;
    }
    font_ = *chosen;
    return true;
}

} // namespace wexo
