// SPDX-License-Identifier: MIT
#include "internal/MergeInPlace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wexo::internal {

namespace {

// Beyond this many, the lines that differ are no longer a few edits in place, and the merge
// by lines costs no more.
constexpr std::size_t kMostDifferingLines = 4096;

// Compared a block at a time, so that the bytes that agree go at memcmp's pace.
constexpr std::size_t kBlock = 4096;

std::size_t AgreeingBytes(const char* a, const char* b, std::size_t length) {
    std::size_t at = 0;
    while (at + kBlock <= length && std::memcmp(a + at, b + at, kBlock) == 0) {
        at += kBlock;
    }
    const std::size_t end = std::min(length, at + kBlock);
    return static_cast<std::size_t>(std::mismatch(a + at, a + end, b + at).first - a);
}

// A byte counter per block that cannot overflow it, which the compiler turns into vector
// code; std::count widens every byte to a 64-bit count and is several times slower.
std::size_t LineEndsIn(std::string_view text) {
    constexpr std::size_t kCounterBlock = 255;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += kCounterBlock) {
        const std::size_t end = std::min(text.size(), at + kCounterBlock);
        std::uint8_t inBlock = 0;
        for (std::size_t each = at; each < end; ++each) {
            inBlock += static_cast<std::uint8_t>(text[each] == '\n');
        }
        count += inBlock;
    }
    return count;
}

// One line that differs: where it lies on each side, without its CR LF.
struct TDiffering {
    std::size_t ourStart;
    std::size_t ourEnd;
    std::size_t theirStart;
    std::size_t theirEnd;
    std::size_t equals; // from the line's start, the same on both sides
};

// The lines that differ, or none where the texts differ otherwise. Our text holds every
// line with CR LF, and no NUL; so does theirs where it agrees with ours.
std::optional<std::vector<TDiffering>>
DifferingLines(const TLineStore& ours, std::string_view ourText, std::string_view file) {
    std::vector<TDiffering> differing;
    std::size_t ourAt = 0;
    std::size_t theirAt = 0;
    std::size_t line = 0;
    for (;;) {
        const std::size_t ourRest = ourText.size() - ourAt;
        const std::size_t theirRest = file.size() - theirAt;
        const std::size_t agreeing = AgreeingBytes(ourText.data() + ourAt, file.data() + theirAt,
                                                   std::min(ourRest, theirRest));
        if (agreeing == ourRest && agreeing == theirRest) {
            return differing;
        }
        // Both lines start after the last line end that agrees.
        const std::size_t lastEnd = ourText.substr(ourAt, agreeing).rfind('\n');
        const std::size_t start = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
        line += LineEndsIn(ourText.substr(ourAt, start));
        const std::size_t ourStart = ourAt + start;
        const std::size_t theirStart = theirAt + start;
        // Another line count, another line end, or a NUL, which ends the file's content.
        const std::size_t theirEnd = file.find_first_of(std::string_view("\r\n\0", 3), theirStart);
        if (ourStart == ourText.size() || theirEnd == std::string_view::npos ||
            file.substr(theirEnd, 2) != "\r\n" || differing.size() == kMostDifferingLines) {
            return std::nullopt;
        }
        const std::size_t ourEnd = ourText.find('\r', ourStart);
        const std::string_view ourLine = ourText.substr(ourStart, ourEnd - ourStart);
        const std::string_view theirLine = file.substr(theirStart, theirEnd - theirStart);
        const std::size_t equals = ourLine.find('=');
        if (equals == std::string_view::npos ||
            theirLine.substr(0, equals + 1) != ourLine.substr(0, equals + 1) ||
            ours.Find(ourLine.substr(0, equals)) != line) {
            return std::nullopt;
        }
        differing.push_back({ourStart, ourEnd, theirStart, theirEnd, equals});
        ++line;
        ourAt = ourEnd + 2;
        theirAt = theirEnd + 2;
    }
}

} // namespace

std::optional<TInPlaceMerge> MergeInPlace(const TLineStore& ours, std::string_view ourText,
                                          const TChangeLog& changes, std::string& file) {
    const std::optional<std::vector<TDiffering>> differing = DifferingLines(ours, ourText, file);
    if (!differing) {
        return std::nullopt;
    }
    TInPlaceMerge merge;
    std::vector<const TDiffering*> kept;
    bool keptFit = true;
    for (const TDiffering& each : *differing) {
        const std::string_view ourLine = ourText.substr(each.ourStart, each.ourEnd - each.ourStart);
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
            std::copy(ourText.begin() + static_cast<std::ptrdiff_t>(each->ourStart),
                      ourText.begin() + static_cast<std::ptrdiff_t>(each->ourEnd),
                      file.begin() + static_cast<std::ptrdiff_t>(each->theirStart));
        }
    } else {
        std::size_t size = file.size();
        for (const TDiffering* each : kept) {
            size = size - (each->theirEnd - each->theirStart) + (each->ourEnd - each->ourStart);
        }
        std::string& built = merge.built_.emplace();
        built.reserve(size);
        std::size_t from = 0;
        for (const TDiffering* each : kept) {
            built.append(file, from, each->theirStart - from)
                .append(ourText.substr(each->ourStart, each->ourEnd - each->ourStart));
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
