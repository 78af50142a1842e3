// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChangeJournal.h"
#include "ChangeLog.h"
#include "NameSlots.h"

namespace wexo::internal {

// The parameter lines and the index of their names, kept consistent in one place.
//
//   content_  the file's bytes as loaded:   "Left=194\r\nTop=115\r\nNote\r\n"
//               (and typed writes that fit)   ^0           ^10         ^19
//   added_    the store's own text:         "Title=Notes\r\n..."
//   lines_    one 32-bit reference a line:  [ 0|F   10|F   19   O|0|F ... ]
//               offset in content_, or in added_ with O (kOwned); F (kFirst) marks the
//               first line of its name, the one that the index holds
//   names_    slots by the folded name's hash (TNameSlots): a tag, the line's position,
//               its reference, and C, the name changed since the base
//   journal_  each changed name's value at the base, noted at its first change
//
// Loaded lines stay in the file's bytes, which the store holds whole; a line is
// a four-byte reference into them. A typed write whose line fits where the old
// one was is written there, ended by a CR where it is shorter. Any other line
// added or changed since is appended, with CR LF, to a second text of the
// store's own, which is closed up when more of it is stale than in use. No
// line holds CR or LF (the component refuses them), so a line ends at the
// first of them. The index maps each name, apart from letter case, to the
// first line that holds it and to that line's text, and is built while the
// file's bytes are split.
//
// The store notes the names that typed writes and deletes changed since its
// base, the content it was built from or last took as its base: a mark in the
// name's slot, and on the first change the name's value before it, in a text
// of notes of its own. A store as loaded has neither.
//
// Const members change nothing, so any number of threads may call them at once. A change that
// throws leaves the store as it was.
class TLineStore {
public:
    TLineStore() = default;
    // The lines of a parameter file's content by the reading rules: lines end
    // at CR LF, a lone LF or a lone CR; the first NUL ends the content; a last
    // line without an end still counts.
    explicit TLineStore(std::string content);

    void Swap(TLineStore& other) noexcept;

    std::size_t Count() const { return lines_.size(); }
    std::string_view Line(std::size_t position) const;
    // The first line whose name (the bytes before its first "=") equals `name` apart from case.
    std::optional<std::size_t> Find(std::string_view name) const {
        return FindFirstLine(name).line;
    }
    // The value of that line: what follows its first "=".
    std::optional<std::string_view> FindValue(std::string_view name) const;
    // The tests count the index slots that a lookup looks at.
    friend struct TLineStoreProbes;

    void Append(std::string_view line);
    void Insert(std::size_t position, std::string_view line);
    // A typed write: the first line of the name becomes name=value, or that
    // line is appended. A new line no longer than the old one takes its place.
    void WriteValue(std::string_view name, std::string_view value);
    // The same for the component's typed write: the name and value are refused as
    // CheckStorableValue refuses them once the name is looked up, so that the check runs
    // while the lookup waits for memory.
    void WriteStorableValue(std::string_view name, std::string_view value);
    void Delete(std::size_t position);
    // A typed delete: removes every line of the name; how many there were.
    std::size_t DeleteName(std::string_view name);
    // Removes every line; the changes noted stay.
    void Clear() noexcept;

    // What typed writes and deletes changed since the base, by name.
    TChangeLog ChangesSinceBase() const { return journal_.Log(); }
    // The lines as they are, written as Save() writes them, become the base: no change is
    // noted any more.
    void TakeBase() noexcept;
    // Whether Save()'s text of the lines is what the merge by name of the changes writes onto
    // the base: the base was lines that all end in CR LF, before any NUL, and since it no name
    // was written in another spelling than its line's, nor written anew after a delete.
    bool SavesAsMerged() const { return savesAsMerged_; }
    // Save()'s text may not be the merge onto the base: the base holds bytes after a NUL, which
    // the lines never took in, or the changes were laid over a base taken from elsewhere, whose
    // lines may spell their names otherwise.
    void ForgoSavingAsMerged() noexcept { savesAsMerged_ = false; }
    // Notes a change of the name since the base, whose value at the base was `before`, as a
    // typed write or delete notes it: for changes laid over a base taken from elsewhere.
    void NoteChangeSinceBase(std::string_view name, std::optional<std::string_view> before);

    // Every line followed by CR LF, the last one too.
    std::string FileText() const;
    // The same text where the store holds it as it is: after the load of a file whose
    // every line ends in CR LF, as long as each change kept its line's length; else none.
    std::optional<std::string_view> WholeText() const {
        return contentIsText_ ? std::optional<std::string_view>(content_) : std::nullopt;
    }
    // Writes their lines over ours in WholeText(), each where it starts there: lines of the
    // same length, names and line ends, so that nothing but values changes.
    void TakeValueEdits(const std::vector<std::pair<std::size_t, std::string_view>>& lines);

private:
    // An offset into content_, or with kOwned into added_; kFirst marks the
    // first line of its name, the one that the index holds.
    using TLineRef = std::uint32_t;
    static constexpr TLineRef kOwned = TLineRef{1} << 31;
    static constexpr TLineRef kFirst = TLineRef{1} << 30;
    static constexpr TLineRef kPlace = kFirst - 1;
    // A slot's text is a reference without kFirst, which leaves that bit to the change mark.
    static_assert(TNameSlots::kChangedMark == kFirst);

