// SPDX-License-Identifier: MIT
#include "internal/MergeInPlace.h"

#include <algorithm>

namespace wexo::internal {

namespace {

// Beyond this many, the lines that differ are no longer a few edits in place, and the merge
// by lines costs no more.
constexpr std::size_t kMostDifferingLines = 4096;

// One line that differs: ours, and where theirs lies in the file, without its CR LF.
struct TDiffering {
    std::string_view ours;
    std::size_t theirStart;
    std::size_t theirEnd;
    std::size_t equals; // from the line's start, the same on both sides
};

// The lines that differ, or none where the file differs otherwise. Our lines hold no CR, LF
// or NUL; so do theirs where they agree with ours.
std::optional<std::vector<TDiffering>> DifferingLines(const TLineStore& ours,
                                                      std::string_view file) {
    std::vector<TDiffering> differing;
    std::size_t theirAt = 0;
    for (std::size_t line = 0; line < ours.Count(); ++line) {
        const std::string_view ourLine = ours.Line(line);
        const std::string_view theirs = file.substr(theirAt);
        if (theirs.size() >= ourLine.size() + 2 && theirs.starts_with(ourLine) &&
            theirs.substr(ourLine.size(), 2) == "\r\n") {
            theirAt += ourLine.size() + 2;
            continue;
        }
        // Another line count, another line end, or a NUL, which ends the file's content.
        const std::size_t theirEnd = file.find_first_of(std::string_view("\r\n\0", 3), theirAt);
        if (theirEnd == std::string_view::npos || file.substr(theirEnd, 2) != "\r\n" ||
            differing.size() == kMostDifferingLines) {
            return std::nullopt;
        }
        const std::string_view theirLine = file.substr(theirAt, theirEnd - theirAt);
        const std::size_t equals = ourLine.find('=');
        if (equals == std::string_view::npos ||
            theirLine.substr(0, equals + 1) != ourLine.substr(0, equals + 1) ||
            ours.Find(ourLine.substr(0, equals)) != line) {
            return std::nullopt;
        }
        differing.push_back({ourLine, theirAt, theirEnd, equals});
        theirAt = theirEnd + 2;
    }
    if (theirAt != file.size()) {
        return std::nullopt;
    }
    return differing;
}

} // namespace

std::optional<TInPlaceMerge> MergeInPlace(const TLineStore& ours, const TChangeLog& changes,
                                          std::string& file) {
    const std::optional<std::vector<TDiffering>> differing = DifferingLines(ours, file);
    if (!differing) {
        return std::nullopt;
    }
    TInPlaceMerge merge;
    std::vector<const TDiffering*> kept;
    bool keptFit = true;
    for (const TDiffering& each : *differing) {
        const std::string_view ourLine = each.ours;
        const std::string_view theirLine =
            std::string_view(file).substr(each.theirStart, each.theirEnd - each.theirStart);
        const std::string_view ourValue = ourLine.substr(each.equals + 1);
        const std::string_view theirValue = theirLine.substr(each.equals + 1);
        const TChangeLog::TRecord* change = changes.Find(ourLine.substr(0, each.equals));
        // A name written back to its value at the base is no change.
        if (change == nullptr || (change->second && *change->second == ourValue)) {
            merge.taken_.push_back({theirLine.substr(0, each.equals), theirValue});
            continue;
        }
        kept.push_back(&each);
        keptFit = keptFit && ourLine.size() == theirLine.size();
        // Ours differs from theirs; theirs differs from the base unless they wrote it back.
        if (!change->second || *change->second != theirValue) {
            merge.overwritten_.push_back(change->first);
        }
    }
    std::sort(merge.overwritten_.begin(), merge.overwritten_.end());
    if (keptFit) {
        for (const TDiffering* each : kept) {
            std::copy(each->ours.begin(), each->ours.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(each->theirStart));
        }
    } else {
        std::size_t size = file.size();
        for (const TDiffering* each : kept) {
            size = size - (each->theirEnd - each->theirStart) + each->ours.size();
        }
        std::string& built = merge.built_.emplace();
        built.reserve(size);
        std::size_t from = 0;
        for (const TDiffering* each : kept) {
            built.append(file, from, each->theirStart - from).append(each->ours);
            from = each->theirEnd;
        }
        built.append(file, from);
    }
    merge.file_ = file;
    return merge;
}

void TInPlaceMerge::ApplyTo(TLineStore& ours) const {
    for (const TTaken& each : taken_) {
        ours.WriteValue(each.name, each.value);
    }
}

} // namespace wexo::internal
