// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <optional>

#include "platform/ui/Font.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace wexo::internal {

// The window in which the user chooses a screen font: face, style, size (not limited),
// underline, strike-out and colour. The colour is taken only when the user changed it.
class TFontDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialogWindow(QWidget* owner);

    // Modal to the owner, showing `font`; the choice when the user confirmed, nothing
    // when the user cancelled.
    std::optional<TFont> Execute(const TFont& font);

private:
    void ShowFont();
    TFont ChosenFont() const;
    void ShowSample();

    TFont font_; // the font shown, which the choice starts from
    bool colorChanged_ = false;
    QComboBox* faceBox_;
    QComboBox* styleBox_;
    QSpinBox* sizeBox_;
    QCheckBox* underlineBox_;
    QCheckBox* strikeOutBox_;
    QComboBox* colorBox_;
    QLabel* sample_;
};

} // namespace wexo::internal
