// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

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

// A line of a file's content with its own line end.
struct TLineWithEnd {
    std::string_view text;
    std::string_view end; // empty for a last line without one
};

// What loading reads of a file: its bytes up to the first NUL.
inline std::string_view LoadedPart(std::string_view content) {
    return content.substr(0, content.find('\0'));
}

// The lines of a loaded part by the reading rules: a line ends at CR LF, a lone LF or a lone
// CR; a last line without an end still counts.
std::vector<TLineWithEnd> LinesWithEnds(std::string_view loaded);

} // namespace wexo::internal
