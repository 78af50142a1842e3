// SPDX-License-Identifier: MIT
#include "internal/FontDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "internal/LabelName.h"
#include "platform/ui/Text.h"

namespace wexo::internal {

namespace {

// Lets the user edit a font in a modal window with a live sample. Execute copies the font in,
// ShowFont spreads it over the fields, and exec blocks until the user confirms or cancels.
// ChosenFont then builds the result on top of that copy, so that the charset, which no field
// shows, survives. The field signals call ShowSample, which goes through the same ChosenFont, so
// the sample and the result are derived alike; only the colour is handled apart, because it counts
// as chosen only once the user picks one.
struct TNamedColor {
    const char* name;
    TColor color;
};

// A colour's position here is its item's index in the colour box, and ShowFont and ChosenFont
// translate by that index.
constexpr TNamedColor kColors[] = {
    {"黒", RGBColor(0, 0, 0)},         {"栗色", RGBColor(128, 0, 0)},
    {"緑", RGBColor(0, 128, 0)},       {"オリーブ", RGBColor(128, 128, 0)},
    {"紺", RGBColor(0, 0, 128)},       {"紫", RGBColor(128, 0, 128)},
    {"青緑", RGBColor(0, 128, 128)},   {"灰色", RGBColor(128, 128, 128)},
    {"銀色", RGBColor(192, 192, 192)}, {"赤", RGBColor(255, 0, 0)},
    {"黄緑", RGBColor(0, 255, 0)},     {"黄", RGBColor(255, 255, 0)},
    {"青", RGBColor(0, 0, 255)},       {"赤紫", RGBColor(255, 0, 255)},
    {"水色", RGBColor(0, 255, 255)},   {"白", RGBColor(255, 255, 255)},
};

// The style box lists the four combinations of bold and italic, in this order.
constexpr TFontStyles kStyles[] = {0, fsItalic, fsBold, fsBold | fsItalic};
// Parallel to kStyles: entry i names kStyles[i], so both change together.
constexpr const char* kStyleNames[] = {"標準", "斜体", "太字", "太字 斜体"};

} // namespace

TFontDialogWindow::TFontDialogWindow(QWidget* owner)
    : QDialog(owner), faceBox_(new QComboBox(this)), styleBox_(new QComboBox(this)),
      sizeBox_(new QSpinBox(this)), underlineBox_(new QCheckBox("下線", this)),
      strikeOutBox_(new QCheckBox("取り消し線", this)), colorBox_(new QComboBox(this)),
      sample_(new QLabel("AaBbYyZz あア亜", this)) {
    setWindowTitle("フォント");
    faceBox_->setObjectName("FaceBox");
    faceBox_->setEditable(true);
    faceBox_->addItems(QFontDatabase::families());
    styleBox_->setObjectName("StyleBox");
    for (const char* name : kStyleNames) {
        styleBox_->addItem(name);
    }
    sizeBox_->setObjectName("SizeBox");
    sizeBox_->setRange(1, std::numeric_limits<std::int16_t>::max());
    underlineBox_->setObjectName("UnderlineBox");
    strikeOutBox_->setObjectName("StrikeOutBox");
    colorBox_->setObjectName("ColorBox");
    for (const TNamedColor& named : kColors) {
        colorBox_->addItem(named.name);
    }
    sample_->setObjectName("Sample");
    sample_->setMinimumHeight(60);
    sample_->setFrameShape(QFrame::StyledPanel);

    auto* fields = new QFormLayout;
    const auto addLabelledRow = [this, fields](const char* caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        // NameBuddyByLabel finds the field through the label, so the buddy must be set first.
        label->setBuddy(field);
        NameBuddyByLabel(*label);
        fields->addRow(label, field);
    };
    addLabelledRow("フォント名", faceBox_);
    addLabelledRow("スタイル", styleBox_);
    addLabelledRow("サイズ", sizeBox_);
    fields->addRow(underlineBox_);
    fields->addRow(strikeOutBox_);
    addLabelledRow("色", colorBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The dialog speaks the window's language, whatever the desktop's is.
    buttons->button(QDialogButtonBox::Cancel)->setText("キャンセル");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sample_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so
    // ShowFont filling the box does not count as a change of colour.
    connect(colorBox_, &QComboBox::activated, this, [this] { colorChanged_ = true; });
    // Connected after the boxes are filled, since the first item added to a combo box already
    // changes its index and would run ShowSample.
    connect(faceBox_, &QComboBox::currentTextChanged, this, &TFontDialogWindow::ShowSample);
    connect(styleBox_, &QComboBox::currentIndexChanged, this, &TFontDialogWindow::ShowSample);
    connect(sizeBox_, &QSpinBox::valueChanged, this, &TFontDialogWindow::ShowSample);
    connect(underlineBox_, &QCheckBox::toggled, this, &TFontDialogWindow::ShowSample);
    connect(strikeOutBox_, &QCheckBox::toggled, this, &TFontDialogWindow::ShowSample);
    connect(colorBox_, &QComboBox::currentIndexChanged, this, &TFontDialogWindow::ShowSample);
}

std::optional<TFont> TFontDialogWindow::Execute(const TFont& font) {
    font_ = font;
    ShowFont();
    // The window is reused, so a pick from an earlier run must not count in this one.
    colorChanged_ = false;
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ChosenFont();
}

void TFontDialogWindow::ShowFont() {
    // The box is editable, so a face that is not in the list is still shown, and ChosenFont reads
    // it back from the text.
    faceBox_->setCurrentText(ToQString(font_.Name));
    // Underline and strike-out have their own boxes and are masked out here: bold with underline
    // leaves fsBold, which selects index 2.
    const TFontStyles boldItalic = font_.Style & (fsBold | fsItalic);
    for (int i = 0; i < static_cast<int>(std::size(kStyles)); ++i) {
        if (kStyles[i] == boldItalic) {
            styleBox_->setCurrentIndex(i);
        }
    }
    sizeBox_->setValue(font_.Size());
    underlineBox_->setChecked((font_.Style & fsUnderline) != 0);
    strikeOutBox_->setChecked((font_.Style & fsStrikeOut) != 0);
    // A colour outside the table, such as a system colour, leaves the box without a selection.
    colorBox_->setCurrentIndex(-1);
    for (int i = 0; i < static_cast<int>(std::size(kColors)); ++i) {
        if (kColors[i].color == font_.Color) {
            colorBox_->setCurrentIndex(i);
        }
    }
    // The field signals fire only for values that changed, so this call covers a font that changes
    // no field.
    ShowSample();
}

TFont TFontDialogWindow::ChosenFont() const {
    TFont chosen = font_;
    chosen.Name = ToUtf8(faceBox_->currentText());
    // The height is computed anew from whole points: at 96 pixels per inch, 10 points give 13.33,
    // stored as -13.
    chosen.SetSize(sizeBox_->value());
    chosen.Style = static_cast<TFontStyles>(kStyles[std::max(0, styleBox_->currentIndex())] |
                                            (underlineBox_->isChecked() ? fsUnderline : 0) |
                                            (strikeOutBox_->isChecked() ? fsStrikeOut : 0));
    // Without a pick by the user the font keeps the colour it came with, listed or not.
    if (colorChanged_ && colorBox_->currentIndex() >= 0) {
        chosen.Color = kColors[colorBox_->currentIndex()].color;
    }
    return chosen;
}

void TFontDialogWindow::ShowSample() {
    TFont shown = ChosenFont();
    // A pick changes the index before activated sets colorChanged_, so the sample reads the box
    // itself and does not wait for the flag.
    if (colorBox_->currentIndex() >= 0) {
        shown.Color = kColors[colorBox_->currentIndex()].color;
    }
    wexo::SetFont(*sample_, shown);
}

} // namespace wexo::internal
