// SPDX-License-Identifier: MIT
#include "parameter_store/LineStore.h"

#include <algorithm>
#include <stdexcept>

#include "platform/locale/ByteWords.h"
#include "platform/locale/Locale.h"

namespace wexo {

namespace {

// Slots keep a position + 1 in 32 bits.
constexpr std::size_t kMostLines = 0xFFFFFFFEu;

// Enough names in flight to hide a slot's trip from memory behind the splitting of lines.
constexpr std::size_t kNamesAhead = 16;

std::uint32_t TagOf(std::string_view name) {
    return static_cast<std::uint32_t>(AnsiFoldHash(name) >> 32);
}

// The first byte at or after `from` that is one of the marked ones, or `end`.
template <bool kStopAtEquals>
std::size_t FindStop(const char* text, std::size_t from, std::size_t end) {
    std::size_t at = from;
    for (; at + 8 <= end; at += 8) {
        const std::uint64_t word = LoadWord(text + at);
        std::uint64_t marks = FirstByteMarks(word, '\r') | FirstByteMarks(word, '\n');
        if constexpr (kStopAtEquals) {
            marks |= FirstByteMarks(word, '=');
        }
        if (marks != 0) {
            return at + FirstMarked(marks);
        }
    }
    for (; at < end; ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n' || (kStopAtEquals && c == '=')) {
            return at;
        }
    }
    return end;
}

// The first CR or LF at or after `from`, or `end`.
std::size_t FindLineEnd(const char* text, std::size_t from, std::size_t end) {
    return FindStop<false>(text, from, end);
}

// The first "=", CR or LF at or after `from`, or `end`.
std::size_t FindNameEnd(const char* text, std::size_t from, std::size_t end) {
    return FindStop<true>(text, from, end);
}

std::optional<std::string_view> NameOfLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

} // namespace

TLineStore::TLineStore(std::string content) : content_(std::move(content)) {
    content_.resize(std::min(content_.find('\0'), content_.size()));
    const char* text = content_.data();
    const std::size_t size = content_.size();
    // Exact for a file with one kind of line end; the rest grows as it goes.
    const auto ends =
        std::max(std::count(text, text + size, '\n'), std::count(text, text + size, '\r'));
    const std::size_t estimate = std::min(static_cast<std::size_t>(ends) + 1, kMostLines);
    lines_.reserve(estimate);
    names_.Reserve(estimate);
    // A name's slot is fetched from memory while the lines after it are split,
    // and the name is placed some lines later, still in list order.
    TPendingName pending[kNamesAhead];
    std::size_t oldest = 0;
    std::size_t waiting = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t stop = FindNameEnd(text, at, size);
        const bool named = stop < size && text[stop] == '=';
        const std::size_t end = named ? FindLineEnd(text, stop + 1, size) : stop;
        AddLoaded(at, end);
        if (named) {
            if (waiting == kNamesAhead) {
                IndexLoaded(pending[oldest]);
                oldest = (oldest + 1) % kNamesAhead;
                --waiting;
            }
            const std::uint32_t tag = TagOf(std::string_view(text + at, stop - at));
            names_.Prefetch(tag);
            pending[(oldest + waiting++) % kNamesAhead] = {tag, lines_.size() - 1, at, stop - at};
        }
        const bool crLf = end + 1 < size && text[end] == '\r' && text[end + 1] == '\n';
        at = end + (crLf ? 2 : 1);
    }
    for (; waiting > 0; --waiting, oldest = (oldest + 1) % kNamesAhead) {
        IndexLoaded(pending[oldest]);
    }
}

void TLineStore::AddLoaded(std::size_t offset, std::size_t end) {
    ReserveLine();
    // Beyond what a reference can reach, a line gets storage of its own.
    lines_.push_back(offset < kOwned ? static_cast<TLineRef>(offset)
                                     : kOwned | AcquireOwned(std::string_view(content_).substr(
                                                    offset, end - offset)));
}

