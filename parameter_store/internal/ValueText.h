// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wexo/FontStyle.h>

namespace wexo::internal {

// The integer text rules: leading blanks, then decimal with an optional sign or
// hexadecimal after "$", "x", "X", "0x" or "0X"; nothing may follow.
std::optional<std::int32_t> ParseIntegerText(std::string_view text);

// [fsBold,fsItalic] and the like; only the four low bits count.
std::string FontStylesText(TFontStyles styles);
// The styles whose names occur anywhere in the text, letter case significant.
TFontStyles FontStylesIn(std::string_view text);

} // namespace wexo::internal
