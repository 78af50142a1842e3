// SPDX-License-Identifier: MIT
#include "parameter_store/NameIndex.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "platform/locale/Locale.h"

namespace wexo {

namespace {

// The bytes before the first "=" of a line that has one.
std::string_view NameOf(std::string_view line) {
    return line.substr(0, line.find('='));
}

bool HasName(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

// Spreads the hash's bits, so that the low bits alone pick a good slot.
std::uint32_t TagOf(std::string_view name) {
    std::uint64_t hash = AnsiFoldHash(name);
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

} // namespace

std::optional<std::size_t> TNameIndex::Find(const std::vector<std::string>& lines,
                                            std::string_view name) const {
    if (!valid_) {
        Rebuild(lines);
    }
    // The line after the last match answers only when no earlier line has its name.
    const std::size_t next = lastFound_ + 1;
    if (next < firstOfName_.size() && firstOfName_[next] &&
        AnsiSameText(NameOf(lines[next]), name)) {
        lastFound_ = next;
        return next;
    }
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::uint32_t tag = TagOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        const TSlot slot = slots_[at];
        if (slot.lineAfter == 0) {
            return std::nullopt;
        }
        if (slot.tag == tag && AnsiSameText(NameOf(lines[slot.lineAfter - 1]), name)) {
            lastFound_ = slot.lineAfter - 1;
            return lastFound_;
        }
    }
}

void TNameIndex::Appended(const std::vector<std::string>& lines, std::size_t position) {
    if (valid_) {
        firstOfName_.push_back(HasName(lines[position]) && Insert(lines, position));
    }
}

void TNameIndex::Invalidate() {
    valid_ = false;
}

void TNameIndex::Cleared() {
    slots_.clear();
    used_ = 0;
    firstOfName_.clear();
    valid_ = true;
}

void TNameIndex::Rebuild(const std::vector<std::string>& lines) const {
    // Room for every line at half load, so that the rebuild never grows.
    slots_.assign(std::bit_ceil(std::max<std::size_t>(16, lines.size() * 2)), TSlot{0, 0});
    used_ = 0;
    std::vector<TSlot> entries;
    entries.reserve(lines.size());
    for (std::size_t position = 0; position < lines.size(); ++position) {
        if (HasName(lines[position])) {
            entries.push_back(
                {TagOf(NameOf(lines[position])), static_cast<std::uint32_t>(position + 1)});
        }
    }
    // Placed in the order of their home slots, the slots fill from front to back
    // instead of all over a table larger than the caches.
    SortByHome(entries, slots_.size() - 1);
    firstOfName_.assign(lines.size(), false);
    for (const TSlot& entry : entries) {
        if (Place(lines, entry)) {
            firstOfName_[entry.lineAfter - 1] = true;
        }
    }
    valid_ = true;
}

bool TNameIndex::Insert(const std::vector<std::string>& lines, std::size_t position) const {
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    return Place(lines, {TagOf(NameOf(lines[position])), static_cast<std::uint32_t>(position + 1)});
}

// Takes the line unless the index holds one with the same name, and tells
// which: the first one placed wins, so lines are placed in list order among
// those of one home slot.
bool TNameIndex::Place(const std::vector<std::string>& lines, TSlot entry) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = entry.tag & mask;; at = (at + 1) & mask) {
        TSlot& slot = slots_[at];
        if (slot.lineAfter == 0) {
            slot = entry;
            ++used_;
            return true;
        }
        // The lines themselves are looked at only when the tags agree.
        if (slot.tag == entry.tag &&
            AnsiSameText(NameOf(lines[slot.lineAfter - 1]), NameOf(lines[entry.lineAfter - 1]))) {
            return false;
        }
    }
}

void TNameIndex::Grow() const {
    std::vector<TSlot> old(std::max<std::size_t>(16, slots_.size() * 2), TSlot{0, 0});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.lineAfter != 0) {
            std::size_t at = slot.tag & mask;
            while (slots_[at].lineAfter != 0) {
                at = (at + 1) & mask;
            }
            slots_[at] = slot;
        }
    }
}

// Stable radix passes over the bits of the home slot, so that entries of one
// home slot keep their list order.
void TNameIndex::SortByHome(std::vector<TSlot>& entries, std::size_t mask) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<TSlot> sorted(entries.size());
    for (int shift = 0; (mask >> shift) != 0; shift += kBits) {
        std::vector<std::size_t> starts(kBuckets + 1, 0);
        const auto bucketOf = [&](const TSlot& entry) {
            return ((entry.tag & mask) >> shift) & (kBuckets - 1);
        };
        for (const TSlot& entry : entries) {
            ++starts[bucketOf(entry) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const TSlot& entry : entries) {
            sorted[starts[bucketOf(entry)]++] = entry;
        }
        entries.swap(sorted);
    }
}

} // namespace wexo
