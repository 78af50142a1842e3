// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace wexo::internal {

// Open addressing over the names' hash tags with linear probing: a slot holds
// eight bits of a name's tag, the position of its line and where the line's
// text starts, never a copy of a name. With the text's place beside the tag, a
// lookup goes from the slot to the line's bytes without a trip through the
// list of lines; the slot is packed into nine bytes, so that the table costs
// barely more than a plain one. The rest of the tag, which places a name, is
// the hash of its name again, asked of the caller where it is needed. The slot
// count is any number (the home slot is the tag scaled to it), so the table is
// sized to its names instead of to the next power of two. Slots are zeroed by
// the system, so a table sized for lines that have no name costs no memory.
// A slot also marks whether its name changed since the store's base, in a bit
// that no text uses, so that a write learns it with the lookup it makes anyway.
class TNameSlots {
public:
    // The bit of a slot's text that marks its name changed; the texts given never hold it.
    static constexpr std::uint32_t kChangedMark = std::uint32_t{1} << 30;

    // Where a lookup ended: at the slot of the name, or at the empty slot where it belongs.
    struct TProbe {
        std::size_t slot;
        bool found;
        std::size_t probes; // slots looked at
    };

    // Room for `more` further names; `tagOf(text)` gives the tag of the name whose line's
    // text is at `text`. Throws std::bad_alloc and stays as it was then.
    template <class TagOf> void Reserve(std::size_t more, TagOf tagOf);

    // `isText(text)` tells whether the line whose text is at `text` has the name looked for.
    template <class IsText> TProbe Find(std::uint32_t tag, IsText isText) const {
        if (count_ == 0) {
            return {0, false, 0};
        }
        const std::uint8_t mark = MarkOf(tag);
        std::size_t probes = 1;
        for (std::size_t at = Home(tag);; at = Next(at), ++probes) {
            const TSlot& slot = slots_[at];
            if (slot.lineAfter == 0) {
                return {at, false, probes};
            }
            if (slot.mark == mark && isText(slot.text & ~kChangedMark)) {
                return {at, true, probes};
            }
        }
    }

    // Starts fetching the home slot of `tag`, for a Find soon after.
    void Prefetch(std::uint32_t tag) const { __builtin_prefetch(&slots_[Home(tag)]); }

    std::size_t SlotCount() const { return count_; }
    std::size_t LineAt(std::size_t slot) const { return slots_[slot].lineAfter - 1; }
    std::uint32_t TextAt(std::size_t slot) const { return slots_[slot].text & ~kChangedMark; }
    bool IsChanged(std::size_t slot) const { return (slots_[slot].text & kChangedMark) != 0; }
    void MarkChanged(std::size_t slot) { slots_[slot].text |= kChangedMark; }
    void UnmarkChanged(std::size_t slot) { slots_[slot].text &= ~kChangedMark; }
    void UnmarkAllChanged() noexcept;
    // At the empty slot where a lookup of `tag` ended; Reserve made the room.
    void Place(std::size_t slot, std::uint32_t tag, std::size_t line, std::uint32_t text);
    void Repoint(std::size_t slot, std::size_t line, std::uint32_t text);
    void MoveText(std::size_t slot, std::uint32_t text) {
        slots_[slot].text = text | (slots_[slot].text & kChangedMark);
    }
    // Every line's text anew, as `textOf(position)` tells.
    template <class TextOf> void MoveTexts(TextOf textOf) {
        for (std::size_t at = 0; at < count_; ++at) {
            if (slots_[at].lineAfter != 0) {
                MoveText(at, textOf(slots_[at].lineAfter - 1));
            }
        }
    }
    // `tagOf` as for Reserve.
    template <class TagOf> void Remove(std::size_t slot, TagOf tagOf);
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
    struct [[gnu::packed]] TSlot {
        std::uint8_t mark;       // the low eight bits of the tag
        std::uint32_t lineAfter; // the line's position + 1; 0 for an empty slot
        std::uint32_t text;
    };
    static_assert(sizeof(TSlot) == 9);
    struct TFree {
        void operator()(TSlot* slots) const { std::free(slots); }
    };

    static std::uint8_t MarkOf(std::uint32_t tag) { return static_cast<std::uint8_t>(tag); }
    static std::size_t HomeIn(std::uint32_t tag, std::size_t count) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(tag) * count) >> 32);
    }
    std::size_t Home(std::uint32_t tag) const { return HomeIn(tag, count_); }
    std::size_t Next(std::size_t at) const { return at + 1 == count_ ? 0 : at + 1; }
    // A table of `count` empty slots, or none when there is no memory.
    static std::unique_ptr<TSlot[], TFree> EmptySlots(std::size_t count);
    // How many slots `names` names need, and whether the table has them.
    std::size_t SlotsFor(std::size_t names) const;

    std::unique_ptr<TSlot[], TFree> slots_;
    std::size_t count_ = 0;
    std::size_t used_ = 0;
};

// The new table is filled before it replaces the old one, as a tag may need memory.
template <class TagOf> void TNameSlots::Reserve(std::size_t more, TagOf tagOf) {
    const std::size_t count = SlotsFor(used_ + more);
    if (count == count_) {
        return;
    }
    std::unique_ptr<TSlot[], TFree> slots = EmptySlots(count);
    for (std::size_t from = 0; from < count_; ++from) {
        if (slots_[from].lineAfter != 0) {
            std::size_t at = HomeIn(tagOf(TextAt(from)), count);
            while (slots[at].lineAfter != 0) {
                at = at + 1 == count ? 0 : at + 1;
            }
            slots[at] = slots_[from];
        }
    }
    slots_.swap(slots);
    count_ = count;
}

// Moves later entries of the run back, so that no lookup stops early at the hole.
// Their homes come first, as a tag may need memory.
template <class TagOf> void TNameSlots::Remove(std::size_t slot, TagOf tagOf) {
    std::vector<std::size_t> homes;
    for (std::size_t at = Next(slot); slots_[at].lineAfter != 0; at = Next(at)) {
        homes.push_back(Home(tagOf(TextAt(at))));
    }
    std::size_t hole = slot;
    std::size_t at = slot;
    for (const std::size_t home : homes) {
        at = Next(at);
        // The entry may fill the hole when its home is not cyclically in (hole, at].
        const bool homeAfterHole =
            hole <= at ? (home > hole && home <= at) : (home > hole || home <= at);
        if (!homeAfterHole) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = {0, 0, 0};
    --used_;
}

} // namespace wexo::internal
