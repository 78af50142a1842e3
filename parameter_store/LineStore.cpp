// SPDX-License-Identifier: MIT
#include "internal/LineStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

#include "internal/ByteVectors.h"
#include "internal/ContentCounts.h"
#include "internal/LineGrammar.h"
#include "internal/StorableText.h"
#include "platform/locale/ByteWords.h"
#include "platform/locale/Locale.h"

namespace wexo::internal {

namespace {

// Slots keep a position + 1 in 32 bits.
constexpr std::size_t kMostLines = 0xFFFFFFFEu;

// Enough names in flight to hide a slot's trip from memory behind the splitting of lines
// (Load, 1e6 lines: 23.4 ms with them, 38 to 45 ms placed one by one; raw read+split 21 ms).
constexpr std::size_t kNamesAhead = 16;

std::uint32_t TagOf(std::string_view name) {
    return static_cast<std::uint32_t>(CaseFoldHash(name) >> 32);
}

// The first byte at or after `from` that is one of the marked ones, or `end`: sixteen bytes at
// a time, for the two or three bytes that memchr would look for one at a time.
template <bool kStopAtEquals>
std::size_t FindStop(const char* text, std::size_t from, std::size_t end) {
    std::size_t at = from;
    for (; at + sizeof(TBytes16) <= end; at += sizeof(TBytes16)) {
        const TBytes16 bytes = LoadBytes16(text + at);
        TBytes16 marks = LanesHolding(bytes, '\r') | LanesHolding(bytes, '\n');
        if constexpr (kStopAtEquals) {
            marks |= LanesHolding(bytes, '=');
        }
        if (AnyLaneSet(marks)) {
            return at + FirstSetLane(HalvesOf(marks));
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

// Where a loaded line's name ends (its first "="; kUnnamed for a line without one) and
// where the line ends (its first CR or LF, or the end of the text).
constexpr std::size_t kUnnamed = SIZE_MAX;
struct TLineStops {
    std::size_t equals;
    std::size_t end;
};

// Most lines end within 32 bytes: then both stops come from two vectors, without
// branching on where in them they are.
TLineStops StopsOfLine(const char* text, std::size_t at, std::size_t size) {
    // An empty line: the next one's start does not wait for the vectors.
    if (text[at] == '\r' || text[at] == '\n') {
        return {kUnnamed, at};
    }
    if (at + 2 * sizeof(TBytes16) <= size) {
        const auto bitsOf = [](TBytes16 bytes, auto... stops) {
            return LaneBits((LanesHolding(bytes, stops) | ...));
        };
        const TBytes16 head = LoadBytes16(text + at);
        const TBytes16 tail = LoadBytes16(text + at + sizeof(TBytes16));
        const std::uint32_t ends = bitsOf(head, '\r', '\n') | bitsOf(tail, '\r', '\n') << 16;
        if (ends != 0) {
            const std::uint32_t equalsBefore =
                (bitsOf(head, '=') | bitsOf(tail, '=') << 16) & (ends - 1) & ~ends;
            return {equalsBefore != 0
                        ? at + static_cast<std::size_t>(std::countr_zero(equalsBefore))
                        : kUnnamed,
                    at + static_cast<std::size_t>(std::countr_zero(ends))};
        }
    }
    const std::size_t stop = FindNameEnd(text, at, size);
    if (stop < size && text[stop] == '=') {
        return {stop, FindLineEnd(text, stop + 1, size)};
    }
    return {kUnnamed, stop};
}

// No line's name holds an "=", CR or LF.
bool CanBeName(std::string_view name) {
    return FindNameEnd(name.data(), 0, name.size()) == name.size();
}

// Marks a byte below 0x0E (CR and LF among them) or "=": a name without any
// can be compared byte for byte where it stands in a line, and the rare others
// are compared the careful way.
std::uint64_t UnplainMarks(std::uint64_t word) {
    return ((word - 0x0E * kEveryByte) & ~word & kHighBits) | FirstByteMarks(word, '=');
}

// Names are short: words compared in place, the last overlapping the one
// before, cost less than a call to memcmp. The same bytes, none of them marked.
[[gnu::always_inline]] inline bool SamePlainBytes(const char* line, const char* name,
                                                  std::size_t size) {
    if (size < 8) {
        const std::uint64_t word = LoadTail(name, size);
        // The missing bytes become 0xFF, which is no mark.
        return LoadTail(line, size) == word &&
               UnplainMarks(word | ~std::uint64_t{0} << (8 * size)) == 0;
    }
    std::uint64_t marks = 0;
    for (std::size_t at = 0; at + 8 < size; at += 8) {
        const std::uint64_t word = LoadWord(name + at);
        if (LoadWord(line + at) != word) {
            return false;
        }
        marks |= UnplainMarks(word);
    }
    const std::uint64_t last = LoadWord(name + size - 8);
    return LoadWord(line + size - 8) == last && (marks | UnplainMarks(last)) == 0;
}

} // namespace

TLineStore::TLineStore(std::string content) : content_(std::move(content)) {
    const TContentCounts counts = CountContent(content_);
    const bool beforeAnyNul = counts.size == content_.size();
    content_.resize(counts.size);
    const char* text = content_.data();
    const std::size_t size = content_.size();
    // Exact for a file with one kind of line end; the rest grows as it goes.
    const std::size_t estimate = std::min(std::max(counts.lfs, counts.crs) + 1, kMostLines);
    lines_.reserve(estimate);
    ReserveNames(estimate);
    // The names that the table has room for; more need room of their own.
    std::size_t namesReserved = estimate;
    // A name's slot is fetched from memory while the lines after it are split,
    // and the name is placed some lines later, still in list order.
    TPendingName pending[kNamesAhead];
    std::size_t oldest = 0;
    std::size_t waiting = 0;
    const auto indexOldest = [&] {
        if (namesReserved == 0) {
            ReserveNames(1);
        } else {
            --namesReserved;
        }
        IndexLoaded(pending[oldest]);
        oldest = (oldest + 1) % kNamesAhead;
        --waiting;
    };
    bool crLfOnly = true;
    for (std::size_t at = 0; at < size;) {
        const auto [stop, end] = StopsOfLine(text, at, size);
        const bool named = stop != kUnnamed;
        // Below kFirst there are fewer lines than kMostLines.
        if (at < kFirst && lines_.size() < lines_.capacity()) {
            lines_.push_back(static_cast<TLineRef>(at));
        } else {
            AddLoaded(at, end);
        }
        if (named) {
            if (waiting == kNamesAhead) {
                indexOldest();
            }
            const std::uint32_t tag = TagOf(std::string_view(text + at, stop - at));
            names_.Prefetch(tag);
            pending[(oldest + waiting++) % kNamesAhead] = {tag, lines_.size() - 1, at, stop - at};
        }
        const bool crLf = end + 1 < size && text[end] == '\r' && text[end + 1] == '\n';
        crLfOnly = crLfOnly && crLf && at < kFirst;
        at = end + (crLf ? 2 : 1);
    }
    while (waiting > 0) {
        indexOldest();
    }
    contentIsText_ = crLfOnly;
    savesAsMerged_ = crLfOnly && beforeAnyNul;
}

void TLineStore::AddLoaded(std::size_t offset, std::size_t end) {
    ReserveLine();
    // Beyond what a reference can reach, a line gets storage of its own.
    lines_.push_back(offset < kFirst
                         ? static_cast<TLineRef>(offset)
                         : AddText(std::string_view(content_).substr(offset, end - offset)));
}

void TLineStore::IndexLoaded(const TPendingName& pending) {
    const std::string_view name = std::string_view(content_).substr(pending.offset, pending.length);
    const TNameSlots::TProbe probe =
        names_.Find(pending.tag, [&](TLineRef text) { return HasName(text, name); });
    if (!probe.found) {
        PlaceName(probe, pending.tag, pending.line);
    }
}

void TLineStore::Swap(TLineStore& other) noexcept {
    content_.swap(other.content_);
    lines_.swap(other.lines_);
    added_.swap(other.added_);
    std::swap(staleAdded_, other.staleAdded_);
    std::swap(contentIsText_, other.contentIsText_);
    std::swap(savesAsMerged_, other.savesAsMerged_);
    std::swap(deletedSinceBase_, other.deletedSinceBase_);
    std::swap(names_, other.names_);
    std::swap(journal_, other.journal_);
}

std::string_view TLineStore::Line(std::size_t position) const {
    return LineAt(lines_[position]);
}

std::size_t TLineStore::EndOf(TLineRef ref) const {
    const std::string_view text = TextOf(ref);
    return FindLineEnd(text.data(), ref & kPlace, text.size());
}

std::string_view TLineStore::LineAt(TLineRef ref) const {
    const std::string_view text = TextOf(ref);
    const std::size_t start = ref & kPlace;
    return text.substr(start, FindLineEnd(text.data(), start, text.size()) - start);
}

// The same plain bytes followed by "=" are the same name.
bool TLineStore::HasNameAsWritten(TLineRef ref, std::string_view name) const {
    const std::string_view text = TextOf(ref);
    const std::size_t start = ref & kPlace;
    return start + name.size() < text.size() && text[start + name.size()] == '=' &&
           SamePlainBytes(text.data() + start, name.data(), name.size());
}

bool TLineStore::HasName(TLineRef ref, std::string_view name) const {
    return EqualsOf(ref, name) != kNoEquals;
}

std::size_t TLineStore::EqualsOf(TLineRef ref, std::string_view name) const {
    return HasNameAsWritten(ref, name) ? (ref & kPlace) + name.size()
                                       : EqualsApartFromCase(ref, name);
}

// Reads the line only up to its first "=".
std::size_t TLineStore::EqualsApartFromCase(TLineRef ref, std::string_view name) const {
    const std::size_t start = ref & kPlace;
    const std::string_view text = TextOf(ref);
    const std::size_t stop = FindNameEnd(text.data(), start, text.size());
    return stop < text.size() && text[stop] == '=' && CanBeName(name) &&
                   SameTextIgnoringCase(text.substr(start, stop - start), name)
               ? stop
               : kNoEquals;
}

TLineStore::TLookup TLineStore::FirstLineAt(std::size_t line, TLineRef text, std::size_t equals,
                                            std::size_t slot, std::size_t probes) const {
    const std::string_view from = TextOf(text);
    const std::size_t end = FindLineEnd(from.data(), equals + 1, from.size());
    return {line, text, equals, end, slot, probes, 0};
}

// A name that holds "=", CR or LF is no line's: only a comparison that finds a line checks it.
// Forced inline: as a call it handed its result back through memory.
[[gnu::always_inline]] inline TLineStore::TLookup
TLineStore::FindFirstLineInline(std::string_view name) const {
    // Where the found line's name ends, so that its bytes are compared once only.
    std::size_t equals = kNoEquals;
    const std::uint32_t tag = TagOf(name);
    const TNameSlots::TProbe probe = names_.Find(tag, [&](TLineRef text) {
        equals = EqualsOf(text, name);
        return equals != kNoEquals;
    });
    if (!probe.found) {
        return {std::nullopt, 0, 0, 0, kNoSlot, probe.probes, tag};
    }
    return FirstLineAt(names_.LineAt(probe.slot), names_.TextAt(probe.slot), equals, probe.slot,
                       probe.probes);
}

TLineStore::TLookup TLineStore::FindFirstLine(std::string_view name) const {
    return FindFirstLineInline(name);
}

std::optional<std::string_view> TLineStore::FindValue(std::string_view name) const {
    const TLookup found = FindFirstLineInline(name);
    if (!found.line) {
        return std::nullopt;
    }
    return ValueIn(found.text, found.equals, found.end);
}

std::string_view TLineStore::ValueIn(TLineRef ref, std::size_t equals, std::size_t end) const {
    const std::string_view text = TextOf(ref);
    return text.substr(equals + 1, end - equals - 1);
}

void TLineStore::NoteChange(std::size_t slot, std::string_view name, std::string_view before) {
    if (!names_.IsChanged(slot)) {
        journal_.Note(name, before);
        names_.MarkChanged(slot);
    }
}

// Few marks are cleared by name; many by one pass over the slots.
void TLineStore::TakeBase() noexcept {
    constexpr std::size_t kSlotsPerLookup = 64;
    try {
        if (journal_.Count() > names_.SlotCount() / kSlotsPerLookup) {
            names_.UnmarkAllChanged();
        } else {
            journal_.ForEach([this](std::string_view name, std::optional<std::string_view>) {
                const TNameSlots::TProbe probe =
                    names_.Find(TagOf(name), [&](TLineRef text) { return HasName(text, name); });
                if (probe.found) {
                    names_.UnmarkChanged(probe.slot);
                }
            });
        }
    } catch (const std::bad_alloc&) {
        // Folding a name beyond ASCII may need memory; the pass needs none.
        names_.UnmarkAllChanged();
    }
    journal_.Clear();
    savesAsMerged_ = true;
    deletedSinceBase_ = false;
}

void TLineStore::NoteChangeSinceBase(std::string_view name,
                                     std::optional<std::string_view> before) {
    const TLookup found = FindFirstLineInline(name);
    if (!found.line) {
        // A name without a line keeps no mark; a later write notes it again.
        journal_.MayRepeat();
        journal_.Note(name, before);
        return;
    }
    const std::size_t slot = found.slot;
    if (!names_.IsChanged(slot)) {
        journal_.Note(name, before);
        names_.MarkChanged(slot);
    }
}

std::optional<TLineStore::TNamed> TLineStore::LookUpName(std::optional<std::string_view> name,
                                                         std::optional<std::uint32_t> tag) const {
    if (!name) {
        return std::nullopt;
    }
    const std::uint32_t nameTag = tag ? *tag : TagOf(*name);
    return TNamed{nameTag,
                  names_.Find(nameTag, [&](TLineRef text) { return HasName(text, *name); })};
}

void TLineStore::PlaceName(const TNameSlots::TProbe& probe, std::uint32_t tag, std::size_t line) {
    names_.Place(probe.slot, tag, line, SlotText(lines_[line]));
    lines_[line] |= kFirst;
}

void TLineStore::RepointName(const TNameSlots::TProbe& probe, std::size_t line) {
    lines_[names_.LineAt(probe.slot)] &= ~kFirst;
    names_.Repoint(probe.slot, line, SlotText(lines_[line]));
    lines_[line] |= kFirst;
}

void TLineStore::RemoveName(const TNameSlots::TProbe& probe) {
    const std::size_t line = names_.LineAt(probe.slot);
    if (names_.IsChanged(probe.slot)) {
        // A later change of the name finds no mark and notes it again.
        journal_.MayRepeat();
    }
    names_.Remove(probe.slot, [this](TLineRef text) { return TagOfText(text); });
    lines_[line] &= ~kFirst;
}

void TLineStore::ReserveNames(std::size_t more) {
    names_.Reserve(more, [this](TLineRef text) { return TagOfText(text); });
}

std::uint32_t TLineStore::TagOfText(TLineRef text) const {
    const std::string_view from = TextOf(text);
    const std::size_t start = text & kPlace;
    return TagOf(from.substr(start, FindNameEnd(from.data(), start, from.size()) - start));
}

void TLineStore::ReserveLine() {
    if (lines_.size() >= kMostLines) {
        throw std::length_error("too many parameter lines");
    }
    if (lines_.size() == lines_.capacity()) {
        lines_.reserve(std::max<std::size_t>(16, lines_.capacity() * 2));
    }
}

TLineStore::TLineRef TLineStore::AddText(std::string_view first, std::string_view second,
                                         std::string_view third) {
    if (staleAdded_ > added_.size() / 2 && staleAdded_ > 4096) {
        CloseUpAdded();
    }
    const std::size_t length = first.size() + second.size() + third.size();
    if (added_.size() + length + 2 > kPlace) {
        throw std::length_error("too many changed parameter lines");
    }
    const auto offset = static_cast<TLineRef>(added_.size());
    if (added_.size() + length + 2 > added_.capacity()) {
        added_.reserve(std::max(added_.size() + length + 2, 2 * added_.capacity()));
    }
    added_.append(first).append(second).append(third).append("\r\n");
    return kOwned | offset;
}

void TLineStore::DropText(TLineRef ref) noexcept {
    if ((ref & kOwned) != 0) {
        staleAdded_ += LineAt(ref).size() + 2;
    }
}

// The lines in use, in list order, into a new text; then the references follow.
void TLineStore::CloseUpAdded() {
    std::string closedUp;
    closedUp.reserve(added_.size() - staleAdded_);
    for (const TLineRef ref : lines_) {
        if ((ref & kOwned) != 0) {
            closedUp.append(LineAt(ref)).append("\r\n");
        }
    }
    std::size_t offset = 0;
    for (TLineRef& ref : lines_) {
        if ((ref & kOwned) != 0) {
            const std::size_t length = LineAt(ref).size() + 2;
            ref = kOwned | (ref & kFirst) | static_cast<TLineRef>(offset);
            offset += length;
        }
    }
    added_.swap(closedUp);
    staleAdded_ = 0;
    names_.MoveTexts([&](std::size_t line) { return SlotText(lines_[line]); });
}

// Everything that can throw comes first; then the change, which cannot.
void TLineStore::Append(std::string_view line) {
    AppendPieces(NameOf(line), std::nullopt, line, {}, {});
}

std::size_t TLineStore::AppendPieces(std::optional<std::string_view> name,
                                     std::optional<std::uint32_t> tag, std::string_view first,
                                     std::string_view second, std::string_view third) {
    ReserveLine();
    ReserveNames(1);
    // Probed again: the room just made may have moved the slots.
    const std::optional<TNamed> named = LookUpName(name, tag);
    const TLineRef ref = AddText(first, second, third);
    lines_.push_back(ref);
    contentIsText_ = false;
    if (named && !named->probe.found) {
        PlaceName(named->probe, named->tag, lines_.size() - 1);
        return named->probe.slot;
    }
    return kNoSlot;
}

void TLineStore::Insert(std::size_t position, std::string_view line) {
    if (position == lines_.size()) {
        Append(line);
        return;
    }
    ReserveLine();
    ReserveNames(1);
    const std::optional<TNamed> named = LookUpName(NameOf(line));
    const TLineRef ref = AddText(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), ref);
    contentIsText_ = false;
    const bool first =
        named && (!named->probe.found || names_.LineAt(named->probe.slot) >= position);
    names_.Shift(position, 1);
    if (first && named->probe.found) {
        RepointName(named->probe, position);
    } else if (first) {
        PlaceName(named->probe, named->tag, position);
    }
}

// The same name by the same comparison: the index keeps the line, and only
// a line that moves gives its slot the new text.
void TLineStore::WriteValue(std::string_view name, std::string_view value) {
    WriteFound(FindFirstLineInline(name), name, value);
}

void TLineStore::WriteStorableValue(std::string_view name, std::string_view value) {
    const TLookup found = FindFirstLineInline(name);
    CheckStorableValue(name, value);
    WriteFound(found, name, value);
}

void TLineStore::WriteNew(const TLookup& missing, std::string_view name, std::string_view value) {
    // The merge by name keeps such a name in its place; the list has it last.
    savesAsMerged_ = savesAsMerged_ && !deletedSinceBase_;
    journal_.Note(name, std::nullopt);
    // A name with "=" is no line's name: the line's own is its part before it.
    const std::string_view lineName = name.substr(0, name.find('='));
    const std::size_t slot = AppendPieces(
        lineName, lineName.size() == name.size() ? std::optional(missing.tag) : std::nullopt, name,
        "=", value);
    if (slot != kNoSlot) {
        names_.MarkChanged(slot);
    }
}

void TLineStore::WriteFound(const TLookup& found, std::string_view name, std::string_view value) {
    if (!found.line) {
        WriteNew(found, name, value);
        return;
    }
    const std::size_t slot = found.slot;
    // Written back in another spelling, the merge by name may keep the base's.
    savesAsMerged_ = savesAsMerged_ && HasNameAsWritten(found.text, name);
    NoteChange(slot, name, ValueIn(found.text, found.equals, found.end));
    if (RewriteInPlace(found.text, found.end, name, value)) {
        return;
    }
    const TLineRef added = AddText(name, "=", value);
    TLineRef& ref = lines_[*found.line];
    contentIsText_ = false;
    DropText(ref);
    ref = added | (ref & kFirst);
    names_.MoveText(slot, SlotText(ref));
}

bool TLineStore::RewriteInPlace(TLineRef ref, std::size_t end, std::string_view name,
                                std::string_view value) {
    std::string& text = (ref & kOwned) != 0 ? added_ : content_;
    const std::size_t start = ref & kPlace;
    const std::size_t room = end - start;
    const std::size_t length = name.size() + 1 + value.size();
    if (length > room) {
        return false;
    }
    char* at = text.data() + start;
    std::memmove(at, name.data(), name.size());
    at += name.size();
    *at++ = '=';
    std::memmove(at, value.data(), value.size());
    at += value.size();
    if (length < room) {
        // What is left of the old line lies past the end and is stale.
        *at = '\r';
        contentIsText_ = false;
        if ((ref & kOwned) != 0) {
            staleAdded_ += room - length;
        }
    }
    return true;
}

void TLineStore::Delete(std::size_t position) {
    const std::string_view line = Line(position);
    const std::optional<TNamed> named = LookUpName(NameOf(line));
    if (named && named->probe.found && names_.LineAt(named->probe.slot) == position) {
        // The next line of the name, if any, is its first one now.
        const std::string_view name = *NameOf(line);
        std::size_t next = position + 1;
        while (next < lines_.size() && !HasName(lines_[next], name)) {
            ++next;
        }
        if (next < lines_.size()) {
            RepointName(named->probe, next);
        } else {
            RemoveName(named->probe);
        }
    }
    const TLineRef ref = lines_[position];
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(position));
    contentIsText_ = false;
    names_.Shift(position + 1, -1);
    DropText(ref);
}

std::size_t TLineStore::DeleteName(std::string_view name) {
    if (!CanBeName(name)) {
        return 0;
    }
    const std::uint32_t tag = TagOf(name);
    const TNameSlots::TProbe probe =
        names_.Find(tag, [&](TLineRef text) { return HasName(text, name); });
    if (!probe.found) {
        return 0;
    }
    const TLineRef first = names_.TextAt(probe.slot);
    NoteChange(probe.slot, name, ValueIn(first, EqualsOf(first, name), EndOf(first)));
    deletedSinceBase_ = true;
    std::vector<std::size_t> removed;
    for (std::size_t position = names_.LineAt(probe.slot); position < lines_.size(); ++position) {
        if (HasName(lines_[position], name)) {
            removed.push_back(position);
        }
    }
    RemoveName(probe);
    std::size_t kept = 0;
    auto next = removed.begin();
    for (std::size_t position = 0; position < lines_.size(); ++position) {
        if (next != removed.end() && *next == position) {
            DropText(lines_[position]);
            ++next;
        } else {
            lines_[kept++] = lines_[position];
        }
    }
    lines_.resize(kept);
    contentIsText_ = false;
    names_.Renumber([&](std::size_t line) {
        return line - static_cast<std::size_t>(
                          std::upper_bound(removed.begin(), removed.end(), line) - removed.begin());
    });
    return removed.size();
}

void TLineStore::Clear() noexcept {
    TChangeJournal journal = std::move(journal_);
    TLineStore().Swap(*this);
    journal_ = std::move(journal);
    journal_.MayRepeat();
}

void TLineStore::TakeValueEdits(
    const std::vector<std::pair<std::size_t, std::string_view>>& lines) {
    for (const auto& [start, bytes] : lines) {
        content_.replace(start, bytes.size(), bytes);
    }
}

std::string TLineStore::FileText() const {
    std::string text;
    text.reserve(content_.size() + added_.size() + 2 * lines_.size());
    // Lines that follow each other in one of the texts and end in CR LF there
    // go over as one piece.
    const std::string* spanText = nullptr;
    std::size_t spanStart = 0;
    std::size_t spanEnd = 0;
    for (const TLineRef ref : lines_) {
        const std::string& from = TextOf(ref);
        const std::size_t start = ref & kPlace;
        const std::size_t end = FindLineEnd(from.data(), start, from.size());
        if (&from != spanText || start != spanEnd) {
            if (spanText != nullptr) {
                text.append(*spanText, spanStart, spanEnd - spanStart);
            }
            spanText = &from;
            spanStart = start;
        }
        if (end + 1 < from.size() && from[end] == '\r' && from[end + 1] == '\n') {
            spanEnd = end + 2;
        } else {
            text.append(from, spanStart, end - spanStart).append("\r\n");
            spanText = nullptr;
        }
    }
    if (spanText != nullptr) {
        text.append(*spanText, spanStart, spanEnd - spanStart);
    }
    return text;
}

} // namespace wexo::internal
