// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wexo {

// Conversions between the system's 8-bit text (UTF-8) and UTF-16. Either gives nothing
// for text that is not well formed, rather than a guess that would name another file.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

} // namespace wexo
