// SPDX-License-Identifier: MIT
#include "internal/NameSlots.h"

#include <algorithm>
#include <new>

namespace wexo::internal {

namespace {

// Linear probing stays short up to three quarters full.
constexpr std::size_t kMinimumSlots = 16;

} // namespace

// Keeps the present count while the names fill at most three quarters of it, and otherwise at
// least doubles it. From 16 slots, 12 names still fit (48 <= 48), but 13 give max(16, 20, 32) =
// 32.
std::size_t TNameSlots::SlotsFor(std::size_t names) const {
    if (names * 4 <= count_ * 3) {
        return count_;
    }
    return std::max({kMinimumSlots, names / 3 * 4 + 4, count_ * 2});
}

// The zeroed memory makes every slot start with lineAfter 0, which Place never writes for a line.
std::unique_ptr<TNameSlots::TSlot[], TNameSlots::TFree> TNameSlots::EmptySlots(std::size_t count) {
    std::unique_ptr<TSlot[], TFree> slots(static_cast<TSlot*>(std::calloc(count, sizeof(TSlot))));
    if (!slots) {
        throw std::bad_alloc();
    }
    return slots;
}

// The caller must pass a free slot, as neither that nor the load is checked here.
void TNameSlots::Place(std::size_t slot, std::uint32_t tag, std::size_t line, std::uint32_t text) {
    slots_[slot] = {MarkOf(tag), static_cast<std::uint32_t>(line + 1), text};
    ++used_;
}

// The mark and used_ stay as they are, so the new line must have the same name.
void TNameSlots::Repoint(std::size_t slot, std::size_t line, std::uint32_t text) {
    slots_[slot].lineAfter = static_cast<std::uint32_t>(line + 1);
    MoveText(slot, text);
}

void TNameSlots::UnmarkAllChanged() noexcept {
    for (std::size_t at = 0; at < count_; ++at) {
        slots_[at].text &= ~kChangedMark;
    }
}

void TNameSlots::Shift(std::size_t first, std::ptrdiff_t by) {
    Renumber([first, by](std::size_t line) {
        return line >= first ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + by)
                             : line;
    });
}

} // namespace wexo::internal
