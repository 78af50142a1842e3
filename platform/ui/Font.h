// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Color.h"
#include <wexo/FontStyle.h>

class QWidget;

namespace wexo {

inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;

// number × numerator ÷ denominator, rounded to the nearest whole number, halves away from zero;
// -1 when the denominator is 0 or the result does not fit.
std::int32_t MultiplyDivideRounded(std::int32_t number, std::int32_t numerator,
                                   std::int32_t denominator);

// The screen's logical pixels per inch, at which font sizes and heights convert.
int ScreenPixelsPerInch();

// A control's font as the system keeps it.
struct TFont {
    std::string Name;
    // Negative: the character height in pixels; positive: the cell height; 0: the default.
    std::int32_t Height = 0;
    TFontStyles Style = 0;
    std::uint8_t Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;

    // Whole points at the screen's resolution.
    std::int32_t Size() const;
    void SetSize(std::int32_t points);

    bool operator==(const TFont&) const = default;
};

// The font a control shows: its own, or the one it takes from its parent.
TFont FontOf(const QWidget& control);
// Gives the control a font of its own. An empty face name keeps the face it has.
void SetFont(QWidget& control, const TFont& font);

// Lets the installed faces stand in for the designed face, which Linux lacks.
void SubstituteDesignedFace();
// A control of a stored layout shows its font as designed: its text in the colour that the
// layout gives the font, and, where its own font is the designed face, the stand-in drawn
// condensed, so that each caption keeps within the width the designed face gave it.
void AdoptDesignedFont(QWidget& control);

} // namespace wexo