    static constexpr std::size_t kNoSlot = SIZE_MAX;
    static constexpr std::size_t kNoEquals = SIZE_MAX;
    struct TLookup {
        std::optional<std::size_t> line;
        TLineRef text;      // the line's, when found
        std::size_t equals; // where its name ends in its text, when found
        std::size_t end;    // where the line ends in its text, when found
        std::size_t slot;   // the name's, when found
        std::size_t probes;
        std::uint32_t tag; // the name's hash tag, which places a new line of it
    };
    struct TNamed {
        std::uint32_t tag;
        TNameSlots::TProbe probe;
    };

    // The first line of the name; the steps that every read takes are inline, defined beside it.
    TLookup FindFirstLine(std::string_view name) const;
    // FindFirstLine, inline where this file's reads and writes take it.
    inline TLookup FindFirstLineInline(std::string_view name) const;
    // The lookup that found `line`, whose name ends at `equals`.
    inline TLookup FirstLineAt(std::size_t line, TLineRef text, std::size_t equals,
                               std::size_t slot, std::size_t probes) const;
    // The lookup of a line's name, or nothing for a line without one; with the name's tag
    // where a lookup before took it.
    std::optional<TNamed> LookUpName(std::optional<std::string_view> name,
                                     std::optional<std::uint32_t> tag = std::nullopt) const;
    inline bool HasName(TLineRef ref, std::string_view name) const;
    // Where the line's name ends when it is `name` apart from case; else kNoEquals.
    inline std::size_t EqualsOf(TLineRef ref, std::string_view name) const;
    inline bool HasNameAsWritten(TLineRef ref, std::string_view name) const;
    // EqualsOf where the bytes are not the same as written.
    std::size_t EqualsApartFromCase(TLineRef ref, std::string_view name) const;
    // Where the line at `ref` ends in its text.
    std::size_t EndOf(TLineRef ref) const;
    // The value of the line at `ref`, whose name ends at `equals` and which ends at `end`.
    std::string_view ValueIn(TLineRef ref, std::size_t equals, std::size_t end) const;
    // WriteValue once the name was looked up.
    [[gnu::always_inline]] inline void WriteFound(const TLookup& found, std::string_view name,
                                                  std::string_view value);
    // WriteValue of a name that the lookup `missing` found no line of: the line is appended.
    void WriteNew(const TLookup& missing, std::string_view name, std::string_view value);
    // Notes the name's value before its first change since the base, and marks its slot.
    inline void NoteChange(std::size_t slot, std::string_view name, std::string_view before);
    // Writes name=value over the line at `ref`, which ends at `end`, when it fits there.
    inline bool RewriteInPlace(TLineRef ref, std::size_t end, std::string_view name,
                               std::string_view value);
    // A loaded line whose name waits for its slot.
    struct TPendingName {
        std::uint32_t tag;
        std::size_t line;
        std::size_t offset;
        std::size_t length;
    };

    void AddLoaded(std::size_t offset, std::size_t end);
    void IndexLoaded(const TPendingName& pending);
    void ReserveLine();
    void ReserveNames(std::size_t more);
    // The tag of the name of the line whose text is at `text`.
    std::uint32_t TagOfText(TLineRef text) const;
    // Changes of the index, with the marks of the lines they concern.
    void PlaceName(const TNameSlots::TProbe& probe, std::uint32_t tag, std::size_t line);
    void RepointName(const TNameSlots::TProbe& probe, std::size_t line);
    void RemoveName(const TNameSlots::TProbe& probe);
    std::string_view LineAt(TLineRef ref) const;
    const std::string& TextOf(TLineRef ref) const {
        return (ref & kOwned) != 0 ? added_ : content_;
    }
    // What a slot keeps of a line's reference.
    static std::uint32_t SlotText(TLineRef ref) { return ref & ~kFirst; }
    // The line made of the pieces, appended to added_; its reference.
    TLineRef AddText(std::string_view first, std::string_view second = {},
                     std::string_view third = {});
    // The slot that the line's name got, or kNoSlot.
    std::size_t AppendPieces(std::optional<std::string_view> name, std::optional<std::uint32_t> tag,
                             std::string_view first, std::string_view second,
                             std::string_view third);
    // The line's bytes in added_ are in use no more.
    void DropText(TLineRef ref) noexcept;
    void CloseUpAdded();

    std::string content_;
    std::vector<TLineRef> lines_;
    std::string added_;
    std::size_t staleAdded_ = 0; // bytes of added_ that no line uses
    bool contentIsText_ = true;  // content_ is FileText()
    bool savesAsMerged_ = true;
    bool deletedSinceBase_ = false;

    TNameSlots names_;
    TChangeJournal journal_;
};

} // namespace wexo::internal
