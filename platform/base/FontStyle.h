// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace wexo {

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// A set of TFontStyle bits in one byte.
using TFontStyles = std::uint8_t;

} // namespace wexo
