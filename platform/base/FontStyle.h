// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/// \file
/// Font styles, as TParameter reads and writes them.

namespace wexo {

/// One font style, a bit of TFontStyles.
enum TFontStyle : std::uint8_t {
    fsBold = 1,      ///< bold
    fsItalic = 2,    ///< italic
    fsUnderline = 4, ///< underlined
    fsStrikeOut = 8  ///< struck out
};
/// A set of TFontStyle bits in one byte: `fsBold | fsItalic` is bold italic, 0 is none.
using TFontStyles = std::uint8_t;

} // namespace wexo
