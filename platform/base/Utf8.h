// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wexo {

// One character of UTF-8 text: its code point and its length in bytes.
struct TUtf8Character {
    char32_t codePoint;
    std::size_t length;
};

// The character at the start of `text`; nothing for a malformed, cut, overlong or
// surrogate sequence, or for empty text.
std::optional<TUtf8Character> DecodeUtf8(std::string_view text);
// The code point's UTF-8 bytes, one to four, at the start of `bytes`; returns how
// many. The code point must be a scalar value.
std::size_t EncodeUtf8(char32_t codePoint, char (&bytes)[4]);
// Appends the code point's UTF-8 bytes; the code point must be a scalar value.
void AppendUtf8(std::string& text, char32_t codePoint);

} // namespace wexo
