// SPDX-License-Identifier: MIT
#include "internal/ValueEdits.h"

#include <algorithm>
#include <cstring>

namespace wexo::internal {

namespace {

// Compared a block at a time, so that the equal stretches go at memcmp's speed.
constexpr std::size_t kBlock = 4096;

std::size_t FirstDifference(std::string_view a, std::string_view b, std::size_t from) {
    for (std::size_t at = from; at < a.size(); at += kBlock) {
        const std::size_t length = std::min(kBlock, a.size() - at);
        if (std::memcmp(a.data() + at, b.data() + at, length) != 0) {
            return static_cast<std::size_t>(
                std::mismatch(a.begin() + static_cast<std::ptrdiff_t>(at), a.end(),
                              b.begin() + static_cast<std::ptrdiff_t>(at))
                    .first -
                a.begin());
        }
    }
    return a.size();
}

} // namespace

std::optional<TValueEdits> ValueEditsOf(const TLineStore& ours, const TChangeLog& changes,
                                        std::string_view text, std::string_view file) {
    if (!ours.SavesAsMerged() || text.size() != file.size()) {
        return std::nullopt;
    }
    TValueEdits edits;
    // The position of the line that starts at `counted` in our text.
    std::size_t position = 0;
    std::size_t counted = 0;
    for (std::size_t at = FirstDifference(text, file, 0); at < text.size();) {
        // Our text is lines that end in CR LF: the differing line's bounds are ours.
        const std::size_t lineStart = text.rfind('\n', at) + 1; // npos + 1 is 0
        const std::size_t lineEnd = text.find('\r', at);
        if (lineStart > at || lineEnd == std::string_view::npos) {
            return std::nullopt; // a line end differs
        }
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const std::string_view theirs = file.substr(lineStart, lineEnd - lineStart);
        const std::size_t equals = line.find('=');
        const bool sameShape =
            file.substr(lineEnd, 2) == "\r\n" &&
            theirs.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
            (equals == std::string_view::npos
                 ? theirs.find('=') == std::string_view::npos
                 : theirs.substr(0, equals + 1) == line.substr(0, equals + 1));
        if (!sameShape) {
            return std::nullopt;
        }
        const std::string_view name = line.substr(0, equals);
        const TChangeLog::TBaseValue* base =
            equals == std::string_view::npos ? nullptr : changes.BaseValueOf(name);
        position += static_cast<std::size_t>(
            std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                       text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n'));
        counted = lineStart;
        const std::optional<std::size_t> first = base == nullptr ? std::nullopt : ours.Find(name);
        const bool oursStays = first == position;
        const auto take = [&] {
            edits.taken.emplace_back(position, theirs);
            edits.starts.push_back(lineStart);
        };
        if (oursStays) {
            // A change of ours that the base already held is no change: theirs is taken.
            const std::string_view value = line.substr(equals + 1);
            if (*base && **base == value) {
                take();
            } else {
                edits.changesFile = true;
                if (!*base || **base != theirs.substr(equals + 1)) {
                    edits.conflicts.emplace_back(name);
                }
            }
        } else {
            take();
        }
        at = FirstDifference(text, file, lineEnd + 2);
    }
    std::sort(edits.conflicts.begin(), edits.conflicts.end());
    return edits;
}

std::vector<std::string_view> TextWith(std::string_view ours, const TValueEdits& edits) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t each = 0; each < edits.taken.size(); ++each) {
        const std::size_t start = edits.starts[each];
        const std::string_view bytes = edits.taken[each].second;
        pieces.push_back(ours.substr(from, start - from));
        pieces.push_back(bytes);
        from = start + bytes.size();
    }
    pieces.push_back(ours.substr(from));
    return pieces;
}

} // namespace wexo::internal
