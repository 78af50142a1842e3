// SPDX-License-Identifier: MIT
#include "internal/MergeInPlace.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/files/Files.h"
#include "platform/locale/ByteWords.h"

namespace wexo::internal {

namespace {

// Beyond this many, the lines that differ are no longer a few edits in place, and the merge
// by lines costs no more.
constexpr std::size_t kMostDifferingLines = 4096;

// Beyond this many pieces, our text is compared line by line rather than gathered into a list
// that may grow as long as its lines.
constexpr std::size_t kMostComparedSpans = 4096;

constexpr std::string_view kCrLf = "\r\n";

// One line that differs: ours, and where theirs lies in the file, without its CR LF.
struct TDiffering {
    std::string_view ours;
    std::size_t theirStart;
    std::size_t theirEnd;
    std::size_t equals; // from the line's start, the same on both sides
};

// How many bytes at the start of both are the same: blocks by memcmp, then words.
std::size_t SameLength(const char* ours, const char* theirs, std::size_t size) {
    constexpr std::size_t kBlock = 1024;
    std::size_t at = 0;
    while (at + kBlock <= size && std::memcmp(ours + at, theirs + at, kBlock) == 0) {
        at += kBlock;
    }
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t differ = LoadWord(ours + at) ^ LoadWord(theirs + at);
        if (differ != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        }
    }
    while (at < size && ours[at] == theirs[at]) {
        ++at;
    }
    return at;
}

// Our text, piece by piece as it comes, against the file: bytes that are the same on both
// sides are the same lines there, as each line of ours ends in CR LF and holds no CR, LF or
// NUL. Only where they differ is a line looked at.
class TLineComparison {
public:
    TLineComparison(const TLineStore& ours, std::string_view file) : ours_(ours), file_(file) {}

    // False once the file differs otherwise than by lines rewritten in place.
    bool Add(std::string_view piece) {
        if (piece.empty()) {
            return true;
        }
        std::size_t at = std::min(skip_, piece.size());
        skip_ -= at;
        while (at < piece.size()) {
            const std::size_t size = std::min(piece.size() - at, file_.size() - theirAt_);
            const std::size_t same = SameLength(piece.data() + at, file_.data() + theirAt_, size);
            at += same;
            theirAt_ += same;
            if (at == piece.size()) {
                break;
            }
            const std::optional<std::size_t> next = PassDifferingLine(piece, at);
            if (!next) {
                return false;
            }
            at = std::min(*next, piece.size());
            skip_ = *next - at;
        }
        previous_ = piece;
        return true;
    }

    // The lines that differ, or none where the file differs otherwise.
    std::optional<std::vector<TDiffering>> Finish() {
        if (theirAt_ != file_.size()) {
            return std::nullopt;
        }
        return std::move(differing_);
    }

private:
    // The line of ours that holds the first byte that differs, at `at` in `piece`, or
    // the first byte past the file's end: where its next line starts, from the piece's
    // start; none where theirs is not that line with another value.
    std::optional<std::size_t> PassDifferingLine(std::string_view piece, std::size_t at) {
        // Its start follows the last LF before, in this piece or, where this piece is the
        // CR LF of a line shortened in place, in the one before.
        const void* lf = ::memrchr(piece.data(), '\n', at);
        const bool inPrevious = lf == nullptr && !previous_.empty() && previous_.back() != '\n';
        const std::string_view holder = inPrevious ? previous_ : piece;
        if (inPrevious) {
            lf = ::memrchr(previous_.data(), '\n', previous_.size());
        }
        const std::size_t start =
            lf == nullptr ? 0 : static_cast<const char*>(lf) + 1 - holder.data();
        const std::string_view ourLine = holder.substr(
            start, std::min(holder.find_first_of(kCrLf, start), holder.size()) - start);
        // From the start of this piece; before it where the line lies in the one before.
        const std::ptrdiff_t lineStart =
            static_cast<std::ptrdiff_t>(start) -
            static_cast<std::ptrdiff_t>(inPrevious ? previous_.size() : 0);
        const std::size_t theirStart =
            theirAt_ - static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) - lineStart);
        // Another line count, another line end, or a NUL, which ends the file's content.
        const std::size_t theirEnd = file_.find_first_of(std::string_view("\r\n\0", 3), theirStart);
        if (theirEnd == std::string_view::npos || file_.substr(theirEnd, 2) != kCrLf ||
            differing_.size() == kMostDifferingLines) {
            return std::nullopt;
        }
        const std::string_view theirLine = file_.substr(theirStart, theirEnd - theirStart);
        const std::size_t equals = ourLine.find('=');
        if (equals == std::string_view::npos ||
            theirLine.substr(0, equals + 1) != ourLine.substr(0, equals + 1) ||
            !IsFirstOfItsName(ourLine.substr(0, equals), ourLine)) {
            return std::nullopt;
        }
        differing_.push_back({ourLine, theirStart, theirEnd, equals});
        theirAt_ = theirEnd + 2;
        return static_cast<std::size_t>(lineStart + static_cast<std::ptrdiff_t>(ourLine.size()) +
                                        2);
    }

    // Our pieces are the store's own bytes, where each line lies apart from every other.
    bool IsFirstOfItsName(std::string_view name, std::string_view line) const {
        const std::optional<std::size_t> first = ours_.Find(name);
        return first && ours_.Line(*first).data() == line.data();
    }

    const TLineStore& ours_;
    std::string_view file_;
    std::size_t theirAt_ = 0;
    std::string_view previous_;
    std::size_t skip_ = 0; // bytes of the next pieces that belong to a line passed over
    std::vector<TDiffering> differing_;
};

