// SPDX-License-Identifier: MIT
#include "internal/LineStore.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "internal/LineGrammar.h"
#include "internal/NameTable.h"
#include "internal/StorableText.h"
#include "platform/locale/Locale.h"

namespace wexo::internal {

namespace {

// Where bytes are is kept in 32 bits, and a line's position in 31, beside a mark.
constexpr std::size_t kMostBytes = UINT32_MAX;
constexpr std::size_t kMostLines = (std::size_t{1} << 31) - 1;

// Where a line's bytes start among the store's, and how many there are.
struct TText {
    std::uint32_t at;
    std::uint32_t length;
};

// A name in the index: its first line, whether the name has its note of a change since the
// base, and where that line's bytes start. The line moves as lines before it come and go, and
// its bytes move as it is rewritten, which leaves its name and so its place as they were.
struct TFirstLine {
    mutable std::uint32_t line : 31;
    mutable std::uint32_t noted : 1;
    mutable std::uint32_t at;
};

// The loaded bytes, then the store's own, as one range of offsets.
struct TBytes {
    std::string loaded;
    std::string own;

    bool IsLoaded(std::uint32_t at) const { return at < loaded.size(); }
    const char* At(std::uint32_t at) const {
        return IsLoaded(at) ? loaded.data() + at : own.data() + (at - loaded.size());
    }
    std::string_view View(TText text) const { return {At(text.at), text.length}; }
    // A named line's name, found from where the line starts: its first "=" is in it.
    std::string_view NameAt(std::uint32_t at) const {
        const char* const text = At(at);
        return {text, static_cast<std::size_t>(std::strchr(text, '=') - text)};
    }
    // The value of that line, up to the CR, LF or NUL that follows every line.
    std::string_view ValueAt(std::uint32_t at, std::size_t nameLength) const {
        const char* const value = At(at) + nameLength + 1;
        const char* end = value;
        while (*end != '\r' && *end != '\n' && *end != '\0') {
            ++end;
        }
        return {value, static_cast<std::size_t>(end - value)};
    }
    // The same value, where it stands among the bytes.
    TText ValueTextAt(std::uint32_t at, std::size_t nameLength) const {
        return {static_cast<std::uint32_t>(at + nameLength + 1),
                static_cast<std::uint32_t>(ValueAt(at, nameLength).size())};
    }
    // Whether that line's name is `nameLength` bytes long, without looking past them.
    bool NameLengthIs(std::uint32_t at, std::size_t nameLength) const {
        const char* const text = At(at);
        return std::memchr(text, '=', nameLength + 1) == text + nameLength;
    }
    // Room for `size` more own bytes. Throws std::bad_alloc or std::length_error, and stays as
    // it was then.
    void Reserve(std::size_t size) {
        if (size > kMostBytes - loaded.size() - own.size()) {
            throw std::length_error("the parameter lines take more than 4 GiB");
        }
        if (own.capacity() - own.size() < size) {
            own.reserve(std::max(own.size() + size, own.capacity() * 2));
        }
    }
    // The pieces one after another, in room that Reserve made: where they start.
    std::uint32_t Put(std::initializer_list<std::string_view> pieces) {
        const auto at = static_cast<std::uint32_t>(loaded.size() + own.size());
        for (const std::string_view piece : pieces) {
            own.append(piece);
        }
        return at;
    }
};

// The index hashes and compares a first line by its name, read from the line's bytes.
struct TLineNames {
    const TBytes* bytes;

