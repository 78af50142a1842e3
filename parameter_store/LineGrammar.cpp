// SPDX-License-Identifier: MIT
#include "internal/LineGrammar.h"

#include <algorithm>

namespace wexo::internal {

namespace {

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

} // namespace

std::vector<TLineWithEnd> LinesWithEnds(std::string_view file) {
    std::vector<TLineWithEnd> lines;
    TByteFinder crs(file, '\r');
    TByteFinder lfs(file, '\n');
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t cr = crs.NextFrom(at);
        const std::size_t lf = lfs.NextFrom(at);
        const std::size_t stop = std::min(cr, lf);
        const std::size_t endLength = stop == file.size() ? 0 : (cr + 1 == lf ? 2 : 1);
        lines.push_back({file.substr(at, stop - at), file.substr(stop, endLength)});
        at = stop + endLength;
    }
    return lines;
}

} // namespace wexo::internal
