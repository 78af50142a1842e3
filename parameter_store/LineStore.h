// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parameter_store/NameSlots.h"

namespace wexo {

// The parameter lines and the index of their names, kept consistent in one place.
//
// Loaded lines stay in the file's bytes, which the store holds whole; a line is
// a four-byte reference into them. A line added or changed since lives in
// storage of its own. The index maps each name, apart from letter case, to the
// first line that holds it, and is built while the file's bytes are split.
//
// Const members change nothing, so any number of threads may call them at
// once. A change that throws leaves the store as it was.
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
    std::optional<std::size_t> Find(std::string_view name) const { return Look(name).line; }
    // How many index slots a lookup of `name` looks at.
    std::size_t ProbesToFind(std::string_view name) const { return Look(name).probes; }

    void Append(std::string_view line);
    void Insert(std::size_t position, std::string_view line);
    // The new line must have the same name as the line it replaces.
    void Replace(std::size_t position, std::string_view line);
    void Delete(std::size_t position);
    // Removes every line of the name; how many there were.
    std::size_t DeleteName(std::string_view name);
    void Clear() noexcept;

    // Every line followed by CR LF, the last one too.
    std::string FileText() const;

private:
    // An offset into content_, or with kOwned a place in owned_.
    using TLineRef = std::uint32_t;
    static constexpr TLineRef kOwned = TLineRef{1} << 31;

    struct TLookup {
        std::optional<std::size_t> line;
        std::size_t probes;
    };
    struct TNamed {
        std::uint32_t tag;
        TNameSlots::TProbe probe;
    };

    TLookup Look(std::string_view name) const;
    // The lookup of a line's name, or nothing for a line without one.
    std::optional<TNamed> LookUpNameOf(std::string_view line) const;
    bool HasName(std::size_t position, std::string_view name) const;
    std::size_t LineEnd(std::size_t offset) const;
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
    std::uint32_t AcquireOwned(std::string_view line);
    void ReleaseOwned(TLineRef ref) noexcept;

    std::string content_;
    std::vector<TLineRef> lines_;
    std::vector<std::string> owned_;
    // Places in owned_ free for reuse; its capacity is kept at owned_'s size,
    // so that freeing never allocates.
    std::vector<std::uint32_t> freeOwned_;
    TNameSlots names_;
};

} // namespace wexo
