// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "platform/ui/Font.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace wexo {

// Lets the user choose a screen font: face, style, size (not limited), underline,
// strike-out and colour. The colour is taken only when the user changed it.
class TFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialog(QWidget* owner);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }

    // Modal to the owner; true when the user confirmed, and Font() is then the choice.
    // A cancelled dialog leaves Font() as it was.
    bool Execute();

private:
    void ShowFont();
    TFont ChosenFont() const;
    void ShowSample();

    TFont font_;
    bool colorChanged_ = false;
    QComboBox* faceBox_;
    QComboBox* styleBox_;
    QSpinBox* sizeBox_;
    QCheckBox* underlineBox_;
    QCheckBox* strikeOutBox_;
    QComboBox* colorBox_;
    QLabel* sample_;
};

} // namespace wexo
