// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameSlots.h"

namespace wexo::internal {

// The parameter lines and the index of their names, kept consistent in one place.
//
// Loaded lines stay in the file's bytes, which the store holds whole; a line is
// a four-byte reference into them. A line added or changed since is appended,
// with CR LF, to a second text of the store's own, which is closed up when
// more of it is stale than in use. No line holds CR or LF (the component
// refuses them), so a line ends at the first of them. The index maps each
// name, apart from letter case, to the first line that holds it, and is built
// while the file's bytes are split.
//
// Const members change nothing but a lookup hint of the calling thread's own,
// so any number of threads may call them at once. A change that throws leaves
// the store as it was.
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
    // The tests count the index slots that a lookup looks at.
    friend struct TLineStoreProbes;

    void Append(std::string_view line);
    void Insert(std::size_t position, std::string_view line);
    // A typed write: the first line of the name becomes name=value, or that
    // line is appended.
    void WriteValue(std::string_view name, std::string_view value);
    void Delete(std::size_t position);
    // Removes every line of the name; how many there were.
    std::size_t DeleteName(std::string_view name);
    void Clear() noexcept;

    // Every line followed by CR LF, the last one too.
    std::string FileText() const;

private:
    // An offset into content_, or with kOwned into added_; kFirst marks the
    // first line of its name, the one that the index holds.
    using TLineRef = std::uint32_t;
    static constexpr TLineRef kOwned = TLineRef{1} << 31;
    static constexpr TLineRef kFirst = TLineRef{1} << 30;
    static constexpr TLineRef kPlace = kFirst - 1;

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
    std::optional<TNamed> LookUpName(std::optional<std::string_view> name) const;
    bool HasName(std::size_t position, std::string_view name) const;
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
    // Changes of the index, with the marks of the lines they concern.
    void PlaceName(const TNameSlots::TProbe& probe, std::uint32_t tag, std::size_t line);
    void RepointName(const TNameSlots::TProbe& probe, std::size_t line);
    void RemoveName(const TNameSlots::TProbe& probe);
    std::string_view LineAt(TLineRef ref) const;
    const std::string& TextOf(TLineRef ref) const {
        return (ref & kOwned) != 0 ? added_ : content_;
    }
    // The line made of the pieces, appended to added_; its reference.
    TLineRef AddText(std::string_view first, std::string_view second = {},
                     std::string_view third = {});
    void AppendPieces(std::optional<std::string_view> name, std::string_view first,
                      std::string_view second, std::string_view third);
    // The line's bytes in added_ are in use no more.
    void DropText(TLineRef ref) noexcept;
    void CloseUpAdded();

    std::string content_;
    std::vector<TLineRef> lines_;
    std::string added_;
    std::size_t staleAdded_ = 0; // bytes of added_ that no line refers to

    TNameSlots names_;
};

} // namespace wexo::internal
