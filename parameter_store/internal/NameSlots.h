// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace wexo::internal {

// Open addressing over the names' hash tags with linear probing: a slot holds a
// tag and a line's position, never a copy of a name. The slot count is any
// number (the home slot is the tag scaled to it), so the table is sized to its
// names instead of to the next power of two. Slots are zeroed by the system,
// so a table sized for lines that have no name costs no memory.
class TNameSlots {
public:
    // Where a lookup ended: at the slot of the name, or at the empty slot where it belongs.
    struct TProbe {
        std::size_t slot;
        bool found;
        std::size_t probes; // slots looked at
    };

    // Room for `more` further names. Throws std::bad_alloc and stays as it was then.
    void Reserve(std::size_t more);

    // `isLine(position)` tells whether the line at `position` has the name looked for.
    template <class IsLine> TProbe Find(std::uint32_t tag, IsLine isLine) const {
        if (count_ == 0) {
            return {0, false, 0};
        }
        std::size_t probes = 1;
        for (std::size_t at = Home(tag);; at = Next(at), ++probes) {
            const TSlot& slot = slots_[at];
            if (slot.lineAfter == 0) {
                return {at, false, probes};
            }
            if (slot.tag == tag && isLine(slot.lineAfter - 1)) {
                return {at, true, probes};
            }
        }
    }

    // Starts fetching the home slot of `tag`, for a Find soon after.
    void Prefetch(std::uint32_t tag) const { __builtin_prefetch(&slots_[Home(tag)]); }

    std::size_t LineAt(std::size_t slot) const { return slots_[slot].lineAfter - 1; }
    // At the empty slot where a lookup of `tag` ended; Reserve made the room.
    void Place(std::size_t slot, std::uint32_t tag, std::size_t line);
    void Repoint(std::size_t slot, std::size_t line);
    void Remove(std::size_t slot);
    // Every line at `first` or after moved by `by`.
    void Shift(std::size_t first, std::ptrdiff_t by);
    // Every line's new position.
    template <class NewPosition> void Renumber(NewPosition newPosition) {
        for (std::size_t at = 0; at < count_; ++at) {
            if (slots_[at].lineAfter != 0) {
                slots_[at].lineAfter =
                    static_cast<std::uint32_t>(newPosition(slots_[at].lineAfter - 1) + 1);
            }
        }
    }

private:
    struct TSlot {
        std::uint32_t tag;
        std::uint32_t lineAfter; // the line's position + 1; 0 for an empty slot
    };
    struct TFree {
        void operator()(TSlot* slots) const { std::free(slots); }
    };

    std::size_t Home(std::uint32_t tag) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(tag) * count_) >> 32);
    }
    std::size_t Next(std::size_t at) const { return at + 1 == count_ ? 0 : at + 1; }

    std::unique_ptr<TSlot[], TFree> slots_;
    std::size_t count_ = 0;
    std::size_t used_ = 0;
};

} // namespace wexo::internal