    std::string_view NameOf(std::string_view name) const { return name; }
    std::string_view NameOf(TFirstLine first) const { return bytes->NameAt(first.at); }
};
struct TIndexHash : TLineNames {
    template <class Key> std::uint64_t operator()(const Key& key) const {
        return CaseFoldHash(NameOf(key));
    }
};
struct TIndexEqual : TLineNames {
    // Bytes first, as names are mostly spelt as written (1e6 lines: read every name 220 ms,
    // 239 with the fold alone, map 255 and 258; write every name 263 ms, 300, map 181, 182).
    bool operator()(std::string_view name, TFirstLine first) const {
        return (bytes->NameLengthIs(first.at, name.size()) &&
                std::memcmp(bytes->At(first.at), name.data(), name.size()) == 0) ||
               SameTextIgnoringCase(name, NameOf(first));
    }
};
using TIndex = TNameTable<TFirstLine, TIndexHash, TIndexEqual>;

} // namespace

struct TLineStore::TState {
    TBytes bytes;
    std::vector<TText> lines;
    TIndex index{TIndexHash{{&bytes}}, TIndexEqual{{&bytes}}};
    struct TNote {
        TText name;
        std::optional<TText> before;
    };
    std::vector<TNote> notes;
    std::size_t staleOwn = 0; // own bytes that neither a line nor a note uses
    bool wholeText = true;    // loaded is FileText()
    bool savesAsMerged = true;
    bool deletedSinceBase = false;

    std::string_view Line(std::size_t position) const { return bytes.View(lines[position]); }
    bool HoldsName(std::size_t position, std::string_view name) const {
        const std::optional<std::string_view> held = NameOf(Line(position));
        return held && SameTextIgnoringCase(*held, name);
    }
    // A line of own bytes is followed by LF.
    std::uint32_t PutLine(std::string_view name, std::string_view value) {
        return bytes.Put({name, "=", value, "\n"});
    }
    void DropLine(TText line) {
        if (!bytes.IsLoaded(line.at)) {
            staleOwn += line.length + 1;
        }
    }
    const TFirstLine* FirstLineOf(std::string_view name) const { return index.Find(name); }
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
        index.ForEach([&](const TFirstLine& each) {
            if (each.line >= first) {
                each.line = static_cast<std::uint32_t>(static_cast<std::int64_t>(each.line) + by);
            }
        });
    }
    void ReserveName() { index.Reserve(index.Size() + 1); }
    void ReserveNote() {
        if (notes.size() == notes.capacity()) {
            notes.reserve(std::max<std::size_t>(16, notes.capacity() * 2));
        }
    }
    void CloseUpIfStale();
    void WriteOver(const TFirstLine& first, std::string_view name, std::string_view value);
};

// The lines and the notes' texts that live in own bytes are copied into new room, in a step
// that cannot fail once the room is there.
void TLineStore::TState::CloseUpIfStale() {
    constexpr std::size_t kLeastStale = std::size_t{1024} * 1024;
    if (staleOwn < kLeastStale || staleOwn < bytes.own.size() / 2) {
        return;
    }
    const auto ownBytesOf = [&](TText text) {
        return text.length == 0 || bytes.IsLoaded(text.at) ? 0 : text.length;
    };
    std::size_t live = bytes.own.size() - staleOwn;
    for (const TNote& note : notes) {
        live += ownBytesOf(note.name) + (note.before ? ownBytesOf(*note.before) : 0);
    }
    std::string fresh;
    fresh.reserve(live);
    const auto move = [&](TText text, std::string_view end = {}) {
        if (text.length == 0 && end.empty()) {
            return TText{0, 0};
        }
        if (bytes.IsLoaded(text.at)) {
            return text;
        }
        const auto at = static_cast<std::uint32_t>(bytes.loaded.size() + fresh.size());
        fresh.append(bytes.View(text)).append(end);
        return TText{at, text.length};
    };
    for (TNote& note : notes) {
        note.name = move(note.name);
        if (note.before) {
            note.before = move(*note.before);
        }
    }
    for (TText& line : lines) {
        line = move(line, "\n");
    }
    index.ForEach([&](const TFirstLine& each) { each.at = lines[each.line].at; });
    bytes.own.swap(fresh);
    staleOwn = 0;
}