void TLineStore::IndexLoaded(const TPendingName& pending) {
    names_.Reserve(1);
    const std::string_view name = std::string_view(content_).substr(pending.offset, pending.length);
    const TNameSlots::TProbe probe =
        names_.Find(pending.tag, [&](std::size_t line) { return HasName(line, name); });
    if (!probe.found) {
        names_.Place(probe.slot, pending.tag, pending.line);
    }
}

void TLineStore::Swap(TLineStore& other) noexcept {
    content_.swap(other.content_);
    lines_.swap(other.lines_);
    owned_.swap(other.owned_);
    freeOwned_.swap(other.freeOwned_);
    std::swap(names_, other.names_);
}

std::size_t TLineStore::LineEnd(std::size_t offset) const {
    return FindLineEnd(content_.data(), offset, content_.size());
}

std::string_view TLineStore::Line(std::size_t position) const {
    const TLineRef ref = lines_[position];
    if ((ref & kOwned) != 0) {
        return owned_[ref & ~kOwned];
    }
    return std::string_view(content_).substr(ref, LineEnd(ref) - ref);
}

// Reads the line only up to its first "=".
bool TLineStore::HasName(std::size_t position, std::string_view name) const {
    const TLineRef ref = lines_[position];
    if ((ref & kOwned) != 0) {
        const std::optional<std::string_view> lineName = NameOfLine(owned_[ref & ~kOwned]);
        return lineName && AnsiSameText(*lineName, name);
    }
    const std::size_t stop = FindNameEnd(content_.data(), ref, content_.size());
    return stop < content_.size() && content_[stop] == '=' &&
           AnsiSameText(std::string_view(content_).substr(ref, stop - ref), name);
}

TLineStore::TLookup TLineStore::Look(std::string_view name) const {
    // No line's name holds an "=".
    if (name.find('=') != std::string_view::npos) {
        return {std::nullopt, 0};
    }
    const TNameSlots::TProbe probe =
        names_.Find(TagOf(name), [&](std::size_t line) { return HasName(line, name); });
    if (!probe.found) {
        return {std::nullopt, probe.probes};
    }
    return {names_.LineAt(probe.slot), probe.probes};
}

std::optional<TLineStore::TNamed> TLineStore::LookUpNameOf(std::string_view line) const {
    const std::optional<std::string_view> name = NameOfLine(line);
    if (!name) {
        return std::nullopt;
    }
    const std::uint32_t tag = TagOf(*name);
    return TNamed{tag, names_.Find(tag, [&](std::size_t at) { return HasName(at, *name); })};
}

void TLineStore::ReserveLine() {
    if (lines_.size() >= kMostLines) {
        throw std::length_error("too many parameter lines");
    }
    if (lines_.size() == lines_.capacity()) {
        lines_.reserve(std::max<std::size_t>(16, lines_.capacity() * 2));
    }
}

std::uint32_t TLineStore::AcquireOwned(std::string_view line) {
    if (!freeOwned_.empty()) {
        const std::uint32_t place = freeOwned_.back();
        owned_[place].assign(line);
        freeOwned_.pop_back();
        return place;
    }
    if (owned_.size() >= kOwned - 1) {
        throw std::length_error("too many parameter lines");
    }
    if (freeOwned_.capacity() < owned_.size() + 1) {
        freeOwned_.reserve(std::max<std::size_t>(16, owned_.capacity() * 2));
    }
    owned_.emplace_back(line);
    return static_cast<std::uint32_t>(owned_.size() - 1);
}

void TLineStore::ReleaseOwned(TLineRef ref) noexcept {
    const std::uint32_t place = ref & ~kOwned;
    std::string().swap(owned_[place]);
    freeOwned_.push_back(place);
}

// Everything that can throw comes first; then the change, which cannot.
void TLineStore::Append(std::string_view line) {
    ReserveLine();
    names_.Reserve(1);
    const std::optional<TNamed> named = LookUpNameOf(line);
    const std::uint32_t owned = AcquireOwned(line);
    lines_.push_back(kOwned | owned);
    if (named && !named->probe.found) {
        names_.Place(named->probe.slot, named->tag, lines_.size() - 1);
    }
}