// The lines that differ, or none where the file differs otherwise.
std::optional<std::vector<TDiffering>> DifferingLines(const TLineStore& ours,
                                                      std::string_view file) {
    TLineComparison comparison(ours, file);
    if (const std::optional<std::string_view> whole = ours.WholeText()) {
        if (!comparison.Add(*whole)) {
            return std::nullopt;
        }
    } else if (const std::optional<std::vector<std::string_view>> spans =
                   ours.TextSpans(kMostComparedSpans)) {
        for (const std::string_view span : *spans) {
            if (!comparison.Add(span)) {
                return std::nullopt;
            }
        }
    } else {
        for (std::size_t line = 0; line < ours.Count(); ++line) {
            if (!comparison.Add(ours.Line(line)) || !comparison.Add(kCrLf)) {
                return std::nullopt;
            }
        }
    }
    return comparison.Finish();
}

} // namespace

std::optional<TInPlaceMerge> MergeInPlace(const TLineStore& ours, const TChangeLog& changes,
                                          std::string& file) {
    const std::optional<std::vector<TDiffering>> differing = DifferingLines(ours, file);
    if (!differing) {
        return std::nullopt;
    }
    TInPlaceMerge merge;
    std::vector<const TDiffering*> otherLength;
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
        // Ours differs from theirs; theirs differs from the base unless they wrote it back.
        if (!change->second || *change->second != theirValue) {
            merge.overwritten_.push_back(change->first);
        }
        // Ours goes into the file (over theirs, read above) where it fits there exactly; else
        // between its pieces.
        if (ourLine.size() == theirLine.size()) {
            std::copy(ourLine.begin(), ourLine.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(each.theirStart));
        } else {
            otherLength.push_back(&each);
        }
    }
    std::sort(merge.overwritten_.begin(), merge.overwritten_.end());
    const std::string_view text = file;
    std::size_t from = 0;
    // Copies, so that the text stays as it is while our lines take theirs.
    merge.keptLines_.reserve(otherLength.size());
    for (const TDiffering* each : otherLength) {
        merge.pieces_.push_back(text.substr(from, each->theirStart - from));
        merge.pieces_.push_back(merge.keptLines_.emplace_back(each->ours));
        from = each->theirEnd;
    }
    merge.pieces_.push_back(text.substr(from));
    // More pieces are joined first, as a save does.
    if (merge.pieces_.size() > kMostPiecesWrittenApart) {
        std::string& built = merge.built_.emplace();
        std::size_t size = 0;
        for (const std::string_view piece : merge.pieces_) {
            size += piece.size();
        }
        built.reserve(size);
        for (const std::string_view piece : merge.pieces_) {
            built.append(piece);
        }
        merge.pieces_.clear();
        merge.keptLines_.clear();
    }
    return merge;
}

std::vector<std::string_view> TInPlaceMerge::Text() const {
    if (built_) {
        return {*built_};
    }
    return pieces_;
}

void TInPlaceMerge::ApplyTo(TLineStore& ours) const {
    for (const TTaken& each : taken_) {
        ours.WriteValue(each.name, each.value);
    }
}

} // namespace wexo::internal
