#include "parameter_store/NameIndex.h"

#include <algorithm>
#include <bit>

#include "platform/locale/Locale.h"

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
            return slot.lineAfter - 1;
        }
    }
}

void TNameIndex::Appended(const std::vector<std::string>& lines, std::size_t position) {
    if (valid_ && HasName(lines[position])) {
        Insert(lines, position);
    }
}

void TNameIndex::Invalidate() {
    valid_ = false;
}

void TNameIndex::Cleared() {
    slots_.clear();
    used_ = 0;
    valid_ = true;
}

void TNameIndex::Rebuild(const std::vector<std::string>& lines) const {
    // Room for every line at half load, so that the rebuild never grows.
    slots_.assign(std::bit_ceil(std::max<std::size_t>(16, lines.size() * 2)), TSlot{0, 0});
    used_ = 0;
    for (std::size_t position = 0; position < lines.size(); ++position) {
        if (HasName(lines[position])) {
            Insert(lines, position);
        }
    }
    valid_ = true;
}

// Adds the line unless an earlier one has the same name: the first one wins.
void TNameIndex::Insert(const std::vector<std::string>& lines, std::size_t position) const {
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::string_view name = NameOf(lines[position]);
    const std::uint32_t tag = TagOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        TSlot& slot = slots_[at];
        if (slot.lineAfter == 0) {
            slot = {tag, static_cast<std::uint32_t>(position + 1)};
            ++used_;
            return;
        }
        if (slot.tag == tag && AnsiSameText(NameOf(lines[slot.lineAfter - 1]), name)) {
            return;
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