void TLineStore::Insert(std::size_t position, std::string_view line) {
    if (position == lines_.size()) {
        Append(line);
        return;
    }
    ReserveLine();
    names_.Reserve(1);
    const std::optional<TNamed> named = LookUpNameOf(line);
    const std::uint32_t owned = AcquireOwned(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), kOwned | owned);
    const bool first =
        named && (!named->probe.found || names_.LineAt(named->probe.slot) >= position);
    names_.Shift(position, 1);
    if (first && named->probe.found) {
        names_.Repoint(named->probe.slot, position);
    } else if (first) {
        names_.Place(named->probe.slot, named->tag, position);
    }
}

void TLineStore::Replace(std::size_t position, std::string_view line) {
    const TLineRef ref = lines_[position];
    if ((ref & kOwned) != 0) {
        owned_[ref & ~kOwned].assign(line);
        return;
    }
    lines_[position] = kOwned | AcquireOwned(line);
}

void TLineStore::Delete(std::size_t position) {
    const std::string_view line = Line(position);
    const std::optional<TNamed> named = LookUpNameOf(line);
    if (named && named->probe.found && names_.LineAt(named->probe.slot) == position) {
        // The next line of the name, if any, is its first one now.
        const std::string_view name = *NameOfLine(line);
        std::size_t next = position + 1;
        while (next < lines_.size() && !HasName(next, name)) {
            ++next;
        }
        if (next < lines_.size()) {
            names_.Repoint(named->probe.slot, next);
        } else {
            names_.Remove(named->probe.slot);
        }
    }
    const TLineRef ref = lines_[position];
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(position));
    names_.Shift(position + 1, -1);
    if ((ref & kOwned) != 0) {
        ReleaseOwned(ref);
    }
}

std::size_t TLineStore::DeleteName(std::string_view name) {
    if (name.find('=') != std::string_view::npos) {
        return 0;
    }
    const std::uint32_t tag = TagOf(name);
    const TNameSlots::TProbe probe =
        names_.Find(tag, [&](std::size_t line) { return HasName(line, name); });
    if (!probe.found) {
        return 0;
    }
    std::vector<std::size_t> removed;
    for (std::size_t position = names_.LineAt(probe.slot); position < lines_.size(); ++position) {
        if (HasName(position, name)) {
            removed.push_back(position);
        }
    }
    names_.Remove(probe.slot);
    std::size_t kept = 0;
    auto next = removed.begin();
    for (std::size_t position = 0; position < lines_.size(); ++position) {
        if (next != removed.end() && *next == position) {
            if ((lines_[position] & kOwned) != 0) {
                ReleaseOwned(lines_[position]);
            }
            ++next;
        } else {
            lines_[kept++] = lines_[position];
        }
    }
    lines_.resize(kept);
    names_.Renumber([&](std::size_t line) {
        return line - static_cast<std::size_t>(
                          std::upper_bound(removed.begin(), removed.end(), line) - removed.begin());
    });
    return removed.size();
}

void TLineStore::Clear() noexcept {
    TLineStore().Swap(*this);
}

std::string TLineStore::FileText() const {
    std::size_t size = content_.size() + 2 * lines_.size();
    for (const std::string& line : owned_) {
        size += line.size();
    }
    std::string text;
    text.reserve(size);
    // Loaded lines that follow each other in the file and end in CR LF there
    // go over as one piece.
    std::size_t spanStart = 0;
    std::size_t spanEnd = 0;
    const auto flush = [&] {
        text.append(content_, spanStart, spanEnd - spanStart);
        spanStart = spanEnd = 0;
    };
    for (const TLineRef ref : lines_) {
        if ((ref & kOwned) != 0) {
            flush();
            text += owned_[ref & ~kOwned];
            text += "\r\n";
            continue;
        }
        const std::size_t end = LineEnd(ref);
        if (end + 1 < content_.size() && content_[end] == '\r' && content_[end + 1] == '\n') {
            if (spanStart == spanEnd || spanEnd != ref) {
                flush();
                spanStart = ref;
            }
            spanEnd = end + 2;
        } else {
            flush();
            text.append(content_, ref, end - ref);
            text += "\r\n";
        }
    }
    flush();
    return text;
}

} // namespace wexo
