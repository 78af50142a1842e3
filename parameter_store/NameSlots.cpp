// SPDX-License-Identifier: MIT
#include "internal/NameSlots.h"

#include <algorithm>
#include <new>

namespace wexo::internal {

namespace {

// Linear probing stays short up to three quarters full.
constexpr std::size_t kMinimumSlots = 16;

std::size_t SlotsFor(std::size_t names) {
    return std::max(kMinimumSlots, names / 3 * 4 + 4);
}

} // namespace

void TNameSlots::Reserve(std::size_t more) {
    const std::size_t names = used_ + more;
    if (names * 4 <= count_ * 3) {
        return;
    }
    const std::size_t count = std::max(SlotsFor(names), count_ * 2);
    std::unique_ptr<TSlot[], TFree> slots(static_cast<TSlot*>(std::calloc(count, sizeof(TSlot))));
    if (!slots) {
        throw std::bad_alloc();
    }
    std::swap(slots, slots_);
    const std::size_t oldCount = count_;
    count_ = count;
    // The tags give the new homes; the names need not be hashed again.
    for (std::size_t from = 0; from < oldCount; ++from) {
        if (slots[from].lineAfter != 0) {
            std::size_t at = Home(slots[from].tag);
            while (slots_[at].lineAfter != 0) {
                at = Next(at);
            }
            slots_[at] = slots[from];
        }
    }
}

void TNameSlots::Place(std::size_t slot, std::uint32_t tag, std::size_t line) {
    slots_[slot] = {tag, static_cast<std::uint32_t>(line + 1)};
    ++used_;
}

void TNameSlots::Repoint(std::size_t slot, std::size_t line) {
    slots_[slot].lineAfter = static_cast<std::uint32_t>(line + 1);
}

// Moves later entries of the run back, so that no lookup stops early at the hole.
void TNameSlots::Remove(std::size_t slot) {
    std::size_t hole = slot;
    for (std::size_t at = Next(hole); slots_[at].lineAfter != 0; at = Next(at)) {
        const std::size_t home = Home(slots_[at].tag);
        // The entry may fill the hole when its home is not cyclically in (hole, at].
        const bool homeAfterHole =
            hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!homeAfterHole) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = {0, 0};
    --used_;
}

void TNameSlots::Shift(std::size_t first, std::ptrdiff_t by) {
    Renumber([first, by](std::size_t line) {
        return line >= first ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + by)
                             : line;
    });
}

} // namespace wexo::internal
