// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChangeLog.h"

namespace wexo::internal {

// The parameter lines, the index of their names and the record of changes since the base,
// kept consistent in one place.
//
//   bytes     the file's bytes as loaded, then the       "Left=194\r\nTop=115\r\nNote\r\n"
//             store's own: lines written since the       "Title=Notes\nWidth=800\n" ...
//             load, each followed by LF, and the texts
//             that notes keep; one range of offsets
//   lines     one reference a line: where its bytes      [{0, 8} {10, 7} {19, 4}]
//             start, and how many
//   index     one entry a name (NameTable.h): its      { {line 0, at 0}, {line 1, at 10} }
//             first line, where that line's bytes
//             start, and a mark that the name has a
//             note; hashed and compared by its folded
//             name
//   notes     each name written or deleted since the     [{"left", "194"},
//             base, with its first line's value there,    {"Title", none}]
//             noted at its first change
//
// Every line's bytes are followed by CR, LF or NUL, which no line holds, so that a typed
// write finds a line's name and value from the index entry alone, without the dependent
// load of its reference (Write every name, 1e6 lines: 1.2-1.4x the map, 2.0x through it).
// A write goes over a loaded line that has as long a name and value, so that the loaded
// bytes stay the file's text; otherwise it points its line at new own bytes. The bytes left
// behind in own are closed up, together with the notes', once more of own is stale than in
// use.
//
// Const members change nothing, so any number of threads may call them at once. A change
// that throws leaves the store as it was.
class TLineStore {
public:
    TLineStore();
    // The lines of a parameter file's content by the reading rules: lines end
    // at CR LF, a lone LF or a lone CR; the first NUL ends the content; a last
    // line without an end still counts.
    explicit TLineStore(std::string content);
    ~TLineStore();
    TLineStore(TLineStore&&) noexcept;
    TLineStore& operator=(TLineStore&&) noexcept;

    void Swap(TLineStore& other) noexcept { state_.swap(other.state_); }

    std::size_t Count() const;
    std::string_view Line(std::size_t position) const;
    // The first line whose name (the bytes before its first "=") equals `name` apart from case.
    std::optional<std::size_t> Find(std::string_view name) const;
    // The value of that line: what follows its first "=".
    std::optional<std::string_view> FindValue(std::string_view name) const;

    void Append(std::string_view line);
    void Insert(std::size_t position, std::string_view line);
    // A typed write: the first line of the name becomes name=value, or that line is
    // appended. The name and value are refused as CheckStorableValue refuses them, and
    // are not views into the store.
    void WriteValue(std::string_view name, std::string_view value);
    void Delete(std::size_t position);
    // A typed delete: removes every line of the name; how many there were.
    std::size_t DeleteName(std::string_view name);
    // Removes every line; the changes noted stay.
    void Clear() noexcept;

    // What typed writes and deletes changed since the base, by name: views into the store's
    // bytes, valid until the store next changes.
    TChangeLog ChangesSinceBase() const;
    // The lines as they are, written as Save() writes them, become the base: no change is
    // noted any more.
    void TakeBase() noexcept;
    // Whether Save()'s text of the lines is what the merge by name of the changes writes onto
    // the base: the base was lines that all end in CR LF, before any NUL, and since it no name
    // was written in another spelling than its line's, nor written anew after a delete.
    bool SavesAsMerged() const;
    // Save()'s text may not be the merge onto the base: the base holds bytes after a NUL, which
    // the lines never took in, or the changes were laid over a base taken from elsewhere, whose
    // lines may spell their names otherwise.
    void ForgoSavingAsMerged() noexcept;
    // Notes a change of the name since the base, whose value at the base was `before`, as a
    // typed write or delete notes it: for changes laid over a base taken from elsewhere.
    void NoteChangeSinceBase(std::string_view name, std::optional<std::string_view> before);

    // Every line followed by CR LF, the last one too.
    std::string FileText() const;
    // The same text where the store holds it as it is: after the load of a file whose
    // every line ends in CR LF, as long as no line changed; else none.
    std::optional<std::string_view> WholeText() const;
    // Takes their bytes for the lines at the positions given: lines of the same length and
    // name, so that nothing but values changes.
    void TakeValueEdits(const std::vector<std::pair<std::size_t, std::string_view>>& lines);

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace wexo::internal
