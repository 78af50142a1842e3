// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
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

// The next place of one byte, found once for every line before it: a file of lone CRs
// looks for an LF once, not once a line.
class TByteFinder {
public:
    TByteFinder(std::string_view text, char byte) : text_(text), byte_(byte), next_(Find(0)) {}
    std::size_t NextFrom(std::size_t from) {
        if (next_ < from) {
            next_ = Find(from);
        }
        return next_;
    }

private:
    std::size_t Find(std::size_t from) const {
        const std::size_t found = text_.find(byte_, from);
        return found == std::string_view::npos ? text_.size() : found;
    }

    std::string_view text_;
    char byte_;
    std::size_t next_;
};

// `visit(line)` for each line of a loaded part, in order, by the reading rules: a line ends
// at CR LF, a lone LF or a lone CR; a last line without an end still counts.
template <class Visit> void ForEachLine(std::string_view loaded, Visit visit) {
    TByteFinder crs(loaded, '\r');
    TByteFinder lfs(loaded, '\n');
    for (std::size_t at = 0; at < loaded.size();) {
        const std::size_t cr = crs.NextFrom(at);
        const std::size_t lf = lfs.NextFrom(at);
        const std::size_t stop = std::min(cr, lf);
        const std::size_t endLength = stop == loaded.size() ? 0 : (cr + 1 == lf ? 2 : 1);
        visit(TLineWithEnd{loaded.substr(at, stop - at), loaded.substr(stop, endLength)});
        at = stop + endLength;
    }
}

// The same lines in a list.
std::vector<TLineWithEnd> LinesWithEnds(std::string_view loaded);

} // namespace wexo::internal
