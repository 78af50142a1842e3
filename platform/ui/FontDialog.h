// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/ui/Font.h"

class QWidget;

namespace wexo {

namespace internal {
class TFontDialogWindow;
}

// The font dialog as a component of its form: it keeps the font and builds its window,
// which lists every screen font, when first executed, so that the form shows without it.
class TFontDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontDialog(QWidget* owner);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }

    // Modal to the owner; true when the user confirmed, and Font() is then the choice.
    // A cancelled dialog leaves Font() as it was.
    bool Execute();

private:
    QWidget* owner_;
    TFont font_;
    // Owned by the owner, like every window of the form.
    QPointer<internal::TFontDialogWindow> window_;
};

} // namespace wexo
