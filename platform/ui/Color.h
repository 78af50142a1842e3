// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace wexo {

// A colour as the system stores it: 0 or more is RGB with red in the lowest byte;
// a negative value is a system display colour, its index in the lowest byte.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);

inline constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

// A system display colour, which follows the palette; the others are fixed RGB.
inline constexpr bool IsSystemColor(TColor color) {
    return color < 0;
}

// The colour on screen; system colours come from the palette.
QColor ToQColor(TColor color, const QPalette& palette);

} // namespace wexo
