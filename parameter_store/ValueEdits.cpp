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
                                        std::string_view file) {
    const std::optional<std::string_view> whole = ours.WholeText();
    if (!whole || !ours.SavesAsMerged() || whole->size() != file.size()) {
        return std::nullopt;
    }
    const std::string_view text = *whole;
    TValueEdits edits;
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
        const std::optional<std::size_t> first = base == nullptr ? std::nullopt : ours.Find(name);
        const bool oursStays = first && ours.Line(*first).data() == line.data();
        if (oursStays) {
            // A change of ours that the base already held is no change: theirs is taken.
            const std::string_view value = line.substr(equals + 1);
            if (*base && **base == value) {
                edits.taken.emplace_back(lineStart, theirs);
            } else {
                edits.changesFile = true;
                if (!*base || **base != theirs.substr(equals + 1)) {
                    edits.conflicts.emplace_back(name);
                }
            }
        } else {
            edits.taken.emplace_back(lineStart, theirs);
        }
        at = FirstDifference(text, file, lineEnd + 2);
    }
    std::sort(edits.conflicts.begin(), edits.conflicts.end());
    return edits;
}

std::vector<std::string_view> TextWith(std::string_view ours, const TValueEdits& edits) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const auto& [start, bytes] : edits.taken) {
        pieces.push_back(ours.substr(from, start - from));
        pieces.push_back(bytes);
        from = start + bytes.size();
    }
    pieces.push_back(ours.substr(from));
    return pieces;
}

} // namespace wexo::internal
