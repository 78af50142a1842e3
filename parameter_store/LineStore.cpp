// SPDX-License-Identifier: MIT
#include "internal/LineStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <boost/unordered/unordered_flat_set.hpp>

#include "internal/LineGrammar.h"
#include "internal/StorableText.h"
#include "platform/locale/Locale.h"

namespace wexo::internal {

namespace {

// Positions are kept in 32 bits, and where a line's "=" is in 31.
constexpr std::size_t kMostLines = UINT32_MAX;
constexpr std::uint32_t kUnnamed = (std::uint32_t{1} << 31) - 1;
constexpr std::size_t kLongestLine = kUnnamed - 1;

struct TLine {
    const char* text;
    std::uint32_t length;
    std::uint32_t equals : 31; // the first "=", or kUnnamed
    // On the first line of a name: the name has its note of a change since the base.
    std::uint32_t noted : 1;

    std::string_view View() const { return {text, length}; }
    bool Named() const { return equals != kUnnamed; }
    std::string_view Name() const { return {text, equals}; }
    std::string_view Value() const { return {text + equals + 1, length - equals - 1}; }
};

TLine LineAt(const char* text, std::size_t length) {
    if (length > kLongestLine) {
        throw std::length_error("a parameter line is longer than 2 GiB");
    }
    const void* equals = length == 0 ? nullptr : std::memchr(text, '=', length);
    return {text, static_cast<std::uint32_t>(length),
            equals == nullptr ? kUnnamed
                              : static_cast<std::uint32_t>(static_cast<const char*>(equals) - text),
            0};
}

// The first line of a name. Its position changes as lines before it come and go, which
// leaves its name and so its place in the index as they were.
struct TFirstLine {
    mutable std::uint32_t line;
};

// The index hashes and compares a line by its name, looked up in the lines.
struct TLineNames {
    const std::vector<TLine>* lines;

    std::string_view NameOf(std::string_view name) const { return name; }
    std::string_view NameOf(TFirstLine first) const { return (*lines)[first.line].Name(); }
};
struct TIndexHash : TLineNames {
    using is_transparent = void;
    using is_avalanching = void;
    template <class Key> std::size_t operator()(const Key& key) const {
        return TFoldedNameHash()(NameOf(key));
    }
};
struct TIndexEqual : TLineNames {
    using is_transparent = void;
    template <class Left, class Right> bool operator()(const Left& left, const Right& right) const {
        const std::string_view a = NameOf(left);
        const std::string_view b = NameOf(right);
        // Bytes first, as names are mostly spelt as written (Read every name, 1e6 lines:
        // 191 ms, 290 ms with the fold alone; map 237, 280).
        return a == b || SameTextIgnoringCase(a, b);
    }
};
using TIndex = boost::unordered_flat_set<TFirstLine, TIndexHash, TIndexEqual>;

// Bytes of the store's own in blocks that never move, so that lines and notes may point
// into them.
class TOwnBytes {
public:
    // Room for `size` more bytes in one piece. Throws std::bad_alloc and stays as it was then.
    void Reserve(std::size_t size) {
        if (room_ >= size) {
            return;
        }
        constexpr std::size_t kLeastBlock = std::size_t{64} * 1024;
        const std::size_t block = std::max({size, kLeastBlock, used_ / 2});
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
        free_ = blocks_.back().get();
        room_ = block;
    }
    // The pieces one after another, in room that Reserve made.
    const char* Put(std::string_view first, std::string_view second = {},
                    std::string_view third = {}) {
        char* const start = free_;
        for (const std::string_view piece : {first, second, third}) {
            if (!piece.empty()) {
                std::memcpy(free_, piece.data(), piece.size());
                free_ += piece.size();
            }
        }
        const auto size = static_cast<std::size_t>(free_ - start);
        room_ -= size;
        used_ += size;
        return start;
    }
    std::size_t Used() const { return used_; }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
    std::size_t used_ = 0;
};

} // namespace

struct TLineStore::TState {
    std::string content;
    TOwnBytes own;
    std::vector<TLine> lines;
    TIndex index{0, TIndexHash{{&lines}}, TIndexEqual{{&lines}}};
    struct TNote {
        std::string_view name;
        TChangeLog::TBaseValue before;
    };
    std::vector<TNote> notes;
    std::size_t staleOwn = 0; // bytes of own that neither a line nor a note uses
    bool wholeText = true;    // content is FileText()
    bool savesAsMerged = true;
    bool deletedSinceBase = false;

