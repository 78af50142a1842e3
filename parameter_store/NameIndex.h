// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wexo {

// Finds the first line, in list order, whose name equals a given name apart
// from letter case, without scanning the list on every lookup. The owner tells
// it of every change; changes that move lines make it rebuild on the next lookup.
// Lookups in list order, as a program reads its settings, stay in neighbouring
// memory: the line after the last one found is tried first.
class TNameIndex {
public:
    std::optional<std::size_t> Find(const std::vector<std::string>& lines,
                                    std::string_view name) const;
    // The line at `position` was added after every other line.
    void Appended(const std::vector<std::string>& lines, std::size_t position);
    // Lines moved or went away.
    void Invalidate();
    // The list is empty now.
    void Cleared();

private:
    // Open addressing over the names' fold hashes; a slot holds a line, never a copy of its name.
    struct TSlot {
        std::uint32_t tag;
        std::uint32_t lineAfter; // the line's position + 1; 0 for an empty slot
    };

    void Rebuild(const std::vector<std::string>& lines) const;
    bool Insert(const std::vector<std::string>& lines, std::size_t position) const;
    bool Place(const std::vector<std::string>& lines, TSlot entry) const;
    void Grow() const;
    static void SortByHome(std::vector<TSlot>& entries, std::size_t mask);

    mutable std::vector<TSlot> slots_;
    mutable std::size_t used_ = 0;
    // Per line: whether no line before it has its name.
    mutable std::vector<bool> firstOfName_;
    mutable std::size_t lastFound_ = 0;
    mutable bool valid_ = true;
};

} // namespace wexo
