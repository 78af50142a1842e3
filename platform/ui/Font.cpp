// SPDX-License-Identifier: MIT
#include "platform/ui/Font.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/ui/Text.h"

namespace wexo {

namespace {

// A stored layout gives these two parts of a font as properties of the control,
// since a QFont has no place for them; the nearest control that has them decides.
constexpr const char* kCharsetProperty = "fontCharset";
constexpr const char* kColorProperty = "fontColor";
// A height that a QFont cannot hold as it stands (zero, the default height; or a
// positive cell height) is kept beside the font, with the height the font shows for
// it, so that the control gives back the height it was given.
constexpr const char* kHeightProperty = "fontHeight";
constexpr const char* kShownHeightProperty = "fontShownHeight";

constexpr const char* kDesignedFace = "ＭＳ Ｐゴシック";

// The faces that stand in for the designed one, in the order they are taken, each with
// the largest stretch (percent) at which every caption of the window keeps within its
// designed width (tests/captions measures them). Hinted glyphs advance by whole pixels,
// so a face narrows in steps: at 12 pixels a full-width glyph takes 11 from 95 down and
// 10 from 87 down.
struct TStandIn {
    const char* family;
    int stretch;
};
constexpr TStandIn kDesignedFaceStandIns[] = {
    {"IPAPGothic", 95}, {"VL PGothic", 87}, {"Noto Sans CJK JP", 87}};

int StretchFor(const QFont& font) {
    if (font.family() == kDesignedFace) {
        const QString shown = QFontInfo(font).family();
        for (const TStandIn& standIn : kDesignedFaceStandIns) {
            if (shown == standIn.family) {
                return standIn.stretch;
            }
        }
    }
    return QFont::Unstretched;
}

QVariant InheritedProperty(const QWidget& control, const char* name) {
    for (const QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
        QVariant value = widget->property(name);
        if (value.isValid()) {
            return value;
        }
    }
    return {};
}

// The window colour of a light palette, which the design pairs with every fixed text
// colour; a dark palette's would leave black text unreadable.
const QColor kDesignedWindowColor(255, 255, 255);

void PaintText(QWidget& control, TColor color) {
    QPalette palette = control.palette();
    const QPalette& system = QGuiApplication::palette();
    const QColor shown = ToQColor(color, system);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, shown);
    }
    // A system text colour stands on the system's background, a fixed one on the
    // designed background.
    palette.setColor(QPalette::Base,
                     IsSystemColor(color) ? system.color(QPalette::Base) : kDesignedWindowColor);
    control.setPalette(palette);
}

std::int32_t ShownHeight(const QFont& font) {
    return font.pixelSize() > 0 ? -font.pixelSize()
                                : -static_cast<std::int32_t>(std::lround(
                                      font.pointSizeF() * ScreenPixelsPerInch() / 72.0));
}

std::int32_t HeightOf(const QWidget& control) {
    const std::int32_t shown = ShownHeight(control.font());
    const QVariant kept = InheritedProperty(control, kHeightProperty);
    const QVariant keptShown = InheritedProperty(control, kShownHeightProperty);
    return kept.isValid() && keptShown.isValid() && keptShown.toInt() == shown ? kept.toInt()
                                                                               : shown;
}

} // namespace

std::int32_t MultiplyDivideRounded(std::int32_t number, std::int32_t numerator,
                                   std::int32_t denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude =
        (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
    if (magnitude > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>((product < 0) != (denominator < 0) ? -magnitude : magnitude);
}

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

std::int32_t TFont::Size() const {
    return -MultiplyDivideRounded(Height, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(std::int32_t points) {
    Height = -MultiplyDivideRounded(points, ScreenPixelsPerInch(), 72);
}

TFont FontOf(const QWidget& control) {
    const QFont& font = control.font();
    TFont result;
    result.Name = ToUtf8(font.family());
    result.Height = HeightOf(control);
    result.Style = static_cast<TFontStyles>(
        (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
        (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
    if (const QVariant charset = InheritedProperty(control, kCharsetProperty); charset.isValid()) {
        result.Charset = static_cast<std::uint8_t>(charset.toInt());
    }
    if (const QVariant color = InheritedProperty(control, kColorProperty); color.isValid()) {
        result.Color = static_cast<TColor>(color.toLongLong());
    }
    return result;
}

void SetFont(QWidget& control, const TFont& font) {
    QFont shown = control.font();
    if (!font.Name.empty()) {
        shown.setFamily(ToQString(font.Name));
    }
    if (font.Height != 0) {
        shown.setPixelSize(static_cast<int>(std::min<std::int64_t>(
            std::llabs(font.Height), std::numeric_limits<std::int32_t>::max())));
    }
    shown.setBold((font.Style & fsBold) != 0);
    shown.setItalic((font.Style & fsItalic) != 0);
    shown.setUnderline((font.Style & fsUnderline) != 0);
    shown.setStrikeOut((font.Style & fsStrikeOut) != 0);
    shown.setStretch(StretchFor(shown));
    control.setFont(shown);
    control.setProperty(kHeightProperty, font.Height);
    control.setProperty(kShownHeightProperty, ShownHeight(shown));
    control.setProperty(kCharsetProperty, font.Charset);
    control.setProperty(kColorProperty, static_cast<qlonglong>(font.Color));
    PaintText(control, font.Color);
}

void SubstituteDesignedFace() {
    QStringList families;
    for (const TStandIn& standIn : kDesignedFaceStandIns) {
        families.append(standIn.family);
    }
    QFont::insertSubstitutions(kDesignedFace, families);
}

void AdoptDesignedFont(QWidget& control) {
    const QVariant color = control.property(kColorProperty);
    if (color.isValid()) {
        PaintText(control, static_cast<TColor>(color.toLongLong()));
    }
    if (!control.testAttribute(Qt::WA_SetFont)) {
        return; // it takes its parent's font, fitted there
    }
    QFont font = control.font();
    if (const int stretch = StretchFor(font); stretch != font.stretch()) {
        font.setStretch(stretch);
        control.setFont(font);
    }
}

} // namespace wexo