    bool IsLoaded(const char* text) const {
        const std::less<const char*> before;
        return !before(text, content.data()) && before(text, content.data() + content.size());
    }
    void DropLine(const TLine& line) {
        if (!IsLoaded(line.text)) {
            staleOwn += line.length;
        }
    }
    std::optional<TIndex::const_iterator> FirstLineOf(std::string_view name) const {
        const auto found = index.find(name);
        return found == index.end() ? std::nullopt : std::optional<TIndex::const_iterator>(found);
    }
    void ReserveLine() {
        if (lines.size() >= kMostLines) {
            throw std::length_error("too many parameter lines");
        }
        if (lines.size() == lines.capacity()) {
            lines.reserve(std::max<std::size_t>(16, lines.capacity() * 2));
        }
    }
    // Every line at `first` or after moved by `by`.
    void Shift(std::size_t first, int by) noexcept {
        for (const TFirstLine& each : index) {
            if (each.line >= first) {
                each.line = static_cast<std::uint32_t>(static_cast<std::int64_t>(each.line) + by);
            }
        }
    }
    // Boost's reserve() also shrinks a table to what it asks for, so it is asked only when
    // the next name would make the table grow.
    void ReserveName() {
        if (index.size() >= index.max_load()) {
            index.reserve(index.size() + 1);
        }
    }
    void ReserveNote() {
        if (notes.size() == notes.capacity()) {
            notes.reserve(std::max<std::size_t>(16, notes.capacity() * 2));
        }
    }
    void CloseUpIfStale();
    // `line`, the first of the name, becomes name=value, with `name` as the writer spells it.
    void WriteOver(TLine& line, std::string_view name, std::string_view value);
};

// The lines and the notes' texts that live in own bytes are copied into one new block, in
// a step that cannot fail once the room for it is there.
void TLineStore::TState::CloseUpIfStale() {
    constexpr std::size_t kLeastStale = std::size_t{1024} * 1024;
    if (staleOwn < kLeastStale || staleOwn < own.Used() / 2) {
        return;
    }
    const auto ownBytesOf = [&](std::string_view text) {
        return text.empty() || IsLoaded(text.data()) ? 0 : text.size();
    };
    std::size_t live = own.Used() - staleOwn;
    for (const TNote& note : notes) {
        live += ownBytesOf(note.name) + (note.before ? ownBytesOf(*note.before) : 0);
    }
    TOwnBytes fresh;
    fresh.Reserve(live);
    const auto move = [&](std::string_view text) {
        return ownBytesOf(text) == 0 ? text : std::string_view(fresh.Put(text), text.size());
    };
    for (TNote& note : notes) {
        note.name = move(note.name);
        if (note.before) {
            note.before = move(*note.before);
        }
    }
    for (TLine& line : lines) {
        if (!IsLoaded(line.text)) {
            line.text = fresh.Put(line.View());
        }
    }
    own = std::move(fresh);
    staleOwn = 0;
}

void TLineStore::TState::WriteOver(TLine& line, std::string_view name, std::string_view value) {
    const std::size_t length = name.size() + 1 + value.size();
    // Written over the loaded line when it is as long, so that the loaded bytes stay the file's
    // text (Save after every name written, 1e6 lines: 15.0 ms, 29.8 ms without; raw 14.9, 12.2).
    const bool overLoaded = line.length == length && IsLoaded(line.text);
    const bool firstChange = line.noted == 0;
    const std::string_view before = line.Value();
    if (firstChange) {
        ReserveNote();
    }
    // The note keeps the name, and a value that the line's own bytes no longer hold.
    own.Reserve(overLoaded ? (firstChange ? name.size() + before.size() : 0) : length);
    // Written back in another spelling, the merge by name may keep the base's.
    savesAsMerged = savesAsMerged && line.Name() == name;
    if (overLoaded) {
        if (firstChange) {
            const std::string_view notedName(own.Put(name), name.size());
            notes.push_back({notedName, std::string_view(own.Put(before), before.size())});
        }
        char* const at = content.data() + (line.text - content.data());
        std::memcpy(at, name.data(), name.size());
        at[name.size()] = '=';
        std::memcpy(at + name.size() + 1, value.data(), value.size());
        // A name of another length in its folded spelling moves the "=" (ﬁ against FI).
        line.equals = static_cast<std::uint32_t>(name.size());
        line.noted = 1;
        return;
    }
    TLine written = LineAt(own.Put(name, "=", value), length);
    written.noted = 1;
    if (firstChange) {
        notes.push_back({written.Name(), before});
    }
    wholeText = false;
    DropLine(line);
    line = written;
}

TLineStore::TLineStore() : state_(std::make_unique<TState>()) {}

TLineStore::TLineStore(std::string content) : TLineStore() {
    TState& state = *state_;
    state.content = std::move(content);
    const std::size_t nul = state.content.find('\0');
    const bool beforeAnyNul = nul == std::string::npos;
    if (!beforeAnyNul) {
        state.content.resize(nul);
    }
    bool crLfOnly = true;
    std::size_t named = 0;
    ForEachLine(state.content, [&](const TLineWithEnd& line) {
        state.ReserveLine();
        state.lines.push_back(LineAt(line.text.data(), line.text.size()));
        named += state.lines.back().Named() ? 1 : 0;
        crLfOnly = crLfOnly && line.end == kCrLf;
    });
    state.index.reserve(named);
    for (std::size_t position = 0; position < state.lines.size(); ++position) {
        if (state.lines[position].Named()) {
            state.index.insert(TFirstLine{static_cast<std::uint32_t>(position)});
        }
    }
    state.wholeText = crLfOnly;
    state.savesAsMerged = crLfOnly && beforeAnyNul;
}

TLineStore::~TLineStore() = default;
TLineStore::TLineStore(TLineStore&&) noexcept = default;
TLineStore& TLineStore::operator=(TLineStore&&) noexcept = default;

std::size_t TLineStore::Count() const {
    return state_->lines.size();
}

std::string_view TLineStore::Line(std::size_t position) const {
    return state_->lines[position].View();
}

std::optional<std::size_t> TLineStore::Find(std::string_view name) const {
    const auto found = state_->FirstLineOf(name);
    return found ? std::optional<std::size_t>((*found)->line) : std::nullopt;
}

std::optional<std::string_view> TLineStore::FindValue(std::string_view name) const {
    const auto found = state_->FirstLineOf(name);
    return found ? std::optional(state_->lines[(*found)->line].Value()) : std::nullopt;
}

void TLineStore::Append(std::string_view line) {
    Insert(Count(), line);
}

// Everything that can throw comes first; then the change, which cannot.
void TLineStore::Insert(std::size_t position, std::string_view line) {
    TState& state = *state_;
    state.CloseUpIfStale();
    state.ReserveLine();
    state.own.Reserve(line.size());
    const TLine placed = LineAt(line.data(), line.size());
    std::optional<TIndex::const_iterator> first;
    if (placed.Named()) {
        state.ReserveName();
        first = state.FirstLineOf(placed.Name());
    }
    TLine added = placed;
    added.text = state.own.Put(line);
    if (position < state.lines.size()) {
        state.Shift(position, 1);
    }
    state.lines.insert(state.lines.begin() + static_cast<std::ptrdiff_t>(position), added);
    state.wholeText = false;
    if (!placed.Named()) {
        return;
    }
    if (!first) {
        state.index.insert(TFirstLine{static_cast<std::uint32_t>(position)});
    } else if ((*first)->line > position) {
        (*first)->line = static_cast<std::uint32_t>(position);
    }
}

void TLineStore::WriteStorableValue(std::string_view name, std::string_view value) {
    CheckStorableValue(name, value);
    WriteValue(name, value);
}

// A name that a line holds is found before anything is copied, since most writes are of
// such names (Write every name, 1e6 lines: 455 ms, 483 ms copying first); any other is
// appended and placed in the index in one step.
void TLineStore::WriteValue(std::string_view name, std::string_view value) {
    TState& state = *state_;
    state.CloseUpIfStale();
    if (const auto first = state.FirstLineOf(name)) {
        state.WriteOver(state.lines[(*first)->line], name, value);
        return;
    }
    state.ReserveLine();
    state.ReserveNote();
    state.own.Reserve(name.size() + 1 + value.size());
    state.ReserveName();
    TLine written = LineAt(state.own.Put(name, "=", value), name.size() + 1 + value.size());
    written.noted = 1;
    state.lines.push_back(written);
    std::pair<TIndex::const_iterator, bool> placed;
    try {
        placed = state.index.insert(TFirstLine{static_cast<std::uint32_t>(state.lines.size() - 1)});
    } catch (...) {
        state.lines.pop_back();
        throw;
    }
    const auto [first, isNew] = placed;
    if (isNew) {
        state.notes.push_back({written.Name(), std::nullopt});
        // The merge by name keeps such a name in its place; the list has it last.
        state.savesAsMerged = state.savesAsMerged && !state.deletedSinceBase;
        state.wholeText = false;
        return;
    }
    // A name that holds "=": its line's name is what stands before that, which a line has.
    state.lines.pop_back();
    state.staleOwn += written.length;
    state.WriteOver(state.lines[first->line], written.Name(), written.Value());
}

void TLineStore::Delete(std::size_t position) {
    TState& state = *state_;
    const TLine line = state.lines[position];
    if (line.Named()) {
        const auto first = *state.FirstLineOf(line.Name());
        if (first->line == position) {
            std::size_t next = position + 1;
            while (next < state.lines.size() &&
                   !(state.lines[next].Named() &&
                     SameTextIgnoringCase(state.lines[next].Name(), line.Name()))) {
                ++next;
            }
            if (next < state.lines.size()) {
                first->line = static_cast<std::uint32_t>(next);
            } else {
                state.index.erase(first);
            }
        }
    }
    state.lines.erase(state.lines.begin() + static_cast<std::ptrdiff_t>(position));
    state.Shift(position + 1, -1);
    state.wholeText = false;
    state.DropLine(line);
}

std::size_t TLineStore::DeleteName(std::string_view name) {
    TState& state = *state_;
    const auto first = state.FirstLineOf(name);
    if (!first) {
        return 0;
    }
    state.CloseUpIfStale();
    const TLine firstLine = state.lines[(*first)->line];
    if (firstLine.noted == 0) {
        state.own.Reserve(name.size());
        state.ReserveNote();
    }
    std::vector<std::size_t> removed;
    for (std::size_t position = (*first)->line; position < state.lines.size(); ++position) {
        const TLine& line = state.lines[position];
        if (line.Named() && SameTextIgnoringCase(line.Name(), name)) {
            removed.push_back(position);
        }
    }
    if (firstLine.noted == 0) {
        state.notes.push_back(
            {std::string_view(state.own.Put(name), name.size()), firstLine.Value()});
    }
    state.deletedSinceBase = true;
    state.wholeText = false;
    state.index.erase(*first);
    std::size_t kept = 0;
    auto next = removed.begin();
    for (std::size_t position = 0; position < state.lines.size(); ++position) {
        if (next != removed.end() && *next == position) {
            state.DropLine(state.lines[position]);
            ++next;
        } else {
            state.lines[kept++] = state.lines[position];
        }
    }
    state.lines.resize(kept);
    for (const TFirstLine& each : state.index) {
        each.line -= static_cast<std::uint32_t>(
            std::upper_bound(removed.begin(), removed.end(), each.line) - removed.begin());
    }
    return removed.size();
}

// The notes may point into the loaded bytes, which then stay.
void TLineStore::Clear() noexcept {
    TState& state = *state_;
    state.index.clear();
    for (const TLine& line : state.lines) {
        state.DropLine(line);
    }
    state.lines.clear();
    state.wholeText = false;
    if (state.notes.empty()) {
        TState fresh;
        std::swap(fresh.content, state.content);
        std::swap(fresh.own, state.own);
        state.staleOwn = 0;
    }
}

TChangeLog TLineStore::ChangesSinceBase() const {
    TChangeLog changes;
    for (const TState::TNote& note : state_->notes) {
        changes.Record(note.name, note.before);
    }
    return changes;
}

void TLineStore::TakeBase() noexcept {
    TState& state = *state_;
    state.notes.clear();
    for (TLine& line : state.lines) {
        line.noted = 0;
    }
    state.savesAsMerged = true;
    state.deletedSinceBase = false;
}

bool TLineStore::SavesAsMerged() const {
    return state_->savesAsMerged;
}

void TLineStore::ForgoSavingAsMerged() noexcept {
    state_->savesAsMerged = false;
}

void TLineStore::NoteChangeSinceBase(std::string_view name,
                                     std::optional<std::string_view> before) {
    TState& state = *state_;
    const auto first = state.FirstLineOf(name);
    if (first && state.lines[(*first)->line].noted != 0) {
        return;
    }
    state.ReserveNote();
    state.own.Reserve(name.size() + (before ? before->size() : 0));
    const std::string_view kept(state.own.Put(name), name.size());
    const TChangeLog::TBaseValue keptBefore =
        before ? TChangeLog::TBaseValue(std::string_view(state.own.Put(*before), before->size()))
               : std::nullopt;
    state.notes.push_back({kept, keptBefore});
    if (first) {
        state.lines[(*first)->line].noted = 1;
    }
}

std::string TLineStore::FileText() const {
    std::size_t size = 0;
    for (const TLine& line : state_->lines) {
        size += line.length + kCrLf.size();
    }
    std::string text;
    text.reserve(size);
    for (const TLine& line : state_->lines) {
        text.append(line.View()).append(kCrLf);
    }
    return text;
}

std::optional<std::string_view> TLineStore::WholeText() const {
    return state_->wholeText ? std::optional<std::string_view>(state_->content) : std::nullopt;
}

// Their bytes go where the line's stand in the loaded bytes, else into the store's own.
void TLineStore::TakeValueEdits(
    const std::vector<std::pair<std::size_t, std::string_view>>& lines) {
    TState& state = *state_;
    std::size_t own = 0;
    for (const auto& [position, bytes] : lines) {
        own += state.IsLoaded(state.lines[position].text) ? 0 : bytes.size();
    }
    state.own.Reserve(own);
    for (const auto& [position, bytes] : lines) {
        TLine& line = state.lines[position];
        if (state.IsLoaded(line.text)) {
            std::memcpy(state.content.data() + (line.text - state.content.data()), bytes.data(),
                        bytes.size());
        } else {
            state.DropLine(line);
            line.text = state.own.Put(bytes);
        }
    }
}

} // namespace wexo::internal
