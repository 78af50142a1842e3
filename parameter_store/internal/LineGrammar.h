// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace wexo::internal {

// The line end that Save() writes after every line.
inline constexpr std::string_view kCrLf = "\r\n";

// The value that a typed write stores for the empty text, so that a written value is never
// empty.
inline constexpr std::string_view kEmptyValueMarker = "\x1A";

// A line's name: the bytes before its first "="; none for a line without one.
inline std::optional<std::string_view> NameOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::nullopt : std::optional(line.substr(0, equals));
}

// A named line's value: the bytes after its first "=".
inline std::string_view ValueOf(std::string_view line) {
    return line.substr(line.find('=') + 1);
}

} // namespace wexo::internal