// The caller's name and value are not the store's own bytes, which a Reserve may move.
void TLineStore::TState::WriteOver(const TFirstLine& first, std::string_view name,
                                   std::string_view value) {
    const std::string_view oldName = bytes.NameLengthIs(first.at, name.size())
                                         ? std::string_view(bytes.At(first.at), name.size())
                                         : bytes.NameAt(first.at);
    const TText beforeText = bytes.ValueTextAt(first.at, oldName.size());
    const std::string_view before = bytes.View(beforeText);
    // Written over the loaded line when it is as long, so that the loaded bytes stay the file's
    // text (1e6 lines: save after every name written 14.9 ms, 39.2 without, raw 13.7 and 12.3;
    // write every name 254 ms, 305 without, map 179, 178).
    const bool overLoaded =
        bytes.IsLoaded(first.at) && oldName.size() == name.size() && before.size() == value.size();
    const bool firstChange = first.noted == 0;
    // Written back in another spelling, the merge by name may keep the base's.
    const bool sameSpelling = oldName == name;
    if (firstChange) {
        ReserveNote();
    }
    // The note keeps a value that the line's own bytes no longer hold. Its name may stay in
    // them: only spellings of the name go there.
    bytes.Reserve(overLoaded ? (firstChange ? before.size() : 0) : name.size() + value.size() + 2);
    savesAsMerged = savesAsMerged && sameSpelling;
    if (overLoaded) {
        if (firstChange) {
            notes.push_back(
                {{first.at, static_cast<std::uint32_t>(name.size())},
                 TText{bytes.Put({before}), static_cast<std::uint32_t>(before.size())}});
        }
        char* const text = bytes.loaded.data() + first.at;
        std::memcpy(text, name.data(), name.size());
        std::memcpy(text + name.size() + 1, value.data(), value.size());
        first.noted = 1;
        return;
    }
    const TText written{PutLine(name, value),
                        static_cast<std::uint32_t>(name.size() + 1 + value.size())};
    if (firstChange) {
        notes.push_back({{written.at, static_cast<std::uint32_t>(name.size())}, beforeText});
    }
    wholeText = false;
    DropLine(lines[first.line]);
    lines[first.line] = written;
    first.at = written.at;
    first.noted = 1;
}

TLineStore::TLineStore() : state_(std::make_unique<TState>()) {}

TLineStore::TLineStore(std::string content) : TLineStore() {
    TState& state = *state_;
    std::string& loaded = state.bytes.loaded;
    loaded = std::move(content);
    const std::size_t nul = loaded.find('\0');
    const bool beforeAnyNul = nul == std::string::npos;
    if (!beforeAnyNul) {
        loaded.resize(nul);
    }
    if (loaded.size() > kMostBytes) {
        throw std::length_error("the parameter lines take more than 4 GiB");
    }
    bool crLfOnly = true;
    // Where each line's "=" is, found once for the count of names and for the index (Load,
    // 1e6 lines: 32.8 ms, 34.8 ms finding it twice; raw 17.3).
    constexpr std::uint32_t kUnnamed = UINT32_MAX;
    std::vector<std::uint32_t> equalsOf;
    std::size_t named = 0;
    ForEachLine(loaded, [&](const TLineWithEnd& line) {
        state.ReserveLine();
        state.lines.push_back({static_cast<std::uint32_t>(line.text.data() - loaded.data()),
                               static_cast<std::uint32_t>(line.text.size())});
        const std::optional<std::string_view> name = NameOf(line.text);
        equalsOf.push_back(name ? static_cast<std::uint32_t>(name->size()) : kUnnamed);
        named += name ? 1 : 0;
        crLfOnly = crLfOnly && line.end == kCrLf;
    });
    state.index.Reserve(named);
    for (std::size_t position = 0; position < state.lines.size(); ++position) {
        if (equalsOf[position] != kUnnamed) {
            const std::uint32_t at = state.lines[position].at;
            state.index.Place(state.bytes.View({at, equalsOf[position]}),
                              TFirstLine{static_cast<std::uint32_t>(position), 0, at});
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
    return state_->Line(position);
}

std::optional<std::size_t> TLineStore::Find(std::string_view name) const {
    const TFirstLine* const first = state_->FirstLineOf(name);
    return first ? std::optional<std::size_t>(std::size_t{first->line}) : std::nullopt;
}

std::optional<std::string_view> TLineStore::FindValue(std::string_view name) const {
    const TFirstLine* const first = state_->FirstLineOf(name);
    return first ? std::optional(ValueOf(state_->Line(first->line))) : std::nullopt;
}

void TLineStore::Append(std::string_view line) {
    Insert(Count(), line);
}

// Everything that can throw comes first; then the change, which cannot.
void TLineStore::Insert(std::size_t position, std::string_view line) {
    TState& state = *state_;
    state.CloseUpIfStale();
    state.ReserveLine();
    state.bytes.Reserve(line.size() + 1);
    const std::optional<std::string_view> name = NameOf(line);
    const TFirstLine* first = nullptr;
    if (name) {
        state.ReserveName();
        first = state.FirstLineOf(*name);
    }
    const TText added{state.bytes.Put({line, "\n"}), static_cast<std::uint32_t>(line.size())};
    if (position < state.lines.size()) {
        state.Shift(position, 1);
    }
    state.lines.insert(state.lines.begin() + static_cast<std::ptrdiff_t>(position), added);
    state.wholeText = false;
    if (!name) {
        return;
    }
    if (first == nullptr) {
        state.index.Place(*name, TFirstLine{static_cast<std::uint32_t>(position), 0, added.at});
    } else if (first->line > position) {
        first->line = static_cast<std::uint32_t>(position);
        first->at = added.at;
    }
}

// A name that a line holds is found before anything is copied, since most writes are of
// such names; any other is appended and placed in the index.
void TLineStore::WriteValue(std::string_view name, std::string_view value) {
    CheckStorableValue(name, value);
    TState& state = *state_;
    state.CloseUpIfStale();
    if (const TFirstLine* const first = state.FirstLineOf(name)) {
        state.WriteOver(*first, name, value);
        return;
    }
    state.ReserveLine();
    state.ReserveNote();
    state.bytes.Reserve(name.size() + value.size() + 2);
    state.ReserveName();
    const TText written{state.PutLine(name, value),
                        static_cast<std::uint32_t>(name.size() + 1 + value.size())};
    state.lines.push_back(written);
    try {
        state.index.Place(
            name, TFirstLine{static_cast<std::uint32_t>(state.lines.size() - 1), 1, written.at});
    } catch (...) {
        state.lines.pop_back();
        throw;
    }
    state.notes.push_back({{written.at, static_cast<std::uint32_t>(name.size())}, std::nullopt});
    // The merge by name keeps such a name in its place; the list has it last.
    state.savesAsMerged = state.savesAsMerged && !state.deletedSinceBase;
    state.wholeText = false;
}

void TLineStore::Delete(std::size_t position) {
    TState& state = *state_;
    const TText line = state.lines[position];
    if (const std::optional<std::string_view> name = NameOf(state.bytes.View(line))) {
        const TFirstLine* const first = state.FirstLineOf(*name);
        if (first->line == position) {
            std::size_t next = position + 1;
            while (next < state.lines.size() && !state.HoldsName(next, *name)) {
                ++next;
            }
            if (next < state.lines.size()) {
                first->line = static_cast<std::uint32_t>(next);
                first->at = state.lines[next].at;
            } else {
                state.index.Erase(first);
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
    const TFirstLine* const first = state.FirstLineOf(name);
    if (first == nullptr) {
        return 0;
    }
    state.CloseUpIfStale();
    const std::size_t firstPosition = first->line;
    const bool noted = first->noted != 0;
    if (!noted) {
        state.bytes.Reserve(name.size());
        state.ReserveNote();
    }
    std::vector<std::size_t> removed;
    for (std::size_t position = firstPosition; position < state.lines.size(); ++position) {
        if (state.HoldsName(position, name)) {
            removed.push_back(position);
        }
    }
    if (!noted) {
        const std::uint32_t at = state.lines[firstPosition].at;
        const TText before = state.bytes.ValueTextAt(at, state.bytes.NameAt(at).size());
        state.notes.push_back(
            {{state.bytes.Put({name}), static_cast<std::uint32_t>(name.size())}, before});
    }
    state.deletedSinceBase = true;
    state.wholeText = false;
    state.index.Erase(first);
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
    state.index.ForEach([&](const TFirstLine& each) {
        each.line = each.line - static_cast<std::uint32_t>(
                                    std::upper_bound(removed.begin(), removed.end(), each.line) -
                                    removed.begin());
    });
    return removed.size();
}

// The notes may point into the loaded bytes, which then stay.
void TLineStore::Clear() noexcept {
    TState& state = *state_;
    state.index.Clear();
    for (const TText line : state.lines) {
        state.DropLine(line);
    }
    state.lines.clear();
    state.wholeText = false;
    if (state.notes.empty()) {
        TBytes fresh;
        std::swap(fresh, state.bytes);
        state.staleOwn = 0;
    }
}

TChangeLog TLineStore::ChangesSinceBase() const {
    const TState& state = *state_;
    TChangeLog changes;
    for (const TState::TNote& note : state.notes) {
        changes.Record(state.bytes.View(note.name),
                       note.before ? TChangeLog::TBaseValue(state.bytes.View(*note.before))
                                   : std::nullopt);
    }
    return changes;
}

void TLineStore::TakeBase() noexcept {
    TState& state = *state_;
    state.notes.clear();
    state.index.ForEach([](const TFirstLine& each) { each.noted = 0; });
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
    const TFirstLine* const first = state.FirstLineOf(name);
    if (first != nullptr && first->noted != 0) {
        return;
    }
    state.ReserveNote();
    state.bytes.Reserve(name.size() + (before ? before->size() : 0));
    const TText kept{state.bytes.Put({name}), static_cast<std::uint32_t>(name.size())};
    std::optional<TText> keptBefore;
    if (before) {
        keptBefore = TText{state.bytes.Put({*before}), static_cast<std::uint32_t>(before->size())};
    }
    state.notes.push_back({kept, keptBefore});
    if (first != nullptr) {
        first->noted = 1;
    }
}

std::string TLineStore::FileText() const {
    std::size_t size = 0;
    for (const TText line : state_->lines) {
        size += line.length + kCrLf.size();
    }
    std::string text;
    text.reserve(size);
    for (const TText line : state_->lines) {
        text.append(state_->bytes.View(line)).append(kCrLf);
    }
    return text;
}

std::optional<std::string_view> TLineStore::WholeText() const {
    return state_->wholeText ? std::optional<std::string_view>(state_->bytes.loaded) : std::nullopt;
}

// Their bytes go where the line's stand in the loaded bytes, else into the store's own; the
// index entries of the first lines that move are found before anything changes.
void TLineStore::TakeValueEdits(
    const std::vector<std::pair<std::size_t, std::string_view>>& lines) {
    TState& state = *state_;
    std::size_t own = 0;
    std::vector<const TFirstLine*> moved;
    for (const auto& [position, bytes] : lines) {
        if (!state.bytes.IsLoaded(state.lines[position].at)) {
            own += bytes.size() + 1;
            const std::optional<std::string_view> name = NameOf(bytes);
            const TFirstLine* const first = name ? state.FirstLineOf(*name) : nullptr;
            moved.push_back(first != nullptr && first->line == position ? first : nullptr);
        }
    }
    state.bytes.Reserve(own);
    auto next = moved.begin();
    for (const auto& [position, bytes] : lines) {
        TText& line = state.lines[position];
        if (state.bytes.IsLoaded(line.at)) {
            std::memcpy(state.bytes.loaded.data() + line.at, bytes.data(), bytes.size());
            continue;
        }
        state.DropLine(line);
        line.at = state.bytes.Put({bytes, "\n"});
        if (const TFirstLine* const first = *next++) {
            first->at = line.at;
        }
    }
}

} // namespace wexo::internal
